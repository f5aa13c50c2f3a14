/*
 * Lets the user pick how a delimited point file is read: a column word, a delimiter and a decimal
 * mark. Every edit runs Refresh, which validates through Shown, enables or disables Use, and, once
 * a preview text is loaded, resolves the layout against it and fills the table. Choose shows the
 * current layout and runs the dialog modally. It returns the checked layout for Use, a
 * default-constructed layout for Detect, and nullopt for Cancel. The combo indexes are cast
 * straight to FieldDelimiter and DecimalMark, so the item order must match those enums.
 */
#include "ui/layout_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/line_cursor.h"
#include "core/text.h"
#include "formats/delimited_layout.h"
#include "ui/file_choosers.h"
#include "ui/file_filters.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// The preview shows at most 12 table rows, taken from at most the first 64 KiB of the file.
constexpr int kPreviewLines = 12;
constexpr qint64 kPreviewBytes = 64 * 1024;

// Any letter not listed, including '-', is shown as "(ignored)".
const char* ColumnName(char letter) {
    switch (letter) {
        case 'P':
            return "Point";
        case 'N':
            return "Northing";
        case 'E':
            return "Easting";
        case 'Z':
            return "Elevation";
        case 'D':
            return "Description";
        case 'C':
            return "Feature Code";
        case 'O':
            return "Longitude";
        case 'A':
            return "Latitude";
        case 'H':
            return "Height";
        default:
            return "(ignored)";
    }
}

}  // namespace

