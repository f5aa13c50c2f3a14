/*
 * Builds the window's option controls in numbered sections and binds each to its option-table
 * entry. It keeps the session options, check boxes, option buttons and menu items in step.
 * BuildSections runs first, because OptionItem, FlagBoxes, RadioChoices and DecimalBoxes find
 * widgets by object name with findChild. RadioChoices also needs items_ filled by OptionItem for
 * every choice word, since items_.at throws otherwise. Toggling a control stores its value in the
 * session, runs a follow-up such as UpdateLimitControls, and then emits optionChanged. ShowStored
 * pushes the stored options back into the controls.
 */
#include "ui/control_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/numbers.h"
#include "core/text_helpers.h"
#include "model/option_table.h"
#include "model/session.h"
#include "report/computation.h"
#include "ui/named.h"
#include "ui/option_controls.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// An option's control (or the control of one word of a choice) as the option table binds it.
template <typename W>
W* Bound(Opt option, const char* word = nullptr) {
    // The binding gives the caption, control name and tooltip. A null caption becomes empty text
    // before the widget is passed to Named.
    const WindowBinding& bound = BindingOf(option, word);
    return Named(new W(bound.caption ? bound.caption : ""), bound.control, bound.tip);
}

// Each row is a new horizontal layout appended to the column and returned for filling.
QHBoxLayout* Row(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    return row;
}

}  // namespace

// The Compute button is kept so UpdateLimitControls can give it focus.
ControlPanel::ControlPanel(Session& session, const Buttons& buttons, QWidget* grid, QWidget* parent)
    : QWidget(parent), session_(session), compute_(buttons.compute) {
    setObjectName("controls");
    BuildSections(new QVBoxLayout(this), buttons, grid);
}

