// The option controls and their menu items: the control is the master; its change behaviour sets
// the stored option and the check mark. Qt signals a check box or option button only when its state
// really changes, so no behaviour runs twice and no loop arises between a box and its menu item.
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <map>

#include "core/numbers.h"
#include "core/text_helpers.h"
#include "model/option_table.h"
#include "model/session.h"
#include "report/computation.h"
#include "ui/crs_boxes.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// The item's objectName is the binding's item name, which is how RadioChoices later finds it with
// findChild.
QAction* OptionItem(QMenu* menu, const WindowBinding& bound) {
    QAction* action = menu->addAction(bound.itemCaption);
    action->setObjectName(bound.item);
    action->setCheckable(true);
    return action;
}

}  // namespace

// The item is re-marked from the box after setting it, so the item shows the box's real state even
// when setChecked left the box unchanged and no toggled signal followed.
QAction* MainWindow::CheckAction(QMenu* menu, const char* option, QCheckBox* box) {
    QAction* action = OptionItem(menu, Option(option).window);
    // The menu item only changes its box; the box's behaviour sets the mark.
    connect(action, &QAction::triggered, box, [box, action](bool checked) {
        box->setChecked(checked);
        action->setChecked(box->isChecked());
    });
    connect(box, &QCheckBox::toggled, action, &QAction::setChecked);
    return action;
}

// This only selects the button. The button's toggled handler from ConnectOptions stores the option
// and runs any follow-up.
QAction* MainWindow::RadioAction(QMenu* menu, const char* option, const char* word,
                                 QRadioButton* button) {
    QAction* action = OptionItem(menu, WordOf(option, word).window);
    connect(action, &QAction::triggered, this, [this, button] {
        button->setChecked(true);
        SyncRadioMarks();  // choosing the selected item changes nothing, its mark stays
    });
    return action;
}

// Each box is found by the control name the option table gives. Rows with a null follow-up only
// store the flag, and ApplyStoredOptions skips rows marked not restored. The list is rebuilt on
// every call.
std::vector<MainWindow::FlagBox> MainWindow::FlagBoxes() {
    const struct {
        const char* option;
        void (MainWindow::*then)();
        bool restored = true;
    } rows[] = {
        {"IncStats", &MainWindow::UpdatePointStatsVisibility},
        {"IncPStat", nullptr},
        {"RptMaxSp", &MainWindow::UpdateLimitControls},
        {"SortByPN", nullptr},
        {"ExcOverZ", nullptr},
        {"ExcStubZ", nullptr},
        {"ModifyDP", &MainWindow::ShowDecimals},
        {"ExpDecPl", &MainWindow::ShowExportDecimals},
        // The limits box follows the report format and the limits (UpdateLimitControls).
        {"IncLimit", &MainWindow::UpdateLimitControls, false},
    };
    std::vector<FlagBox> boxes;
    for (const auto& r : rows) {
        const OptionRow& option = Option(r.option);
        boxes.push_back(
            {&option, findChild<QCheckBox*>(option.window.control), r.then, r.restored});
    }
    return boxes;
}

// The stored value is compared with the word's saved form when it has one, and otherwise with the
// word itself.
bool MainWindow::RadioChoice::Held(const SessionOptions& o, const HeaderInfo& h) const {
    return option->get(o, h) == (word->saved ? word->saved : word->word);
}

// Every word of a choice that the window shows as an option button, with its menu item.
std::vector<MainWindow::RadioChoice> MainWindow::RadioChoices() {
    // Follow-ups are looked up by option name. Choices of any other option only store their word.
    const std::map<std::string, void (MainWindow::*)()> then = {
        {"ReportFormat", &MainWindow::UpdateLimitControls},
        {"DefUnits", &MainWindow::ShowUnits},
        {"DoCtlPts", &MainWindow::ModeChosen},
    };
    std::vector<RadioChoice> choices;
    for (const OptionRow& option : OptionTable()) {
        for (const OptionWord& word : option.words) {
            // Words that have no option button in the window give no choice.
            if (!word.window.control) continue;
            const auto after = then.find(option.name);
            choices.push_back({&option, &word, findChild<QRadioButton*>(word.window.control),
                               findChild<QAction*>(word.window.item),
                               after == then.end() ? nullptr : after->second});
        }
    }
    return choices;
}

// The horizontal and vertical decimals are stored only while the modify-decimals box is checked.
// The export decimals are always stored.
std::vector<MainWindow::DecimalBox> MainWindow::DecimalBoxes() {
    std::vector<DecimalBox> boxes;
    for (const auto& [option, onlyModified] :
         {std::pair("HDecimal", true), std::pair("VDecimal", true), std::pair("XDecimal", false)})
        boxes.push_back(
            {&Option(option), findChild<QLineEdit*>(Option(option).window.control), onlyModified});
    return boxes;
}

