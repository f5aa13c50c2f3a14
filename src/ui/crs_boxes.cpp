/*
 * Builds the row of coordinate-system boxes and the dialog that asks for a grid while a file
 * loads. Both grid boxes are filled from the engine's projected list; the source box is filled
 * from a short list of codes. A choice reaches GridChosen or SourceChosen, which cut the code out
 * of the box text with CodeOf and hand it to the session's CRS choosers. Either path then calls
 * ShowStored, so the boxes always show what the session holds, whether the choice was stored or
 * refused. The heights box writes its unit into the session options directly.
 */
#include "ui/crs_boxes.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

#include "core/crs.h"
#include "core/prompts.h"
#include "loading/crs_conversion.h"
#include "model/session.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// Geographic systems GNSS lists are commonly given in; any other may be typed.
constexpr const char* kSourceCodes[] = {"EPSG:4326", "EPSG:4269", "EPSG:4258",
                                        "EPSG:4283", "EPSG:7844", "EPSG:4617"};

// "EPSG:2227  NAD83 / California zone 3 (ftUS)", as --list-crs prints it.
QString ItemText(const std::string& code, const std::string& name) {
    return QString::fromUtf8(code + "  " + name);
}

// The code of a list item, or the text as typed.
std::string CodeOf(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype gap = trimmed.indexOf("  ");
    return ToText(gap < 0 ? trimmed : trimmed.left(gap));
}

// An editable box whose typed text is never added to its list (NoInsert), so the list keeps only
// the systems it was filled with.
QComboBox* SearchableCombo(const char* name, const char* tip) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setToolTip(tip);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(28);
    // Typing any part of a code or name offers the systems that contain it.
    combo->completer()->setFilterMode(Qt::MatchContains);
    combo->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    return combo;
}

// Matching on the code plus its two spaces keeps "EPSG:222" from selecting "EPSG:2227  …". An
// empty code never selects an item, and a code no item holds is shown as plain text.
void ShowCode(QComboBox* combo, const std::string& code) {
    const QString prefix = FromText(code) + "  ";
    for (int i = 0; i < combo->count(); ++i) {
        if (!code.empty() && combo->itemText(i).startsWith(prefix)) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->setEditText(FromText(code));
}

// The empty first item lets the user choose no grid.
QComboBox* GridCombo(const char* name, const CrsEngine& engine) {
    QComboBox* combo = SearchableCombo(
        name,
        "The projected grid of the shots (CRS): type part of its code or name. Longitude and "
        "latitude columns are converted to it, and the units follow it. Empty: coordinates are "
        "taken as they are.");
    combo->addItem(QString());
    for (const CrsListEntry& crs : engine.ProjectedMatching(""))
        combo->addItem(ItemText(crs.code, crs.name));
    return combo;
}

}  // namespace

// The dialog lives on the stack, and its layout, label, box and buttons are its children, so all
// of them go when it returns. The code is read from the box before that happens.
std::optional<std::string> AskForGrid(QWidget* parent, const std::string& path) {
    QDialog dialog(parent);
    dialog.setObjectName("dlgChooseGrid");
    dialog.setWindowTitle("Choose the Grid");
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QLabel("Convert the longitude and latitude in\n" + FromPath(path) +
                            "\nto the grid (CRS):");
    const CrsEngine engine;
    QComboBox* grid = GridCombo("cboGridNow", engine);
    text->setBuddy(grid);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(text);
    layout->addWidget(grid);
    layout->addWidget(buttons);
    grid->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const std::string code = CodeOf(grid->currentText());
    // A blank or cleared box counts as no grid, just like Cancel.
    return code.empty() ? std::nullopt : std::optional(code);
}