LayoutDialog::LayoutDialog(FileChoosers& choosers, QWidget* parent)
    : QDialog(parent), choosers_(choosers) {
    setObjectName("frmLayout");
    setWindowTitle("Point File Layout");
    cboColumns = new QComboBox;
    cboColumns->setObjectName("cboColumns");
    cboColumns->setEditable(true);
    cboColumns->addItems({"PNEZD", "PENZD", "PNEZ", "PENZ", "P-NEZD", "PNEZDC", "PAOH", "auto"});
    // A preset is used only when it is picked: completing "PNE" to "PNEZD" would read a column of
    // codes as elevations without a word. Nor does Enter add what was typed to the presets.
    cboColumns->setCompleter(nullptr);
    // Enter does not add the typed word to the presets either.
    cboColumns->setInsertPolicy(QComboBox::NoInsert);
    cboColumns->setToolTip(
        "One letter a column: P point, N northing, E easting, Z elevation, D description, "
        "C feature code, - a column to ignore; O longitude, A latitude, H height (converted to "
        "the grid in the CRS box). auto: a header row names the columns.");
    cboDelimiter = new QComboBox;
    cboDelimiter->setObjectName("cboDelimiter");
    cboDelimiter->addItems({"automatic", "comma", "semicolon", "tab", "blanks"});
    cboDecimal = new QComboBox;
    cboDecimal->setObjectName("cboDecimal");
    cboDecimal->addItems({"automatic", "point", "comma"});

    QFormLayout* form = new QFormLayout;
    form->addRow("C&olumns:", cboColumns);
    form->addRow("&Delimiter:", cboDelimiter);
    form->addRow("Decimal &mark:", cboDecimal);

    btnPreviewFile = new QPushButton("&Preview A File…");
    btnPreviewFile->setObjectName("btnPreviewFile");
    tblPreview = new QTableWidget;
    tblPreview->setObjectName("tblPreview");
    tblPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lblProblem = new QLabel;
    lblProblem->setObjectName("lblProblem");
    lblProblem->setWordWrap(true);

    QDialogButtonBox* buttons = new QDialogButtonBox;
    btnUse = buttons->addButton("&Use This Layout", QDialogButtonBox::AcceptRole);
    btnUse->setObjectName("btnUse");
    btnDetect = buttons->addButton("Detect &format", QDialogButtonBox::ResetRole);
    btnDetect->setObjectName("btnDetect");
    buttons->addButton(QDialogButtonBox::Cancel)->setText("&Cancel");

    QVBoxLayout* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(btnPreviewFile);
    column->addWidget(tblPreview, 1);
    column->addWidget(lblProblem);
    column->addWidget(buttons);
    resize(640, 420);

    connect(btnPreviewFile, &QPushButton::clicked, this, &LayoutDialog::ChooseFileToPreview);
    connect(cboColumns, &QComboBox::currentTextChanged, this, &LayoutDialog::Refresh);
    connect(cboDelimiter, &QComboBox::currentIndexChanged, this, &LayoutDialog::Refresh);
    connect(cboDecimal, &QComboBox::currentIndexChanged, this, &LayoutDialog::Refresh);
    connect(btnUse, &QPushButton::clicked, this, [this] {
        // The dialog accepts only when the shown layout is valid. Otherwise Shown has already set
        // the problem text, and the dialog stays open.
        result_ = Shown();
        if (result_) accept();
    });
    connect(btnDetect, &QPushButton::clicked, this, [this] {
        // Detect is told apart from Cancel by returning a value rather than nullopt.
        result_ = PointFileLayout();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<PointFileLayout> LayoutDialog::Choose(const PointFileLayout& current) {
    Show(current);
    // Reset after Show, so a result from an earlier run cannot be returned if the dialog is
    // rejected.
    result_.reset();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return result_;
}

void LayoutDialog::Show(const PointFileLayout& layout) {
    // A layout that is not active is displayed as PNEZD.
    const PointFileLayout shown = layout.Active() ? layout : PointFileLayout{"PNEZD"};
    cboColumns->setCurrentText(shown.AutoColumns() ? "auto" : FromText(shown.Columns));
    // The enum value is used directly as the combo index.
    cboDelimiter->setCurrentIndex(static_cast<int>(shown.Delimiter));
    cboDecimal->setCurrentIndex(static_cast<int>(shown.Decimal));
    Refresh();
}

std::optional<PointFileLayout> LayoutDialog::Shown() {
    std::string why;
    const auto columns = ParseColumnsWord(ToText(cboColumns->currentText()), why);
    if (!columns) {
        lblProblem->setText(FromText("Columns: " + why + "."));
        return std::nullopt;
    }
    // The indexes are cast back to the enums, which depends on the item order matching them.
    PointFileLayout layout{*columns, static_cast<FieldDelimiter>(cboDelimiter->currentIndex()),
                           static_cast<DecimalMark>(cboDecimal->currentIndex())};
    // For example, a comma delimiter with a comma decimal mark is refused here.
    if (LayoutConflicts(layout)) {
        lblProblem->setText("A decimal comma cannot go with the comma delimiter.");
        return std::nullopt;
    }
    // The problem text is cleared only once both checks pass.
    lblProblem->clear();
    return layout;
}

void LayoutDialog::ChooseFileToPreview() {
    const auto files =
        choosers_.OpenFiles(this, "Preview A Point File", QString(), PointFileFilters());
    if (!files || files->isEmpty()) return;
    const std::optional<QString> chosen = files->first();
    QFile file(*chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        lblProblem->setText("Unable To Open Specified File:\n" + *chosen);
        return;
    }
    // At most kPreviewBytes are read, so the last line of a larger file may be cut short.
    const QByteArray bytes = file.read(kPreviewBytes);
    Preview(bytes.toStdString());
}

void LayoutDialog::Preview(const std::string& text) {
    previewText_ = text;
    // A leading UTF-8 byte order mark is removed, so it does not become part of the first field.
    if (previewText_.rfind("\xEF\xBB\xBF", 0) == 0) previewText_.erase(0, 3);
    Refresh();
}

// The preview shows the lines as the reader will take them: the columns of every record, and
// titles, header rows and comments marked as skipped.
void LayoutDialog::Refresh() {
    tblPreview->clear();
    tblPreview->setRowCount(0);
    // Rows and columns are set to zero, so no cells or spans from the previous preview remain.
    tblPreview->setColumnCount(0);
    const auto layout = Shown();
    // A word that cannot be used is refused as it is typed, not after the dialog has closed.
    btnUse->setEnabled(layout.has_value());
    // With no preview text, Refresh only validates the layout and sets the Use button.
    if (!layout || previewText_.empty()) return;
    std::string problem;
    const auto resolved = ResolveLayout(*layout, previewText_, problem);
    if (!resolved) {
        lblProblem->setText(FromText(problem));
        return;
    }
    QStringList names;
    for (const char c : resolved->columns) names << ColumnName(c);
    tblPreview->setColumnCount(static_cast<int>(resolved->columns.size()));
    tblPreview->setHorizontalHeaderLabels(names);

    LineCursor lines(previewText_);
    std::string_view line;
    QStringList rowLabels;
    bool started = false;
    // Blank lines get no row and do not count toward the 12.
    while (tblPreview->rowCount() < kPreviewLines && lines.Next(line)) {
        if (TrimView(line).empty()) continue;
        const std::vector<std::string> fields = SplitFields(line, resolved->delimiter);
        const bool comment = IsLayoutComment(line);
        // Once one line reads as a record, every later line that is not a comment or the header
        // line counts as a record. So titles above the data are skipped, while a later malformed
        // line is still shown in columns.
        const bool record = !comment && lines.LineNumber() != resolved->headerLine &&
                            (started || ReadsAsLayoutRecord(fields, *resolved));
        started = started || record;
        const int row = tblPreview->rowCount();
        tblPreview->insertRow(row);
        const bool skipped = !record;
        // Labels carry the file's own line number, for example "3 skipped".
        rowLabels << QString::number(lines.LineNumber()) + (skipped ? " skipped" : "");
        if (skipped) {
            tblPreview->setItem(row, 0, new QTableWidgetItem(FromText(std::string(line))));
            // A skipped line spans every column. std::max keeps the span at least one column wide
            // when there are no columns.
            tblPreview->setSpan(row, 0, 1, std::max(1, tblPreview->columnCount()));
            continue;
        }
        // Fields beyond the layout's columns are not shown, and missing fields leave their cells
        // empty.
        for (int c = 0; c < tblPreview->columnCount() && c < static_cast<int>(fields.size()); ++c)
            tblPreview->setItem(row, c,
                                new QTableWidgetItem(FromText(fields[static_cast<size_t>(c)])));
    }
    tblPreview->setVerticalHeaderLabels(rowLabels);
    // The last column stretches to fill the table's width.
    tblPreview->horizontalHeader()->setStretchLastSection(true);
}

}  // namespace tandrel::ui