// The menu marks always follow the buttons, never the reverse.
void MainWindow::SyncRadioMarks() {
    for (const RadioChoice& choice : RadioChoices())
        choice.item->setChecked(choice.button->isChecked());
}

// The button whose word matches the stored value is checked, and its exclusive group clears the
// others. When no word matches, no button changes.
void MainWindow::SelectStored(const char* option, const SessionOptions& o) {
    for (const RadioChoice& choice : RadioChoices())
        if (choice.option->name == std::string_view(option) && choice.Held(o, session_.HeaderInfo))
            choice.button->setChecked(true);
}

void MainWindow::ShowStoredUnits() {
    SelectStored("DefUnits", session_.Options);
}

void MainWindow::ShowStoredConversionPolicy() {
    SelectStored("UnitConv", session_.Options);
}

// One button group and one action group are created per option, the first time a choice of that
// option is seen; the map reference starts null. Qt calls slots in the order they were connected.
// The storing handlers are therefore connected before CheckReportInputs, so that it sees the new
// options.
void MainWindow::ConnectOptions() {
    std::map<const OptionRow*, QButtonGroup*> groups;
    // The menu items of one choice show as radio items, one of them marked.
    std::map<const OptionRow*, QActionGroup*> itemGroups;
    for (const RadioChoice& choice : RadioChoices()) {
        QButtonGroup*& group = groups[choice.option];
        if (!group) group = new QButtonGroup(this);
        group->addButton(choice.button);
        QActionGroup*& items = itemGroups[choice.option];
        if (!items) items = new QActionGroup(this);
        items->addAction(choice.item);
        connect(choice.button, &QRadioButton::toggled, this, [this, choice](bool on) {
            // Only the button turning on acts, so switching a choice runs once, not again for the
            // button turning off.
            if (!on) return;
            SyncRadioMarks();
            ApplyBatchValue(session_, *choice.option, choice.word->word, false);
            if (choice.then) (this->*choice.then)();
        });
    }

    for (const FlagBox& f : FlagBoxes()) {
        connect(f.box, &QCheckBox::toggled, this, [this, f](bool on) {
            // Flags are stored as "YES" or "NO", the same text ApplyStoredOptions compares
            // against.
            ApplySaved(session_, *f.option, on ? "YES" : "NO");
            if (f.then) (this->*f.then)();
        });
    }
    connect(chkCtlFile, &QCheckBox::toggled, this, [this](bool on) {
        // While files are loading, toggling the box leaves the session's control-file mode as it
        // is.
        if (!loading_) session_.Loading.ControlFileMode = on;
    });

    for (const DecimalBox& decimal : DecimalBoxes())
        connect(decimal.box, &QLineEdit::textChanged, this,
                [this, decimal] { DecimalBoxChanged(decimal); });

    // After the options are stored: whatever changes what the report says marks it out of date.
    for (const RadioChoice& choice : RadioChoices())
        connect(choice.button, &QRadioButton::toggled, this, &MainWindow::CheckReportInputs);
    for (const FlagBox& f : FlagBoxes())
        connect(f.box, &QCheckBox::toggled, this, &MainWindow::CheckReportInputs);
    for (QLineEdit* box : {txtHLim, txtVLim, txtHDec, txtVDec})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::CheckReportInputs);
}

void MainWindow::ShowUnits() {
    SelectUnitsButton(session_.Options.EnglishUnits);
}

void MainWindow::ModeChosen() {
    // Leaving control mode unchecks the control-file box before it is hidden, so a hidden box
    // never stays checked.
    if (session_.Options.AnalysisMode == AnalysisMode::FieldShotsOnly)
        chkCtlFile->setChecked(false);
    ShowControlBox();
}

// The control box is shown in control mode only, with its menu item.
void MainWindow::ShowControlBox() {
    const bool control = session_.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    chkCtlFile->setVisible(control);
    mnuCtlFileAdd->setVisible(control);
}

// Modified decimals are the user's own; otherwise the defaults show, greyed.
void MainWindow::ShowDecimals() {
    const SessionOptions& o = session_.Options;
    if (o.ModifyDP) {
        txtHDec->setEnabled(true);
        txtVDec->setEnabled(true);
        txtHDec->setText(QString::number(o.HDecimal));
        txtVDec->setText(QString::number(o.VDecimal));
    } else {
        ShowDefaultDecimals(o.EnglishUnits);
        txtHDec->setEnabled(false);
        txtVDec->setEnabled(false);
    }
}

void MainWindow::ShowExportDecimals() {
    lblExpDec->setVisible(session_.Options.ExpDecPl);
    txtExpDec->setVisible(session_.Options.ExpDecPl);
}

