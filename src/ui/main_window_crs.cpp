// The window's side of coordinate reference systems: the grid the shots are kept in, chosen by
// typing part of a code or name, and the system longitude and latitude are given in.
#include <QBoxLayout>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>

#include "core/crs.h"
#include "core/prompts.h"
#include "loading/crs_conversion.h"
#include "model/session.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// Geographic systems GNSS lists are commonly given in; any other may be typed.
constexpr const char* kSourceCodes[] = {"EPSG:4326", "EPSG:4269", "EPSG:4258",
                                        "EPSG:4283", "EPSG:7844", "EPSG:4617"};

// "EPSG:2227  NAD83 / California zone 3 (ftUS)", as --list-crs prints it.
QString ItemText(const std::string& code, const std::string& name) {
    // Two spaces part the code from the name; CodeOf splits on them, so "EPSG:2227" and its name
    // become "EPSG:2227  NAD83 / California zone 3 (ftUS)".
    return QString::fromUtf8(code + "  " + name);
}

// The code of a list item, or the text as typed.
std::string CodeOf(const QString& text) {
    const QString trimmed = text.trimmed();
    // Only the first double space counts: a list item gives its code, and a typed code with no
    // double space comes back whole, trimmed.
    const qsizetype gap = trimmed.indexOf("  ");
    return ToText(gap < 0 ? trimmed : trimmed.left(gap));
}

QComboBox* SearchableCombo(const char* name, const char* tip) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setToolTip(tip);
    combo->setEditable(true);
    // The box is editable, but typed text is never added as an item; it is read back through
    // CodeOf instead.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(28);
    // Typing any part of a code or name offers the systems that contain it.
    combo->completer()->setFilterMode(Qt::MatchContains);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    return combo;
}

// Selects the item of the stored code, or shows the code as plain text when no item has it.
void ShowCode(QComboBox* combo, const std::string& code) {
    const QString prefix = FromText(code) + "  ";
    for (int i = 0; i < combo->count(); ++i) {
        // Matching on the code plus two spaces keeps "EPSG:4326" from selecting a longer code that
        // begins with it. An empty code matches no item, so the edit text is set empty.
        if (!code.empty() && combo->itemText(i).startsWith(prefix)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setEditText(FromText(code));
}

}  // namespace

void MainWindow::BuildCrsRow(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    cboCrs = SearchableCombo(
        "cboCrs",
        "The projected grid of the shots (CRS): type part of its code or name. Longitude and "
        "latitude columns are converted to it, and the units follow it. Empty: coordinates are "
        "taken as they are.");
    // The empty first item lets the grid be cleared, which the tooltip describes as taking
    // coordinates as they are.
    cboCrs->addItem(QString());
    const CrsEngine engine;
    for (const CrsListEntry& crs : engine.ProjectedMatching(""))
        cboCrs->addItem(ItemText(crs.code, crs.name));
    cboSourceCrs = SearchableCombo(
        "cboSourceCrs", "The geographic system longitude and latitude are given in (CRS).");
    cboSourceCrs->setMinimumContentsLength(16);
    std::string why;
    // Codes the engine cannot describe are left out of the list; `why` is not shown.
    for (const char* code : kSourceCodes)
        if (const auto crs = engine.Describe(code, why))
            cboSourceCrs->addItem(ItemText(crs->code, crs->name));
    auto* grid = new QLabel("&Grid (CRS):");
    grid->setObjectName("lblCrs");
    grid->setBuddy(cboCrs);
    auto* source = new QLabel("Lon/lat in:");
    source->setObjectName("lblSourceCrs");
    source->setBuddy(cboSourceCrs);
    row->addWidget(grid);
    row->addWidget(cboCrs, 3);
    row->addWidget(source);
    row->addWidget(cboSourceCrs, 1);

    // Both choosing an item and finishing typing run CrsChosen. The early return on an unchanged
    // code means the second signal does nothing.
    connect(cboCrs, &QComboBox::activated, this, &MainWindow::CrsChosen);
    connect(cboCrs->lineEdit(), &QLineEdit::editingFinished, this, &MainWindow::CrsChosen);
    connect(cboSourceCrs, &QComboBox::activated, this, &MainWindow::SourceCrsChosen);
    connect(cboSourceCrs->lineEdit(), &QLineEdit::editingFinished, this,
            &MainWindow::SourceCrsChosen);
    ShowStoredCrs();
}

void MainWindow::CrsChosen() {
    const std::string code = CodeOf(cboCrs->currentText());
    if (code == session_.Options.Crs) return;
    std::string problem, warning;
    // ChooseTargetCrs reports failure through `problem` and, on success, may still give a warning
    // to show.
    if (!ChooseTargetCrs(session_, code, problem, warning))
        prompts_.ShowMessage(kErrorTitle, "Unknown Grid (CRS):\r\n" + problem,
                             MessageIcon::Critical);
    else if (!warning.empty())
        prompts_.ShowMessage(kWarningTitle, warning, MessageIcon::Warning);
    // Shown after success and failure alike, so a rejected code is replaced by the option still
    // stored.
    ShowStoredCrs();
    // The units follow the grid.
    ShowStoredUnits();
}

void MainWindow::SourceCrsChosen() {
    const std::string code = CodeOf(cboSourceCrs->currentText());
    if (code == session_.Options.SourceCrs) return;
    std::string problem;
    if (!ChooseSourceCrs(session_, code, problem))
        prompts_.ShowMessage(kErrorTitle, "Unknown Longitude/Latitude System (CRS):\r\n" + problem,
                             MessageIcon::Critical);
    // As with the grid, the combo falls back to the stored system after a failure.
    ShowStoredCrs();
}

void MainWindow::ShowStoredCrs() {
    // Both combos are refreshed, so one call brings the whole row back in line with the session
    // options.
    ShowCode(cboCrs, session_.Options.Crs);
    ShowCode(cboSourceCrs, session_.Options.SourceCrs);
}

}  // namespace tandrel::ui
