// The window's states, each described once: which controls and menu items show, which take input
// and what the commands are called, from an empty session to a computed report.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "model/session.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"

namespace tandrel::ui {

namespace {

constexpr const char* kComputeTip = "Do the multi-shot computation as specified.";
constexpr const char* kReportTip = "Open the previously-computed report dialog.";

void SetShown(QObject* control, bool shown) {
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setVisible(shown);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setVisible(shown);
}

void SetEnabled(QObject* control, bool enabled) {
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(control))
        action->setEnabled(enabled);
}

void SetCaption(QObject* control, const char* text, const char* tip) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    auto* action = qobject_cast<QAction*>(control);
    if (text && button) button->setText(text);
    if (text && action) action->setText(text);
    if (tip && button) button->setToolTip(tip);
    if (tip && action) action->setToolTip(tip);
}

}  // namespace

// Once files are loaded the units, the analysis mode and the sort order are fixed, and sentences
// take the place of their controls. The report's options are fixed only while it is being composed:
// the shots never move, so a report can be computed again with other options at any time.
std::vector<MainWindow::StateLook> MainWindow::StateLooks() {
    using enum When;
    constexpr std::array<When, kStates> kept = {Keep, Keep, Keep, Keep};
    // Columns: Empty, Loaded, Computing, Computed.
    return {
        {"mnuFilCmp", kept, {No, Yes, Keep, Yes}},
        {"mnuFilPts", kept, {No, No, Keep, Yes}},
        {"mnuFilSav", kept, {No, No, FieldMode, Keep}},
        {"btnExport", kept, {No, No, FieldMode, Keep}},
        {"btnCompute", kept, {No, Yes, Keep, Keep}},
        // Computing swaps these two in its own way (ApplyState).
        {"FrameConv", {Yes, Yes, Keep, Keep}, {Yes, Yes, FieldMode, Keep}},
        {"FrameExp", {No, No, Keep, Keep}, kept},
        {"FrameRpt", kept, {Yes, Yes, No, Yes}},
        {"btnIncCtl", {Yes, Keep, No, Keep}, kept},
        {"btnDblStb", {Yes, Keep, No, Keep}, kept},
        {"chkDoSort", {Yes, No, No, Keep}, kept},
        {"frameAnalysis", {Yes, No, Keep, Keep}, kept},
        {"lblSorted", {No, Yes, Yes, Keep}, kept},
        {"lblUseStub", {No, FieldMode, Keep, Keep}, kept},
        {"lblUseCtrl", {No, ControlMode, Keep, Keep}, kept},
        {"mnuDoSort", kept, {Yes, No, No, Keep}},
        {"mnuDblStb", kept, {Yes, No, Keep, Keep}},
        {"mnuIncCtl", kept, {Yes, No, Keep, Keep}},
        {"mnuExcBadZ", kept, {Yes, Yes, Limits, Keep}},
        {"chkExcBadZ", kept, {Yes, Yes, Limits, Keep}},
        {"mnuOptions", kept, {Yes, Yes, No, Yes}},
        {"mnuReport", kept, {Yes, Yes, No, Yes}},
        {"btnAdd", kept, {Yes, Keep, Keep, Keep}},
        {"mnuFileAdd", kept, {Yes, Keep, Keep, Keep}},
        {"cboCrs", kept, {Yes, No, No, No}},
        {"cboSourceCrs", kept, {Yes, No, No, No}},
        {"cboHeightUnit", kept, {Yes, No, No, No}},
        {"btnEngU", {Yes, No, Keep, Keep}, kept},
        {"btnMetU", {Yes, No, Keep, Keep}, kept},
        {"mnuEngU", kept, {Yes, No, Keep, Keep}},
        {"mnuMetU", kept, {Yes, No, Keep, Keep}},
        {"lblEng", {No, English, Keep, Keep}, kept},
        {"lblMet", {No, Metric, Keep, Keep}, kept},
    };
}

std::vector<MainWindow::StateCaption> MainWindow::StateCaptions() {
    // Columns: Empty, Loaded, Computing, Computed.
    return {
        {"btnAdd", {"&Load", "&Add", nullptr, nullptr}, {}},
        {"mnuFileAdd", {"&Load A Field File…", "&Add A Field File…", nullptr, nullptr}, {}},
        {"mnuCtlFileAdd", {"Load A &Control File…", "Add A &Control File…", nullptr, nullptr}, {}},
        {"btnCompute",
         {"Co&mpute", "Co&mpute", nullptr, "Re&port"},
         {kComputeTip, kComputeTip, nullptr, kReportTip}},
    };
}

bool MainWindow::Holds(When when) const {
    const SessionOptions& o = session_.Options;
    switch (when) {
        case When::Yes:
            return true;
        case When::English:
            return o.EnglishUnits;
        case When::Metric:
            return !o.EnglishUnits;
        case When::FieldMode:
            return o.AnalysisMode == AnalysisMode::FieldShotsOnly;
        case When::ControlMode:
            return o.AnalysisMode == AnalysisMode::FieldVsControl;
        case When::Limits:
            return o.IncLimit;
        case When::No:
        case When::Keep:
            break;
    }
    return false;
}

void MainWindow::ApplyState(WindowState state) {
    state_ = state;
    const auto column = static_cast<size_t>(state);
    for (const StateLook& look : StateLooks()) {
        QObject* control = findChild<QObject*>(look.control);
        if (look.shown[column] != When::Keep) SetShown(control, Holds(look.shown[column]));
        if (look.enabled[column] != When::Keep) SetEnabled(control, Holds(look.enabled[column]));
    }
    for (const StateCaption& caption : StateCaptions())
        SetCaption(findChild<QObject*>(caption.control), caption.text[column], caption.tip[column]);
    // The sentence stands for the sort box wherever it shows.
    if (!panel_->lblSorted->isHidden()) panel_->lblSorted->setText(SortSentence());
    if (state == WindowState::Computing) {
        // Field mode offers the export options in the conversion options' place. Control mode
        // exports nothing: the conversion options come back if Save All Settings had shown them.
        if (Holds(When::FieldMode))
            ShowExportOptions(true);
        else if (exportOptionsShown_)
            ShowExportOptions(false);
    }
}

void MainWindow::ShowExportOptions(bool shown) {
    panel_->FrameConv->setVisible(!shown);
    panel_->FrameExp->setVisible(shown);
}

}  // namespace tandrel::ui