void MainWindow::SelectUnitsButton(bool english) {
    // The session's units change first. The button is checked only when it is not already, and the
    // captions then name the units just chosen.
    SelectUnits(session_, english);
    if (!(english ? btnEngU : btnMetU)->isChecked())
        (english ? btnEngU : btnMetU)->setChecked(true);
    FrameConv->setTitle(english ? "If an input file contains elevations below 500 :"
                                : "If an input file contains elevations above 500 :");
    btnConvert->setText(english ? "Convert all coordinates in the file to English Units"
                                : "Convert all coordinates in the file to Metric Units");
    // Decimals the user modified are kept, and only the defaults follow the units.
    if (!chkModDec->isChecked()) {
        ShowDefaultDecimals(english);
    }
    SyncRadioMarks();
}

void MainWindow::ShowDefaultDecimals(bool english) {
    txtHDec->setText(QString::number(DefaultHorDecimals(english)));
    txtVDec->setText(QString::number(DefaultVerDecimals()));
}

// Limits come from the option table. For example, with hi 4, typing "7" sets the text to "4". The
// new text runs this again, and "4" is then stored.
void MainWindow::DecimalBoxChanged(const DecimalBox& decimal) {
    QLineEdit* box = decimal.box;
    const double number = LeadingNumber(ToText(box->text()));
    const int lo = decimal.option->lo, hi = decimal.option->hi;
    // Resetting the text runs this again with the clamped value.
    if (number > hi || number < lo) {
        box->setText(QString::number(number > hi ? hi : lo));
        return;
    }
    // While unmodified, the boxes show defaults, and storing them would overwrite the user's own
    // decimals.
    if (decimal.onlyModified && !chkModDec->isChecked()) return;
    ApplySaved(session_, *decimal.option, ToText(box->text()));
}

// Both limit boxes are reformatted with the horizontal decimals in use.
void MainWindow::LimitBoxLeft(QLineEdit* box) {
    box->setText(
        FromText(FormatValue(ParseNumber(ToText(box->text())), session_.HorDecimalsInUse, true)));
}

void MainWindow::UpdatePointStatsVisibility() {
    // Point statistics are offered only with the detailed format and overall statistics together.
    const bool offered = session_.Options.Detailed && session_.Options.IncStats;
    chkIncPtSD->setVisible(offered);
    mnuIncPtSD->setVisible(offered);
}

// o refers to the live options, so a nested call sees any option just stored. Checking chkIncLim
// runs its IncLimit behaviour, which calls this again. The nested call takes the same branch, sets
// the box to the state it already has, and so ends.
void MainWindow::UpdateLimitControls() {
    const SessionOptions& o = session_.Options;
    if (btnCompute->isEnabled()) btnCompute->setFocus();
    UpdatePointStatsVisibility();
    const std::initializer_list<QWidget*> limitControls = {LabelH, txtHLim, LabelV, txtVLim};
    if (o.Photo) {
        chkIncLim->setChecked(true);
        chkIncLim->setEnabled(false);
        // In photo format the limits are forced on, derived from the max-split option, and cannot
        // be edited.
        txtHLim->setText(FromText(FormatValue(PhotoHorLimit(o.RptMaxSp), kFreeFormat, true)));
        txtVLim->setText(FromText(FormatValue(PhotoVerLimit(o.RptMaxSp), kFreeFormat, true)));
        for (QWidget* w : limitControls) w->show();
        txtHLim->setEnabled(false);
        txtVLim->setEnabled(false);
    } else if (o.IncLimit) {
        chkIncLim->setChecked(true);
        chkIncLim->setEnabled(true);
        txtHLim->setText(FromText(LimitText(o.HorLimit, kFreeFormat)));
        txtVLim->setText(FromText(LimitText(o.VerLimit, kFreeFormat)));
        for (QWidget* w : limitControls) w->show();
        txtHLim->setEnabled(true);
        txtVLim->setEnabled(true);
    } else {
        chkIncLim->setChecked(false);
        chkIncLim->setEnabled(true);
        for (QWidget* w : limitControls) w->hide();
    }
}

void MainWindow::ApplyStoredOptions() {
    const SessionOptions o = session_.Options;  // the assignments below run behaviours
    // Checking a box stores into session_.Options, so every box reads the copy taken before the
    // first change.
    for (const FlagBox& f : FlagBoxes())
        if (f.restored) f.box->setChecked(f.option->get(o, session_.HeaderInfo) == "YES");
    UpdatePointStatsVisibility();
    // Each choice button changes, and runs its follow-up, only when its stored word differs from
    // what the window shows.
    for (const char* option : {"ReportFormat", "DefUnits", "DoCtlPts"}) SelectStored(option, o);
    if (!loading_) chkCtlFile->setChecked(false);
    // A box already as stored has run no behaviour.
    ShowDecimals();
    ShowExportDecimals();
    // Setting the text runs DecimalBoxChanged, which clamps and stores the export decimals.
    txtExpDec->setText(QString::number(o.XDecimal));
    ShowControlBox();
    SyncRadioMarks();
    ShowLayoutInUse();
    // The coordinate reference boxes come last, after every option control shows its stored value.
    crs_->ShowStored();
}

}  // namespace tandrel::ui