void ControlPanel::BuildSections(QVBoxLayout* column, const Buttons& buttons, QWidget* grid) {
    // 1: analysis mode, or the sentence that replaces it once files are loaded.
    // No title: a blank one is an empty strip across the top of the window.
    frameAnalysis = Named(new QGroupBox, "frameAnalysis");
    lblAnalyze = Named(new QLabel("Calculate:"), "lblAnalyze");
    // Both buttons are words of DoCtlPts. They become one exclusive group only in Bind, not here.
    btnDblStb = Bound<QRadioButton>(Opt::DoCtlPts, "field");
    btnIncCtl = Bound<QRadioButton>(Opt::DoCtlPts, "control");
    auto* analysis = new QHBoxLayout(frameAnalysis);
    analysis->addWidget(lblAnalyze);
    analysis->addWidget(btnDblStb);
    analysis->addWidget(btnIncCtl);
    analysis->addStretch();
    lblUseStub = Named(new QLabel("All Matching Field Shots Will Be Calculated As Multiple Stubs."),
                       "lblUseStub");
    lblUseCtrl =
        Named(new QLabel("All Field Shots Will Be Analyzed Against Matching Control Points."),
              "lblUseCtrl");
    column->addWidget(frameAnalysis);
    column->addWidget(lblUseStub);
    column->addWidget(lblUseCtrl);

    // 2: units.
    QHBoxLayout* units = Row(column);
    Label1 = Named(new QLabel("All Calculations and Reports Will Use"), "Label1");
    // The two unit buttons are words of DefUnits. The labels beside them are plain text and are
    // not bound.
    btnEngU = Bound<QRadioButton>(Opt::DefUnits, "english");
    btnMetU = Bound<QRadioButton>(Opt::DefUnits, "metric");
    lblEng = Named(new QLabel("English Units."), "lblEng");
    lblMet = Named(new QLabel("Metric Units."), "lblMet");
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, btnEngU, btnMetU, lblEng, lblMet})
        units->addWidget(w);
    units->addStretch();

    // The grid (CRS) the shots are kept in; its units are the units above.
    column->addWidget(grid);

    // 3: sort order.
    chkDoSort = Bound<QCheckBox>(Opt::SortByPN);
    // The sorted label starts with no text.
    lblSorted = Named(new QLabel, "lblSorted");
    column->addWidget(chkDoSort);
    column->addWidget(lblSorted);

    // 4: unit conversion, or the export options after a computation.
    FrameConv =
        Named(new QGroupBox(" If an input file contains elevations below 500 : "), "FrameConv",
              "Set the default handling of possible coordinate unit discrepancies.");
    // The three buttons are words of UnitConv. SelectUnitsButton later replaces the frame title
    // and btnConvert's text with the wording for the chosen units.
    btnConvert = Bound<QRadioButton>(Opt::UnitConv, "always");
    btnConfirm = Bound<QRadioButton>(Opt::UnitConv, "ask");
    btnIgnore = Bound<QRadioButton>(Opt::UnitConv, "never");
    auto* conv = new QVBoxLayout(FrameConv);
    for (QRadioButton* b : {btnConvert, btnConfirm, btnIgnore}) conv->addWidget(b);
    FrameExp = Named(new QGroupBox(" File Export Options "), "FrameExp");
    chkModDecX = Bound<QCheckBox>(Opt::ExpDecPl);
    lblExpDec = Named(new QLabel("="), "lblExpDec");
    txtExpDec = Bound<QLineEdit>(Opt::XDecimal);
    // The export decimals box is narrow because it holds a single count.
    txtExpDec->setMaximumWidth(40);
    chkExcStubZ = Bound<QCheckBox>(Opt::ExcStubZ);
    chkExcBadZ = Bound<QCheckBox>(Opt::ExcOverZ);
    auto* exp = new QGridLayout(FrameExp);
    exp->addWidget(chkModDecX, 0, 0);
    exp->addWidget(lblExpDec, 0, 1);
    exp->addWidget(txtExpDec, 0, 2);
    exp->addWidget(chkExcStubZ, 1, 0, 1, 3);
    exp->addWidget(chkExcBadZ, 2, 0, 1, 3);
    exp->setColumnStretch(3, 1);
    column->addWidget(FrameConv);
    column->addWidget(FrameExp);

    // 5, 6: loaded files.
    QHBoxLayout* count = Row(column);
    lblCount = Named(new QLabel("No Files in Memory"), "lblCount");
    chkCtlFile =
        Named(new QCheckBox("Co&ntrol"), "chkCtlFile",
              "All points in files loaded while checked will be considered control points.");
    count->addWidget(lblCount, 1);
    count->addWidget(chkCtlFile);
    // The row keeps its height whether the box shows (control mode) or not.
    QSizePolicy keep = chkCtlFile->sizePolicy();
    // Without this, hiding the box would let the file count take its width and shift the row.
    keep.setRetainSizeWhenHidden(true);
    chkCtlFile->setSizePolicy(keep);
    QHBoxLayout* files = Row(column);
    loadedFiles =
        Named(new QComboBox, "loadedFiles", "Drag files here to add them to the session.");
    // The combo box width comes from 40 characters, not from the longest loaded file name.
    loadedFiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    loadedFiles->setMinimumContentsLength(40);
    files->addWidget(loadedFiles, 1);
    files->addWidget(buttons.add);

    // 7: report format.
    FrameRpt = Named(new QGroupBox(" Report Format "), "FrameRpt",
                     "Set up the report to be generated by the Tandrel computation.");
    chkModDec = Bound<QCheckBox>(Opt::ModifyDP);
    Label4 = Named(new QLabel("Horizontal"), "Label4");
    txtHDec = Bound<QLineEdit>(Opt::HDecimal);
    Label3 = Named(new QLabel("Vertical"), "Label3");
    txtVDec = Bound<QLineEdit>(Opt::VDecimal);
    btnRptFmtD = Bound<QRadioButton>(Opt::ReportFormat, "detailed");
    btnRptFmtPhoD = Bound<QRadioButton>(Opt::ReportFormat, "photo-detailed");
    btnRptFmtB = Bound<QRadioButton>(Opt::ReportFormat, "brief");
    btnRptFmtPhoB = Bound<QRadioButton>(Opt::ReportFormat, "photo-brief");
    chkIncSD = Bound<QCheckBox>(Opt::IncStats);
    chkIncPtSD = Bound<QCheckBox>(Opt::IncPStat);
    chkRptMax = Bound<QCheckBox>(Opt::RptMaxSp);
    chkIncLim = Bound<QCheckBox>(Opt::IncLimit);
    LabelH = Named(new QLabel("Horizontal"), "LabelH");
    txtHLim = Bound<QLineEdit>(Opt::HorLimit);
    LabelV = Named(new QLabel("Vertical"), "LabelV");
    txtVLim = Bound<QLineEdit>(Opt::VerLimit);
    // The decimal boxes get 40 px for a digit; the limit boxes get 80 px for a typed value.
    for (QLineEdit* box : {txtHDec, txtVDec}) box->setMaximumWidth(40);
    for (QLineEdit* box : {txtHLim, txtVLim}) box->setMaximumWidth(80);
    auto* rpt = new QGridLayout(FrameRpt);
    auto* decimals = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkModDec, Label4, txtHDec, Label3, txtVDec})
        decimals->addWidget(w);
    decimals->addStretch();
    // The decimals row spans both grid columns. The four report formats fill a 2 by 2 block below
    // it.
    rpt->addLayout(decimals, 0, 0, 1, 2);
    rpt->addWidget(btnRptFmtD, 1, 0);
    rpt->addWidget(btnRptFmtPhoD, 1, 1);
    rpt->addWidget(btnRptFmtB, 2, 0);
    rpt->addWidget(btnRptFmtPhoB, 2, 1);
    rpt->addWidget(chkIncSD, 3, 0);
    rpt->addWidget(chkIncPtSD, 3, 1);
    rpt->addWidget(chkRptMax, 4, 0, 1, 2);
    auto* limits = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkIncLim, LabelH, txtHLim, LabelV, txtVLim})
        limits->addWidget(w);
    limits->addStretch();
    rpt->addLayout(limits, 5, 0, 1, 2);
    auto* rptButtons = new QHBoxLayout;
    rptButtons->addStretch();
    rptButtons->addWidget(buttons.header);
    rptButtons->addWidget(buttons.saveAll);
    rpt->addLayout(rptButtons, 6, 0, 1, 2);
    column->addWidget(FrameRpt);

    // 8, 9: report file.
    lblReportFile = Named(new QLabel("Automatically Write Or Append the Report To This File :"),
                          "lblReportFile");
    column->addWidget(lblReportFile);
    QHBoxLayout* reportFile = Row(column);
    rFileName = Named(new QLineEdit, "rFileName",
                      "Tandrel can also write its report to a file from the output dialog.");
    reportFile->addWidget(rFileName, 1);
    reportFile->addWidget(buttons.reportFile);

    // 10: commands, in a row of their own that the window keeps below the controls, in sight
    // however far they scroll.
    commandRow = Named(new QWidget, "commandRow");
    // commandRow is not added to this column, so the window can place it itself.
    auto* commands = new QHBoxLayout(commandRow);
    for (QPushButton* b : {buttons.clear, buttons.exportPoints, buttons.compute, buttons.exit})
        commands->addWidget(b);
    // A trailing stretch keeps the sections packed at the top when the panel is taller than they
    // need.
    column->addStretch();

    // Widgets that take no drops of their own pass them to the window; these take them here.
    for (QWidget* w : std::initializer_list<QWidget*>{buttons.add, loadedFiles, chkCtlFile})
        w->setAcceptDrops(true);
    // The filter reacts to focus leaving the limit boxes and to clicks in the decimal boxes (see
    // eventFilter).
    for (QLineEdit* box : {txtHDec, txtVDec, txtExpDec, txtHLim, txtVLim})
        box->installEventFilter(this);
    // The report-file button's text follows the box: Select while it is empty, Change once it
    // holds a name. The & marks the shortcut letter.
    connect(rFileName, &QLineEdit::textChanged, this, [buttons](const QString& text) {
        buttons.reportFile->setText(text.isEmpty() ? "Selec&t" : "Chan&ge");
    });
}

