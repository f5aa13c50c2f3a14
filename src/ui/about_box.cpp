#include "ui/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace tandrel::ui {

namespace {

QLabel* Label(const char* name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTDLAbout");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("About Tandrel");

    auto* icon = new QLabel;
    icon->setObjectName("picIcon");
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    auto* title = Label("lblTitle", "Tandrel");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* version =
        Label("lblVersion", QString("Version ") + TANDREL_VERSION + "    November 16, 2015");
    auto* description = new QPlainTextEdit;
    description->setObjectName("Text1");
    description->setReadOnly(true);
    description->setPlainText(
        "Tandrel loads one or more ASCII coordinate files and computes a statistical analysis of "
        "all points with identical numbers located in any of the files.\n\nTandrel supports "
        "Brevane 80-Column, Geopak Delimited, Comma Delimited, Geopak Print Points & Cogo Input, "
        "and SDMS Points File formats .\n");
    auto* support = Label("lblSupport", "User Support Information: ");
    auto* person =
        Label("lblContact", "     Survey Systems Desk, Example Survey Co.:  (555) 010-0142");
    auto* mail = Label("lblMail", "     tandrel-support@example.com");
    auto* web = Label("lblWeb", "     https://www.example.com/tandrel");
    auto* copyright = Label("lblCopyright", "Copyright (c) 2015-2026 Example Survey Co.");
    auto* disclaimer = Label(
        "lblDisclaimer",
        "Warning: by using this program the user releases Example Survey Co. from all liability "
        "for any damage resulting from inaccuracies in this application.");
    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    ok->setToolTip("Return to the program.");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Escape rejects: also closes

    auto* grid = new QGridLayout(this);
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
