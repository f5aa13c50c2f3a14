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
#include "model/session.h"
#include "report/computation.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

QAction* MainWindow::CheckAction(QMenu* menu, const char* name, const char* caption,
                                 QCheckBox* box) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    // The menu item only changes its box; the box's behaviour sets the mark.
    connect(action, &QAction::triggered, box, [box, action](bool checked) {
        box->setChecked(checked);
        action->setChecked(box->isChecked());
    });
    connect(box, &QCheckBox::toggled, action, &QAction::setChecked);
    return action;
}

QAction* MainWindow::RadioAction(QMenu* menu, const char* name, const char* caption,
                                 QRadioButton* button) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, button] {
        button->setChecked(true);
        SyncRadioMarks();  // choosing the selected item changes nothing, its mark stays
    });
    return action;
}

std::vector<MainWindow::FlagBox> MainWindow::FlagBoxes() {
    return {
        {chkIncSD, &SessionOptions::IncStats, &MainWindow::UpdatePointStatsVisibility},
        {chkIncPtSD, &SessionOptions::IncPStat, nullptr},
        {chkRptMax, &SessionOptions::RptMaxSp, &MainWindow::UpdateLimitControls},
        {chkDoSort, &SessionOptions::SortByPN, nullptr},
        {chkExcBadZ, &SessionOptions::ExcOverZ, nullptr},
        {chkExcStubZ, &SessionOptions::ExcStubZ, nullptr},
        {chkModDec, &SessionOptions::ModifyDP, &MainWindow::ShowDecimals},
        {chkModDecX, &SessionOptions::ExpDecPl, &MainWindow::ShowExportDecimals},
        // The limits box follows the report format and the limits (UpdateLimitControls).
        {chkIncLim, &SessionOptions::IncLimit, &MainWindow::UpdateLimitControls, false},
    };
}

namespace {

// The stored value an option button stands for: how to store it, and whether the options hold it.
using OptionValue =
    std::pair<std::function<void(SessionOptions&)>, std::function<bool(const SessionOptions&)>>;

template <typename T>
OptionValue Value(T SessionOptions::*option, T value) {
    return {[=](SessionOptions& o) { o.*option = value; },
            [=](const SessionOptions& o) { return o.*option == value; }};
}

OptionValue Format(bool detailed, bool photo) {
    return {[=](SessionOptions& o) {
                o.Detailed = detailed;
                o.Photo = photo;
            },
            [=](const SessionOptions& o) { return o.Detailed == detailed && o.Photo == photo; }};
}

}  // namespace

std::vector<MainWindow::RadioChoice> MainWindow::RadioChoices() {
    using G = ChoiceGroup;
    using O = SessionOptions;
    const struct {
        G group;
        QRadioButton* button;
        QAction* item;
        OptionValue value;
        void (MainWindow::*then)();
    } rows[] = {
        {G::Format, btnRptFmtD, mnuRptD, Format(true, false), &MainWindow::UpdateLimitControls},
        {G::Format, btnRptFmtB, mnuRptB, Format(false, false), &MainWindow::UpdateLimitControls},
        {G::Format, btnRptFmtPhoD, mnuRptPhoD, Format(true, true),
         &MainWindow::UpdateLimitControls},
        {G::Format, btnRptFmtPhoB, mnuRptPhoB, Format(false, true),
         &MainWindow::UpdateLimitControls},
        {G::Units, btnEngU, mnuEngU, Value(&O::EnglishUnits, true), &MainWindow::ShowUnits},
        {G::Units, btnMetU, mnuMetU, Value(&O::EnglishUnits, false), &MainWindow::ShowUnits},
        {G::Mode, btnDblStb, mnuDblStb, Value(&O::AnalysisMode, AnalysisMode::FieldShotsOnly),
         &MainWindow::ModeChosen},
        {G::Mode, btnIncCtl, mnuIncCtl, Value(&O::AnalysisMode, AnalysisMode::FieldVsControl),
         &MainWindow::ModeChosen},
        {G::Conversion, btnConvert, mnuConvert,
         Value(&O::ConversionPolicy, ConversionPolicy::Always), nullptr},
        {G::Conversion, btnConfirm, mnuConfirm,
         Value(&O::ConversionPolicy, ConversionPolicy::Confirm), nullptr},
        {G::Conversion, btnIgnore, mnuIgnore, Value(&O::ConversionPolicy, ConversionPolicy::Never),
         nullptr},
    };
    std::vector<RadioChoice> choices;
    for (const auto& r : rows)
        choices.push_back({r.group, r.button, r.item, r.value.first, r.value.second, r.then});
    return choices;
}

std::vector<MainWindow::DecimalBox> MainWindow::DecimalBoxes() {
    return {
        {txtHDec, 1, 4, &SessionOptions::HDecimal, true},
        {txtVDec, 1, 4, &SessionOptions::VDecimal, true},
        {txtExpDec, 0, 9, &SessionOptions::XDecimal, false},
    };
}