// Makes a checkable menu item for an option, or for one word of a choice, and records it in items_
// under its item name, where RadioChoices looks it up. A word's item checks its option button, and
// that button's toggled behaviour applies the option.
QAction* ControlPanel::OptionItem(QMenu* menu, Opt option, const char* word) {
    const WindowBinding& bound = BindingOf(option, word);
    QAction* action = menu->addAction(bound.itemCaption);
    action->setObjectName(bound.item);
    action->setCheckable(true);
    items_[bound.item] = action;
    if (word) {
        auto* button = findChild<QRadioButton*>(bound.control);
        // The button pointer is found now and captured, so this must run after BuildSections has
        // made the button.
        connect(action, &QAction::triggered, this, [this, button] {
            button->setChecked(true);
            SyncRadioMarks();  // choosing the selected item changes nothing, its mark stays
        });
        return action;
    }
    // The menu item only changes its box; the box's behaviour sets the mark.
    auto* box = findChild<QCheckBox*>(bound.control);
    // The item passes its new checked state to the box, then reads the box back. The mark
    // therefore shows what the box actually holds.
    connect(action, &QAction::triggered, box, [box, action](bool checked) {
        box->setChecked(checked);
        action->setChecked(box->isChecked());
    });
    // Toggles of the box from any source, including ShowStored, move the mark.
    connect(box, &QCheckBox::toggled, action, &QAction::setChecked);
    return action;
}

