#include "ui/about_box.h"

#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextStream>
#include <utility>

#include "formats/format_table.h"

namespace tandrel::ui {

namespace {

// Every text label wraps, so a long support or disclaimer text breaks across lines instead of
// widening the dialog. The object name lets the widget be found by name.
QLabel* Label(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

AboutTexts ReadAboutTexts(const QString& path) {
    AboutTexts texts;
    QFile file(path);
    // A file that cannot be opened returns the defaults untouched.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return texts;
    // Each key points at the field it overwrites. A key given twice keeps its last value, because
    // every matching line assigns again.
    const std::pair<const char*, QString*> keys[] = {{"Contact", &texts.contact},
                                                     {"Email", &texts.email},
                                                     {"Web", &texts.web},
                                                     {"Copyright", &texts.copyright},
                                                     {"Disclaimer", &texts.disclaimer}};
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        // Trimming first lets a "#" after leading spaces still mark a comment. A blank line has no
        // '=' and is skipped by the same test.
        const QString line = in.readLine().trimmed();
        const qsizetype equals = line.indexOf('=');
        // The split is at the first '=', so a value may itself hold '=': "Web=a=b" gives "a=b". A
        // key with no value (such as "Email=") empties its field.
        if (line.startsWith('#') || equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        // Keys match in any case, so "EMAIL" and "email" both set the mail line. Unknown keys are
        // ignored.
        for (const auto& [name, text] : keys)
            if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                *text = line.mid(equals + 1).trimmed();
    }
    return texts;
}

QString AboutDescription() {
    QStringList read, written;
    // A format that is both read and written appears in both lists, each in table order.
    for (const FormatDescription& row : Formats()) {
        if (row.read) read << row.name;
        if (row.write) written << row.name;
    }
    return "Tandrel loads one or more coordinate files and computes a statistical analysis of all "
           "points with identical numbers located in any of the files.\n\nIt reads " +
           read.join(", ") + ".\n\nIt exports mean coordinates as " + written.join(", ") + ".\n";
}

AboutBox::AboutBox(const AboutTexts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName("frmTDLAbout");
    // The dialog frees itself on close; holding a pointer to it after that is not allowed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("About Tandrel");

    auto* icon = new QLabel;
    icon->setObjectName("picIcon");
    // The installed program's own icon, from the icon theme it was installed into.
    icon->setPixmap(
        QIcon::fromTheme("tandrel", style()->standardIcon(QStyle::SP_ComputerIcon)).pixmap(48, 48));
    auto* title = Label("lblTitle", "Tandrel");
    QFont big = title->font();
    // The title is 1.6 times the default size, for example 9 pt becomes 14.4 pt, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* version = Label(
        "lblVersion", QString("Version ") + TANDREL_VERSION + "    built " + TANDREL_BUILD_DATE);
    auto* description = new QPlainTextEdit;
    description->setObjectName("Text1");
    description->setReadOnly(true);
    description->setPlainText(AboutDescription());
    auto* support = Label("lblSupport", "User Support Information: ");
    const QString indent = "     ";
    // The contact, mail and web lines are indented by five spaces under the support heading.
    auto* person = Label("lblContact", indent + texts.contact);
    auto* mail = Label("lblMail", indent + texts.email);
    auto* web = Label("lblWeb", indent + texts.web);
    auto* copyright = Label("lblCopyright", texts.copyright);
    auto* disclaimer = Label("lblDisclaimer", texts.disclaimer);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    ok->setToolTip("Return to the program.");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Escape rejects: also closes

    auto* grid = new QGridLayout(this);
    // The icon spans the title and version rows in column 0. Every later row spans both columns,
    // except OK, which sits right-aligned in column 1.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(description, 2, 0, 1, 2);
    grid->addWidget(support, 3, 0, 1, 2);
    grid->addWidget(person, 4, 0, 1, 2);
    grid->addWidget(mail, 5, 0, 1, 2);
    grid->addWidget(web, 6, 0, 1, 2);
    grid->addWidget(copyright, 7, 0, 1, 2);
    grid->addWidget(disclaimer, 8, 0, 1, 2);
    grid->addWidget(ok, 9, 1, Qt::AlignRight);
    resize(460, 420);
}

}  // namespace tandrel::ui