CrsBoxes::CrsBoxes(Session& session, Prompts& prompts, std::function<void()> unitsFollowed,
                   QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompts_(prompts),
      unitsFollowed_(std::move(unitsFollowed)) {
    setObjectName("crsBoxes");
    auto* row = new QHBoxLayout(this);
    // The row lines up with the window's other rows, which have no margins of their own.
    row->setContentsMargins(0, 0, 0, 0);
    const CrsEngine engine;
    grid_ = GridCombo("cboCrs", engine);
    source_ = SearchableCombo("cboSourceCrs",
                              "The geographic system longitude and latitude are given in (CRS).");
    source_->setMinimumContentsLength(16);
    std::string why;
    // A code the engine cannot describe is left out of the list. `why` is only a sink for the
    // reason.
    for (const char* code : kSourceCodes)
        if (const auto crs = engine.Describe(code, why))
            source_->addItem(ItemText(crs->code, crs->name));
    auto* grid = new QLabel("&Grid (CRS):");
    grid->setObjectName("lblCrs");
    grid->setBuddy(grid_);
    auto* source = new QLabel("Lon/lat in:");
    source->setObjectName("lblSourceCrs");
    source->setBuddy(source_);
    heights_ = new QComboBox;
    heights_->setObjectName("cboHeightUnit");
    heights_->setToolTip(
        "The unit of heights beside longitude and latitude when the file's header row does not "
        "name it (ft: international feet, ftUS: US survey feet).");
    for (const LengthUnit unit :
         {LengthUnit::Metres, LengthUnit::InternationalFeet, LengthUnit::UsSurveyFeet})
        heights_->addItem(HeightUnitWord(unit), static_cast<int>(unit));
    auto* heights = new QLabel("Heights in:");
    heights->setObjectName("lblHeightUnit");
    heights->setBuddy(heights_);
    row->addWidget(grid);
    row->addWidget(grid_, 3);
    row->addWidget(source);
    row->addWidget(source_, 1);
    row->addWidget(heights);
    row->addWidget(heights_);
    connect(heights_, &QComboBox::activated, this, [this] {
        session_.Options.HeightUnit = static_cast<LengthUnit>(heights_->currentData().toInt());
    });

    // A choice can arrive twice, once on activation and once when editing finishes. The check for
    // an unchanged code in GridChosen and SourceChosen makes the second call a no-op.
    connect(grid_, &QComboBox::activated, this, &CrsBoxes::GridChosen);
    connect(grid_->lineEdit(), &QLineEdit::editingFinished, this, &CrsBoxes::GridChosen);
    connect(source_, &QComboBox::activated, this, &CrsBoxes::SourceChosen);
    connect(source_->lineEdit(), &QLineEdit::editingFinished, this, &CrsBoxes::SourceChosen);
    ShowStored();
}

void CrsBoxes::GridChosen() {
    const std::string code = CodeOf(grid_->currentText());
    // An unchanged code returns early. This also skips unitsFollowed_ and any message.
    if (code == session_.Options.Crs) return;
    std::string problem, warning;
    if (!ChooseTargetCrs(session_, code, problem, warning))
        prompts_.ShowMessage(kErrorTitle, "Unknown Grid (CRS):\r\n" + problem,
                             MessageIcon::Critical);
    else if (!warning.empty())
        prompts_.ShowMessage(kWarningTitle, warning, MessageIcon::Warning);
    // This runs on failure too, so a refused code typed in the box is replaced by the stored one.
    ShowStored();
    unitsFollowed_();
}

void CrsBoxes::SourceChosen() {
    const std::string code = CodeOf(source_->currentText());
    if (code == session_.Options.SourceCrs) return;
    std::string problem;
    if (!ChooseSourceCrs(session_, code, problem))
        prompts_.ShowMessage(kErrorTitle, "Unknown Longitude/Latitude System (CRS):\r\n" + problem,
                             MessageIcon::Critical);
    ShowStored();
}

void CrsBoxes::ShowStored() {
    ShowCode(grid_, session_.Options.Crs);
    ShowCode(source_, session_.Options.SourceCrs);
    // A stored unit that is not among the three items makes findData return -1, which clears the
    // selection.
    heights_->setCurrentIndex(heights_->findData(static_cast<int>(session_.Options.HeightUnit)));
}

}  // namespace tandrel::ui