// Lists the option check boxes, each with an optional follow-up and a flag saying whether
// ShowStored restores it. Bind connects them and ShowStored restores them in this order.
std::vector<ControlPanel::FlagBox> ControlPanel::FlagBoxes() {
    const struct {
        Opt option;
        void (ControlPanel::*then)();
        // Only IncLimit sets this to false.
        bool restored = true;
    } rows[] = {
        {Opt::IncStats, &ControlPanel::UpdatePointStatsVisibility},
        {Opt::IncPStat, nullptr},
        {Opt::RptMaxSp, &ControlPanel::UpdateLimitControls},
        {Opt::SortByPN, nullptr},
        {Opt::ExcOverZ, nullptr},
        {Opt::ExcStubZ, nullptr},
        {Opt::ModifyDP, &ControlPanel::ShowDecimals},
        {Opt::ExpDecPl, &ControlPanel::ShowExportDecimals},
        // The limits box follows the report format and the limits (UpdateLimitControls).
        {Opt::IncLimit, &ControlPanel::UpdateLimitControls, false},
    };
    std::vector<FlagBox> boxes;
    for (const auto& r : rows) {
        const OptionRow& option = Option(r.option);
        // The box is looked up by name on each call, so it is null until BuildSections has made
        // it.
        boxes.push_back(
            {&option, findChild<QCheckBox*>(BindingOf(r.option).control), r.then, r.restored});
    }
    return boxes;
}

// Compares the option's stored text with the word's saved form when it has one, and with the word
// itself otherwise.
bool ControlPanel::RadioChoice::Held(const SessionOptions& o, const HeaderInfo& h) const {
    return option->get(o, h) == (word->saved ? word->saved : word->word);
}

// Every word of a choice that the window shows as an option button, with its menu item.
std::vector<ControlPanel::RadioChoice> ControlPanel::RadioChoices() {
    // Follow-ups for the three choices shown as buttons. Any other choice runs none.
    const std::map<Opt, void (ControlPanel::*)()> then = {
        {Opt::ReportFormat, &ControlPanel::UpdateLimitControls},
        {Opt::DefUnits, &ControlPanel::ShowUnits},
        {Opt::DoCtlPts, &ControlPanel::ModeChosen},
    };
    std::vector<RadioChoice> choices;
    for (const OptionControl& control : OptionControls()) {
        // Entries without a word are check boxes or text boxes and are skipped.
        if (!control.word) continue;
        const auto after = then.find(control.option);
        // items_.at throws std::out_of_range if OptionItem has not yet made this word's menu item.
        choices.push_back({&Option(control.option), &WordOf(control.option, control.word),
                           findChild<QRadioButton*>(control.window.control),
                           items_.at(control.window.item),
                           after == then.end() ? nullptr : after->second});
    }
    return choices;
}

// The horizontal and vertical decimals count only while Modify decimals is checked. The export
// decimals always count.
std::vector<ControlPanel::DecimalBox> ControlPanel::DecimalBoxes() {
    std::vector<DecimalBox> boxes;
    for (const auto& [option, onlyModified] :
         {std::pair(Opt::HDecimal, true), std::pair(Opt::VDecimal, true),
          std::pair(Opt::XDecimal, false)})
        boxes.push_back(
            {&Option(option), findChild<QLineEdit*>(BindingOf(option).control), onlyModified});
    return boxes;
}