void MainWindow::SyncRadioMarks() {
    for (const RadioChoice& choice : RadioChoices())
        choice.item->setChecked(choice.button->isChecked());
}

void MainWindow::SelectStored(ChoiceGroup group, const SessionOptions& options) {
    for (const RadioChoice& choice : RadioChoices())
        if (choice.group == group && choice.held(options)) choice.button->setChecked(true);
}

void MainWindow::ShowStoredUnits() {
    SelectStored(ChoiceGroup::Units, session_.Options);
}

void MainWindow::ShowStoredConversionPolicy() {
    SelectStored(ChoiceGroup::Conversion, session_.Options);
}

void MainWindow::ConnectOptions() {
    SessionOptions& o = session_.Options;
    std::map<ChoiceGroup, QButtonGroup*> groups;
    // The menu items of one choice show as radio items, one of them marked.
    std::map<ChoiceGroup, QActionGroup*> itemGroups;
    for (const RadioChoice& choice : RadioChoices()) {
        QButtonGroup*& group = groups[choice.group];
        if (!group) group = new QButtonGroup(this);
        group->addButton(choice.button);
        QActionGroup*& items = itemGroups[choice.group];
        if (!items) items = new QActionGroup(this);
        items->addAction(choice.item);
        connect(choice.button, &QRadioButton::toggled, this, [this, &o, choice](bool on) {
            if (!on) return;
            SyncRadioMarks();
            choice.store(o);
            if (choice.then) (this->*choice.then)();
        });
    }

    for (const FlagBox& f : FlagBoxes()) {
        connect(f.box, &QCheckBox::toggled, this, [this, &o, f](bool on) {
            o.*f.flag = on;
            if (f.then) (this->*f.then)();
        });
    }
    connect(chkCtlFile, &QCheckBox::toggled, this, [this](bool on) {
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
    SelectUnits(session_, english);
    if (!(english ? btnEngU : btnMetU)->isChecked())
        (english ? btnEngU : btnMetU)->setChecked(true);
    FrameConv->setTitle(english ? "If an input file contains elevations below 500 :"
                                : "If an input file contains elevations above 500 :");
    btnConvert->setText(english ? "Convert all coordinates in the file to English Units"
                                : "Convert all coordinates in the file to Metric Units");
    if (!chkModDec->isChecked()) {
        ShowDefaultDecimals(english);
    }
    SyncRadioMarks();
}

void MainWindow::ShowDefaultDecimals(bool english) {
    txtHDec->setText(QString::number(DefaultHorDecimals(english)));
    txtVDec->setText(QString::number(DefaultVerDecimals()));
}

void MainWindow::DecimalBoxChanged(const DecimalBox& decimal) {
    QLineEdit* box = decimal.box;
    const double number = LeadingNumber(ToText(box->text()));
    // Resetting the text runs this again with the clamped value.
    if (number > decimal.hi) {
        box->setText(QString::number(decimal.hi));
        return;
    }
    if (number < decimal.lo) {
        box->setText(QString::number(decimal.lo));
        return;
    }
    if (decimal.onlyModified && !chkModDec->isChecked()) return;
    session_.Options.*decimal.value =
        static_cast<uint8_t>(WholeNumberValue(ToText(box->text()), decimal.lo, decimal.hi));
}

void MainWindow::LimitBoxLeft(QLineEdit* box) {
    box->setText(
        FromText(FormatValue(ParseNumber(ToText(box->text())), session_.HorDecimalsInUse, true)));
}

void MainWindow::UpdatePointStatsVisibility() {
    const bool offered = session_.Options.Detailed && session_.Options.IncStats;
    chkIncPtSD->setVisible(offered);
    mnuIncPtSD->setVisible(offered);
}

void MainWindow::UpdateLimitControls() {
    const SessionOptions& o = session_.Options;
    if (btnCompute->isEnabled()) btnCompute->setFocus();
    UpdatePointStatsVisibility();
    const std::initializer_list<QWidget*> limitControls = {LabelH, txtHLim, LabelV, txtVLim};
    if (o.Photo) {
        chkIncLim->setChecked(true);
        chkIncLim->setEnabled(false);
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
    for (const FlagBox& f : FlagBoxes())
        if (f.restored) f.box->setChecked(o.*f.flag);
    UpdatePointStatsVisibility();
    SelectStored(ChoiceGroup::Format, o);
    SelectStored(ChoiceGroup::Units, o);
    SelectStored(ChoiceGroup::Mode, o);
    if (!loading_) chkCtlFile->setChecked(false);
    // A box already as stored has run no behaviour.
    ShowDecimals();
    ShowExportDecimals();
    txtExpDec->setText(QString::number(o.XDecimal));
    ShowControlBox();
    SyncRadioMarks();
    ShowLayoutInUse();
    ShowStoredCrs();
}

}  // namespace tandrel::ui
