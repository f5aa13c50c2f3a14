// The option controls and their menu items: the control is the master; its change behaviour sets
// the stored option and the check mark. Qt signals a check box or option button only when its state
// really changes, so no behaviour runs twice and no loop arises between a box and its menu item.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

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
    };
}

void MainWindow::SyncRadioMarks() {
    const std::pair<QAction*, QRadioButton*> pairs[] = {
        {mnuDblStb, btnDblStb},      {mnuIncCtl, btnIncCtl},      {mnuEngU, btnEngU},
        {mnuMetU, btnMetU},          {mnuConvert, btnConvert},    {mnuConfirm, btnConfirm},
        {mnuIgnore, btnIgnore},      {mnuRptD, btnRptFmtD},       {mnuRptB, btnRptFmtB},
        {mnuRptPhoD, btnRptFmtPhoD}, {mnuRptPhoB, btnRptFmtPhoB},
    };
    for (const auto& [action, button] : pairs) action->setChecked(button->isChecked());
}

void MainWindow::ConnectOptions() {
    SessionOptions& o = session_.Options;
    auto group = [this](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : buttons) g->addButton(b);
    };
    group({btnDblStb, btnIncCtl});
    group({btnEngU, btnMetU});
    group({btnConvert, btnConfirm, btnIgnore});
    group({btnRptFmtD, btnRptFmtB, btnRptFmtPhoD, btnRptFmtPhoB});

    auto onSelect = [this](QRadioButton* button, auto behaviour) {
        connect(button, &QRadioButton::toggled, this, [this, behaviour](bool on) {
            if (!on) return;
            SyncRadioMarks();
            behaviour();
        });
    };
    onSelect(btnDblStb, [this, &o] {
        o.AnalysisMode = AnalysisMode::FieldShotsOnly;
        chkCtlFile->setChecked(false);
        chkCtlFile->hide();
        mnuCtlFileAdd->setVisible(false);
    });
    onSelect(btnIncCtl, [this, &o] {
        o.AnalysisMode = AnalysisMode::FieldVsControl;
        chkCtlFile->show();
        mnuCtlFileAdd->setVisible(true);
    });
    onSelect(btnEngU, [this] { SelectUnitsButton(true); });
    onSelect(btnMetU, [this] { SelectUnitsButton(false); });
    onSelect(btnConfirm, [&o] { o.ConversionPolicy = ConversionPolicy::Confirm; });
    onSelect(btnConvert, [&o] { o.ConversionPolicy = ConversionPolicy::Always; });
    onSelect(btnIgnore, [&o] { o.ConversionPolicy = ConversionPolicy::Never; });
    auto format = [this, &o](bool detailed, bool photo) {
        return [this, &o, detailed, photo] {
            o.Detailed = detailed;
            o.Photo = photo;
            UpdateLimitControls();
        };
    };
    onSelect(btnRptFmtD, format(true, false));
    onSelect(btnRptFmtB, format(false, false));
    onSelect(btnRptFmtPhoD, format(true, true));
    onSelect(btnRptFmtPhoB, format(false, true));

    for (const FlagBox& f : FlagBoxes()) {
        connect(f.box, &QCheckBox::toggled, this, [this, &o, f](bool on) {
            o.*f.flag = on;
            if (f.then) (this->*f.then)();
        });
    }
    connect(chkIncLim, &QCheckBox::toggled, this, [this, &o](bool on) {
        o.IncLimit = on;
        UpdateLimitControls();
    });
    connect(chkModDecX, &QCheckBox::toggled, this, [this, &o](bool on) {
        o.ExpDecPl = on;
        lblExpDec->setVisible(on);
        txtExpDec->setVisible(on);
    });
    connect(chkModDec, &QCheckBox::toggled, this, [this, &o](bool on) {
        if (on) {
            txtHDec->setEnabled(true);
            txtVDec->setEnabled(true);
            txtHDec->setText(QString::number(o.HDecimal));
            txtVDec->setText(QString::number(o.VDecimal));
            o.ModifyDP = true;
        } else {
            ShowDefaultDecimals(o.EnglishUnits);
            txtHDec->setEnabled(false);
            txtVDec->setEnabled(false);
            o.ModifyDP = false;
        }
    });
    connect(chkCtlFile, &QCheckBox::toggled, this, [this](bool on) {
        if (!loading_) session_.Loading.ControlFileMode = on;
    });

    connect(txtHDec, &QLineEdit::textChanged, this, [this] { DecimalBoxChanged(txtHDec, 1, 4); });
    connect(txtVDec, &QLineEdit::textChanged, this, [this] { DecimalBoxChanged(txtVDec, 1, 4); });
    connect(txtExpDec, &QLineEdit::textChanged, this,
            [this] { DecimalBoxChanged(txtExpDec, 0, 9); });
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

void MainWindow::DecimalBoxChanged(QLineEdit* box, int lo, int hi) {
    const double number = LeadingNumber(ToText(box->text()));
    // Resetting the text runs this again with the clamped value.
    if (number > hi) {
        box->setText(QString::number(hi));
        return;
    }
    if (number < lo) {
        box->setText(QString::number(lo));
        return;
    }
    const auto value = static_cast<uint8_t>(WholeNumberValue(ToText(box->text()), lo, hi));
    SessionOptions& o = session_.Options;
    if (box == txtExpDec)
        o.XDecimal = value;
    else if (chkModDec->isChecked())
        (box == txtHDec ? o.HDecimal : o.VDecimal) = value;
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
        txtHLim->setText(FromText(FormatValue(o.HorLimit, kFreeFormat, true)));
        txtVLim->setText(FromText(FormatValue(o.VerLimit, kFreeFormat, true)));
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
    for (const FlagBox& f : FlagBoxes()) f.box->setChecked(o.*f.flag);
    UpdatePointStatsVisibility();
    QRadioButton* format = o.Detailed ? (o.Photo ? btnRptFmtPhoD : btnRptFmtD)
                                      : (o.Photo ? btnRptFmtPhoB : btnRptFmtB);
    format->setChecked(true);
    (o.EnglishUnits ? btnEngU : btnMetU)->setChecked(true);
    (o.AnalysisMode == AnalysisMode::FieldShotsOnly ? btnDblStb : btnIncCtl)->setChecked(true);
    if (!loading_) chkCtlFile->setChecked(false);
    chkModDec->setChecked(o.ModifyDP);
    if (o.ModifyDP) {
        txtHDec->setText(QString::number(o.HDecimal));
        txtVDec->setText(QString::number(o.VDecimal));
    } else {
        ShowDefaultDecimals(o.EnglishUnits);
        txtHDec->setEnabled(false);
        txtVDec->setEnabled(false);
    }
    chkModDecX->setChecked(o.ExpDecPl);
    lblExpDec->setVisible(o.ExpDecPl);
    txtExpDec->setVisible(o.ExpDecPl);
    txtExpDec->setText(QString::number(o.XDecimal));
    // The control box is shown in control mode only, with its menu item.
    const bool control = o.AnalysisMode == AnalysisMode::FieldVsControl;
    chkCtlFile->setVisible(control);
    mnuCtlFileAdd->setVisible(control);
    SyncRadioMarks();
    ShowLayoutInUse();
}

}  // namespace tandrel::ui