// Copies every button's state to its menu item's mark.
void ControlPanel::SyncRadioMarks() {
    for (const RadioChoice& choice : RadioChoices())
        choice.item->setChecked(choice.button->isChecked());
}

// Checks the button whose word the given option set holds. Checking a button runs its behaviour,
// which writes to session_, so callers pass a copy of the options rather than the live ones.
void ControlPanel::SelectStored(Opt option, const SessionOptions& o) {
    for (const RadioChoice& choice : RadioChoices())
        if (choice.option->id == option && choice.Held(o, session_.HeaderInfo))
            choice.button->setChecked(true);
}

// Meant to run once after the menus exist. A second call would connect every handler twice.
void ControlPanel::Bind() {
    std::map<const OptionRow*, QButtonGroup*> groups;
    // The menu items of one choice show as radio items, one of them marked.
    std::map<const OptionRow*, QActionGroup*> itemGroups;
    for (const RadioChoice& choice : RadioChoices()) {
        // One QButtonGroup per option makes its buttons exclusive. The group is created for the
        // first word met and reused for the rest.
        QButtonGroup*& group = groups[choice.option];
        if (!group) group = new QButtonGroup(this);
        group->addButton(choice.button);
        QActionGroup*& items = itemGroups[choice.option];
        if (!items) items = new QActionGroup(this);
        items->addAction(choice.item);
        connect(choice.button, &QRadioButton::toggled, this, [this, choice](bool on) {
            // Switching buttons also fires toggled(false) on the one turned off; only the one
            // turned on acts.
            if (!on) return;
            SyncRadioMarks();
            ApplyBatchValue(session_, *choice.option, choice.word->word, false);
            if (choice.then) (this->*choice.then)();
        });
    }

    for (const FlagBox& f : FlagBoxes()) {
        connect(f.box, &QCheckBox::toggled, this, [this, f](bool on) {
            // Flags are stored as the texts "YES" and "NO", the same texts ShowStored compares
            // against.
            ApplySaved(session_, *f.option, on ? "YES" : "NO");
            if (f.then) (this->*f.then)();
        });
    }
    // Each decimal box is checked and clamped on every change (see DecimalBoxChanged).
    for (const DecimalBox& decimal : DecimalBoxes())
        connect(decimal.box, &QLineEdit::textChanged, this,
                [this, decimal] { DecimalBoxChanged(decimal); });

    // After the options are stored: whatever changes what the report says marks it out of date.
    for (const RadioChoice& choice : RadioChoices())
        connect(choice.button, &QRadioButton::toggled, this, &ControlPanel::optionChanged);
    for (const FlagBox& f : FlagBoxes())
        connect(f.box, &QCheckBox::toggled, this, &ControlPanel::optionChanged);
    // LimitBoxChanged is connected before optionChanged on the same boxes, so a usable limit is
    // already stored when the report is marked out of date.
    for (QLineEdit* box : {txtHLim, txtVLim})
        connect(box, &QLineEdit::textChanged, this, [this, box] { LimitBoxChanged(box); });
    // The export decimals box is not in this list, so changing it does not mark the report out of
    // date.
    for (QLineEdit* box : {txtHLim, txtVLim, txtHDec, txtVDec})
        connect(box, &QLineEdit::textChanged, this, &ControlPanel::optionChanged);
}

void ControlPanel::ShowUnits() {
    SelectUnitsButton(session_.Options.EnglishUnits);
}

// Leaving control mode unchecks the control-file box, so files loaded later are not taken as
// control points.
void ControlPanel::ModeChosen() {
    if (session_.Options.AnalysisMode == AnalysisMode::FieldShotsOnly)
        chkCtlFile->setChecked(false);
    ShowControlBox();
}

// The control box is shown in control mode only, with its menu item.
void ControlPanel::ShowControlBox() {
    const bool control = session_.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    chkCtlFile->setVisible(control);
    // The window is told so it can show or hide the box's menu item to match.
    emit controlBoxShown(control);
}

// Modified decimals are the user's own; otherwise the defaults show, greyed.
void ControlPanel::ShowDecimals() {
    const SessionOptions& o = session_.Options;
    if (o.ModifyDP) {
        txtHDec->setEnabled(true);
        txtVDec->setEnabled(true);
        txtHDec->setText(QString::number(o.HDecimal));
        txtVDec->setText(QString::number(o.VDecimal));
    } else {
        // The defaults are shown before the boxes are disabled. Their text changes reach
        // DecimalBoxChanged, which does not store them while Modify decimals is unchecked.
        ShowDefaultDecimals(o.EnglishUnits);
        txtHDec->setEnabled(false);
        txtVDec->setEnabled(false);
    }
}

void ControlPanel::ShowExportDecimals() {
    // The export decimals label and box show only while ExpDecPl is set.
    lblExpDec->setVisible(session_.Options.ExpDecPl);
    txtExpDec->setVisible(session_.Options.ExpDecPl);
}

void ControlPanel::SelectUnitsButton(bool english) {
    // Checking the other button runs the DefUnits behaviour, which calls ShowUnits and so this
    // again with the same units. That nested call finds the button already checked and goes no
    // deeper.
    SelectUnits(session_, english);
    if (!(english ? btnEngU : btnMetU)->isChecked())
        (english ? btnEngU : btnMetU)->setChecked(true);
    // The frame title and the convert button's text follow the chosen units.
    FrameConv->setTitle(english ? "If an input file contains elevations below 500 :"
                                : "If an input file contains elevations above 500 :");
    btnConvert->setText(english ? "Convert all coordinates in the file to English Units"
                                : "Convert all coordinates in the file to Metric Units");
    // User-modified decimals are left alone when the units change; only the defaults are replaced.
    if (!chkModDec->isChecked()) {
        ShowDefaultDecimals(english);
    }
    SyncRadioMarks();
}

void ControlPanel::ShowDefaultDecimals(bool english) {
    // The horizontal default depends on the units; the vertical default does not.
    txtHDec->setText(QString::number(DefaultHorDecimals(english)));
    txtVDec->setText(QString::number(DefaultVerDecimals()));
}

void ControlPanel::DecimalBoxChanged(const DecimalBox& decimal) {
    QLineEdit* box = decimal.box;
    // The value is the leading number of the text. Example: if hi were 6, typing 9 resets the text
    // to 6, and that change reruns this with 6 in range.
    const double number = LeadingNumber(ToText(box->text()));
    const int lo = decimal.option->lo, hi = decimal.option->hi;
    // Resetting the text runs this again with the clamped value.
    if (number > hi || number < lo) {
        box->setText(QString::number(number > hi ? hi : lo));
        return;
    }
    // While decimals are not modified, the horizontal and vertical boxes show defaults, and those
    // are not stored.
    if (decimal.onlyModified && !chkModDec->isChecked()) return;
    ApplySaved(session_, *decimal.option, ToText(box->text()));
}

// Only a usable limit is reformatted: anything else stays as typed, for Compute to refuse by its
// box, and a limit of 0 shows as 0 so that it is never taken for an empty box.
void ControlPanel::LimitBoxLeft(QLineEdit* box) {
    // Both limit boxes are reformatted with the horizontal decimals of session_.Last.
    const std::string text = ToText(box->text());
    if (CheckLimitText(text) != LimitFault::None) return;
    box->setText(FromText(FormatValue(ParseNumber(text), session_.Last.HorDecimals, false)));
}

// The user's limits are the options as soon as the boxes hold limits; what is not a limit is left
// for Compute to refuse by its box. The photo limits the boxes show are never the user's.
void ControlPanel::LimitBoxChanged(QLineEdit* box) {
    SessionOptions& o = session_.Options;
    // In photo mode, or while limits are off, the boxes do not feed the options.
    if (!o.IncLimit || o.Photo) return;
    const std::string text = ToText(box->text());
    if (CheckLimitText(text) != LimitFault::None) return;
    (box == txtHLim ? o.HorLimit : o.VerLimit) = ParseNumber(text);
}

void ControlPanel::UpdatePointStatsVisibility() {
    // The point statistics box is offered only for detailed reports that include statistics.
    const bool offered = session_.Options.Detailed && session_.Options.IncStats;
    chkIncPtSD->setVisible(offered);
    // Offered again, the box says again whether the report lists point statistics.
    if (offered)
        ApplySaved(session_, Option(Opt::IncPStat), chkIncPtSD->isChecked() ? "YES" : "NO");
    // The box's menu item is shown or hidden with it.
    items_.at(BindingOf(Opt::IncPStat).item)->setVisible(offered);
}

void ControlPanel::UpdateLimitControls() {
    const SessionOptions& o = session_.Options;
    // Compute gets focus only when it is enabled.
    if (compute_->isEnabled()) compute_->setFocus();
    UpdatePointStatsVisibility();
    const std::initializer_list<QWidget*> limitControls = {LabelH, txtHLim, LabelV, txtVLim};
    if (o.Photo) {
        // Checking this box runs its IncLimit behaviour, which calls this function again. The
        // nested call finds the box already checked and does not recurse further.
        chkIncLim->setChecked(true);
        chkIncLim->setEnabled(false);
        // Photo limits derive from RptMaxSp and are shown disabled, so they can never be edited
        // into the user's limits.
        txtHLim->setText(FromText(FormatValue(PhotoHorLimit(o.RptMaxSp), kFreeFormat, true)));
        txtVLim->setText(FromText(FormatValue(PhotoVerLimit(o.RptMaxSp), kFreeFormat, true)));
        for (QWidget* w : limitControls) w->show();
        txtHLim->setEnabled(false);
        txtVLim->setEnabled(false);
    } else if (o.IncLimit) {
        chkIncLim->setChecked(true);
        chkIncLim->setEnabled(true);
        // Setting the text fires textChanged, and LimitBoxChanged stores the parsed value back
        // into the same option.
        txtHLim->setText(FromText(LimitText(o.HorLimit, kFreeFormat)));
        txtVLim->setText(FromText(LimitText(o.VerLimit, kFreeFormat)));
        for (QWidget* w : limitControls) w->show();
        txtHLim->setEnabled(true);
        txtVLim->setEnabled(true);
    } else {
        chkIncLim->setChecked(false);
        chkIncLim->setEnabled(true);
        // With limits off, the labels and boxes are hidden but keep their text.
        for (QWidget* w : limitControls) w->hide();
    }
}

void ControlPanel::ShowStored() {
    const SessionOptions o = session_.Options;  // the assignments below run behaviours
    for (const FlagBox& f : FlagBoxes())
        if (f.restored) f.box->setChecked(f.option->get(o, session_.HeaderInfo) == "YES");
    UpdatePointStatsVisibility();
    // Each choice is restored from the copy o, so an earlier behaviour that changes session_
    // cannot alter what a later one restores.
    for (const Opt option : {Opt::ReportFormat, Opt::DefUnits, Opt::DoCtlPts})
        SelectStored(option, o);
    // A box already as stored has run no behaviour.
    ShowDecimals();
    ShowExportDecimals();
    // Setting the text runs DecimalBoxChanged, which clamps the value and stores it again, since
    // export decimals always count.
    txtExpDec->setText(QString::number(o.XDecimal));
    ShowControlBox();
    SyncRadioMarks();
}

// True only while the limits are the user's own and either box fails CheckLimitText.
bool ControlPanel::LimitBoxHoldsNoLimit() const {
    if (!session_.Options.IncLimit || session_.Options.Photo) return false;
    return CheckLimitText(ToText(txtHLim->text())) != LimitFault::None ||
           CheckLimitText(ToText(txtVLim->text())) != LimitFault::None;
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut && (box == txtHLim || box == txtVLim))
        LimitBoxLeft(box);
    if (box && event->type() == QEvent::MouseButtonRelease &&
        (box == txtHDec || box == txtVDec || box == txtExpDec))
        box->setSelection(0, 1);  // typing a digit replaces the one shown
    // The filter never consumes an event; each one goes on to the box.
    return QWidget::eventFilter(watched, event);
}

}  // namespace tandrel::ui
