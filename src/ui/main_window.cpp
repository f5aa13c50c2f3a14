#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <filesystem>

#include "core/numbers.h"
#include "core/output_clash.h"
#include "core/prompts.h"
#include "core/text.h"
#include "export/export_points.h"
#include "formats/format_table.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "report/computation.h"
#include "settings/settings_file.h"
#include "ui/about_box.h"
#include "ui/exclusion_undo.h"
#include "ui/file_choosers.h"
#include "ui/header_dialog.h"
#include "ui/loaded_files_view.h"
#include "ui/points_window.h"
#include "ui/qt_text.h"
#include "ui/report_window.h"
#include "ui/window_places.h"

namespace tandrel::ui {

namespace {

QStringList LocalFiles(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

template <typename W>
W* Named(W* widget, const char* name, const char* tip = nullptr) {
    widget->setObjectName(name);
    if (tip) widget->setToolTip(tip);
    return widget;
}

QHBoxLayout* Row(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    return row;
}

// Shows progress while a long load or Compute runs, and keeps the window painting meanwhile. The
// dialog appears only when the work takes more than a moment. The engine's questions go through it:
// a progress dialog is window-modal, so one that showed itself over a question would take the
// question's input away and the program would wait forever. The dialog is gone while a question is
// open and comes back with the next step of the work.
class BusyProgress : public Prompts {
  public:
    BusyProgress(Session& session, Prompts& prompts, QWidget* parent, const QString& label)
        : session_(session), prompts_(prompts) {
        session_.Progress = [this, parent, label](double done) {
            if (!dialog_) {
                dialog_ = new QProgressDialog(label, QString(), 0, 1000, parent);
                dialog_->setObjectName("progress");
                dialog_->setWindowTitle(" Tandrel");
                dialog_->setWindowModality(Qt::WindowModal);
                dialog_->setMinimumDuration(400);
                dialog_->setCancelButton(nullptr);
            }
            dialog_->setValue(static_cast<int>(done * 1000));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }
    ~BusyProgress() override {
        session_.Progress = nullptr;
        delete dialog_;
    }
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    Answer Ask(Question question, const std::string& text) override {
        Dismiss();
        return prompts_.Ask(question, text);
    }
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
        Dismiss();
        prompts_.ShowMessage(title, text, icon);
    }
    std::optional<std::string> ChoosePrefixes(const std::string& path,
                                              const std::vector<std::string>& found) override {
        Dismiss();
        return prompts_.ChoosePrefixes(path, found);
    }

  private:
    // Deleting the dialog also stops its own timer, which would show it after the delay.
    void Dismiss() {
        delete dialog_;
        dialog_ = nullptr;
    }

    Session& session_;
    Prompts& prompts_;
    QProgressDialog* dialog_ = nullptr;
};

// The window's own place and the files it has seen are the desktop's business, kept with the
// platform's preferences and never in the program's settings file.
constexpr const char* kGeometryKey = "window/geometry";
constexpr const char* kRecentKey = "files/recent";
constexpr const char* kLastFolderKey = "files/lastFolder";
constexpr int kRecentCount = 8;

constexpr const char* kDecimalsTip =
    "Set the number of decimal places for the report and exported files.  1 to 4.";
constexpr const char* kLimitsTip = "Check mean variations against specified limits.";

}  // namespace

MainWindow::MainWindow(Session& session, Prompts& prompts, FileChoosers& choosers,
                       PrintTarget& printer, QStringList projections, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompts_(prompts),
      choosers_(choosers),
      printer_(printer),
      projections_(std::move(projections)) {
    setObjectName("frmTandrel");
    setWindowTitle(" Tandrel");
    undo_ = new QUndoStack(this);
    BuildControls();
    BuildMenus();
    ConnectOptions();
    lblLayout = Named(new QLabel, "lblLayout", "The point file layout in use (File menu).");
    statusBar()->addPermanentWidget(lblLayout);
    ShowLayoutInUse();
    loadedView_ = new LoadedFilesView;
    dockLoaded_ = new QDockWidget("Loaded Files", this);
    dockLoaded_->setObjectName("dockLoadedFiles");
    dockLoaded_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dockLoaded_->setWidget(loadedView_);
    addDockWidget(Qt::BottomDockWidgetArea, dockLoaded_);
    dockLoaded_->hide();
    UpdateLimitControls();  // the limits section as the stored options have it
    ClearAll();
    SetUpKeyboard();
    FitToScreen();
    setAcceptDrops(true);
}

void MainWindow::SetUpKeyboard() {
    mnuFileAdd->setShortcut(QKeySequence::Open);
    mnuFilCmp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuSaveAll->setShortcut(QKeySequence::Save);
    mnuFilExit->setShortcut(QKeySequence::Quit);
    // F10 opens the first menu, as on other desktops.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        for (QAction* menu : menuBar()->actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                menuBar()->setActiveAction(menu);
                return;
            }
        }
    });
    // Alt+letter is a command; a text box must never take it as typing (see eventFilter).
    qApp->installEventFilter(this);
}

void MainWindow::FitToScreen() {
    const QWidget* controls = findChild<QWidget*>("controls");
    QSize wanted = controls->sizeHint();
    wanted += QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
                    menuBar()->sizeHint().height() + statusBar()->sizeHint().height() + 8);
    resize(FittingSize(*this, wanted));
}

void MainWindow::UpdateStatus() {
    int32_t shots = 0;
    const int32_t points = session_.Store.PointCount();
    for (int32_t i = 1; i <= points; ++i) shots += session_.Store[i].ShotCount;
    const int32_t files = session_.Files.FileCount;
    statusCounts_->setText(QString("%1 file%2, %3 point%4, %5 shot%6")
                               .arg(files)
                               .arg(files == 1 ? "" : "s")
                               .arg(points)
                               .arg(points == 1 ? "" : "s")
                               .arg(shots)
                               .arg(shots == 1 ? "" : "s"));
}

void MainWindow::BuildControls() {
    // The controls scroll when the screen is too small for them (a small screen, a large scale),
    // and what they show or hide never changes the window's size.
    auto* scroll = new QScrollArea;
    scroll->setObjectName("controlsScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Only the controls take focus: a focusable scroll area is a Tab stop that shows nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* central = new QWidget;
    central->setObjectName("controls");
    auto* column = new QVBoxLayout(central);
    scroll->setWidget(central);
    setCentralWidget(scroll);

    // 1: analysis mode, or the sentence that replaces it once files are loaded.
    // No title: a blank one is an empty strip across the top of the window.
    frameAnalysis = Named(new QGroupBox, "frameAnalysis");
    lblAnalyze = Named(new QLabel("Calculate:"), "lblAnalyze");
    btnDblStb =
        Named(new QRadioButton("Field Shots Only"), "btnDblStb",
              "The statistical analysis will reflect variations from the mean for each point.");
    btnIncCtl =
        Named(new QRadioButton("Field Shots Vs. Control Points"), "btnIncCtl",
              "The statistical analysis will reflect variations from control for each point.");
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
    btnEngU = Named(new QRadioButton("English  or"), "btnEngU");
    btnMetU = Named(new QRadioButton("Metric Units"), "btnMetU");
    lblEng = Named(new QLabel("English Units."), "lblEng");
    lblMet = Named(new QLabel("Metric Units."), "lblMet");
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, btnEngU, btnMetU, lblEng, lblMet})
        units->addWidget(w);
    units->addStretch();

    // The grid (CRS) the shots are kept in; its units are the units above.
    BuildCrsRow(column);

    // 3: sort order.
    chkDoSort = Named(new QCheckBox("Sort All Reports and Exported Files by Point Number"),
                      "chkDoSort", "If unchecked, arrange points in the order first read.");
    lblSorted = Named(new QLabel, "lblSorted");
    column->addWidget(chkDoSort);
    column->addWidget(lblSorted);

    // 4: unit conversion, or the export options after a computation.
    FrameConv =
        Named(new QGroupBox(" If an input file contains elevations below 500 : "), "FrameConv",
              "Set the default handling of possible coordinate unit discrepancies.");
    btnConvert = Named(new QRadioButton("Convert all coordinates in the file to English Units"),
                       "btnConvert");
    btnConfirm = Named(new QRadioButton("Ask before converting coordinates"), "btnConfirm");
    btnIgnore = Named(new QRadioButton("Never convert coordinates"), "btnIgnore");
    auto* conv = new QVBoxLayout(FrameConv);
    for (QRadioButton* b : {btnConvert, btnConfirm, btnIgnore}) conv->addWidget(b);
    FrameExp = Named(new QGroupBox(" File Export Options "), "FrameExp");
    chkModDecX = Named(new QCheckBox("Set Fixed Decimal Places For Exported Coordinates"),
                       "chkModDecX", kDecimalsTip);
    lblExpDec = Named(new QLabel("="), "lblExpDec");
    txtExpDec = Named(new QLineEdit, "txtExpDec");
    txtExpDec->setMaximumWidth(40);
    chkExcStubZ =
        Named(new QCheckBox("Exclude Single-Stub Elevations From Exported Files"), "chkExcStubZ",
              "If checked, elevations of single-stub points will not be exported.");
    chkExcBadZ = Named(
        new QCheckBox("Exclude Meaned Elevations With Splits Over Vertical Limit"), "chkExcBadZ",
        "If checked, elevations that exceed the vertical limit will not be exported.");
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
    keep.setRetainSizeWhenHidden(true);
    chkCtlFile->setSizePolicy(keep);
    QHBoxLayout* files = Row(column);
    loadedFiles =
        Named(new QComboBox, "loadedFiles", "Drag files here to add them to the session.");
    loadedFiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    loadedFiles->setMinimumContentsLength(40);
    btnAdd = Named(new QPushButton("&Load"), "btnAdd",
                   "Load or Add files to the session via Windows dialog.");
    files->addWidget(loadedFiles, 1);
    files->addWidget(btnAdd);

    // 7: report format.
    FrameRpt = Named(new QGroupBox(" Report Format "), "FrameRpt",
                     "Set up the report to be generated by the Tandrel computation.");
    chkModDec = Named(new QCheckBox("Modify Default Decimal Places:"), "chkModDec", kDecimalsTip);
    Label4 = Named(new QLabel("Horizontal"), "Label4");
    txtHDec = Named(new QLineEdit, "txtHDec");
    Label3 = Named(new QLabel("Vertical"), "Label3");
    txtVDec = Named(new QLineEdit, "txtVDec");
    btnRptFmtD = Named(new QRadioButton("Detailed Standard Report"), "btnRptFmtD",
                       "Show all coordinates and closures.");
    btnRptFmtPhoD = Named(new QRadioButton("Detailed Photo Report"), "btnRptFmtPhoD",
                          "Show all coordinates and closures.");
    btnRptFmtB = Named(new QRadioButton("Brief Standard Report"), "btnRptFmtB",
                       "Show closure information only.");
    btnRptFmtPhoB = Named(new QRadioButton("Brief Photo Report"), "btnRptFmtPhoB",
                          "Show closure information only.");
    chkIncSD = Named(new QCheckBox("Include Overall Statistical Analysis"), "chkIncSD",
                     "Show statistical analysis for all points in this session.");
    chkIncPtSD = Named(new QCheckBox("And Point Statistics"), "chkIncPtSD",
                       "Show a statistical analysis for each point.");
    chkRptMax = Named(new QCheckBox("Report Maximum Splits and Use Max Split For Limits Checks"),
                      "chkRptMax", kLimitsTip);
    chkIncLim = Named(new QCheckBox("Include Limits Check"), "chkIncLim", kLimitsTip);
    LabelH = Named(new QLabel("Horizontal"), "LabelH");
    txtHLim = Named(new QLineEdit, "txtHLim");
    LabelV = Named(new QLabel("Vertical"), "LabelV");
    txtVLim = Named(new QLineEdit, "txtVLim");
    for (QLineEdit* box : {txtHDec, txtVDec}) box->setMaximumWidth(40);
    for (QLineEdit* box : {txtHLim, txtVLim}) box->setMaximumWidth(80);
    btnHeader = Named(new QPushButton("Edit &Header Info"), "btnHeader",
                      "Add user-supplied information to the report header.");
    btnSaveAll =
        Named(new QPushButton("&Save All Settings"), "btnSaveAll",
              "Save the current program options, report settings, and header info as defaults.");
    auto* rpt = new QGridLayout(FrameRpt);
    auto* decimals = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{chkModDec, Label4, txtHDec, Label3, txtVDec})
        decimals->addWidget(w);
    decimals->addStretch();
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
    rptButtons->addWidget(btnHeader);
    rptButtons->addWidget(btnSaveAll);
    rpt->addLayout(rptButtons, 6, 0, 1, 2);
    column->addWidget(FrameRpt);

    // 8, 9: report file.
    lblReportFile = Named(new QLabel("Automatically Write Or Append the Report To This File :"),
                          "lblReportFile");
    column->addWidget(lblReportFile);
    QHBoxLayout* reportFile = Row(column);
    rFileName = Named(new QLineEdit, "rFileName",
                      "Tandrel can also write its report to a file from the output dialog.");
    btnGetRName =
        Named(new QPushButton("Selec&t"), "btnGetRName", "Select the automatic report filename.");
    reportFile->addWidget(rFileName, 1);
    reportFile->addWidget(btnGetRName);

    // 10: commands.
    QHBoxLayout* commands = Row(column);
    btnClr = Named(new QPushButton("&Clear All"), "btnClr",
                   "Clear all loaded files and reset all calculations.");
    btnExport = Named(new QPushButton("E&xport"), "btnExport",
                      "Write mean coordinates to a file in one of several formats.");
    btnCompute = Named(new QPushButton, "btnCompute");  // its caption and tip: ApplyState
    btnExit = Named(new QPushButton("Ex&it"), "btnExit",
                    "End the program and lose any unsaved information.");
    for (QPushButton* b : {btnClr, btnExport, btnCompute, btnExit}) commands->addWidget(b);
    column->addStretch();

    statusCounts_ = Named(new QLabel, "lblStatusCounts");
    statusBar()->addPermanentWidget(statusCounts_);

    // Widgets that take no drops of their own pass them to the window; these take them here.
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, loadedFiles, chkCtlFile})
        w->setAcceptDrops(true);
    for (QLineEdit* box : {txtHDec, txtVDec, txtExpDec, txtHLim, txtVLim})
        box->installEventFilter(this);

    connect(btnAdd, &QPushButton::clicked, this, &MainWindow::LoadOrAdd);
    connect(btnCompute, &QPushButton::clicked, this, &MainWindow::Compute);
    connect(btnClr, &QPushButton::clicked, this, &MainWindow::ClearAllAsked);
    connect(btnExit, &QPushButton::clicked, qApp, &QApplication::quit);
    connect(btnHeader, &QPushButton::clicked, this, &MainWindow::ShowHeaderDialog);
    connect(btnSaveAll, &QPushButton::clicked, this, &MainWindow::SaveAllSettingsButton);
    connect(btnGetRName, &QPushButton::clicked, this, &MainWindow::ChooseReportFile);
    // Under the button, as a menu button would: from the keyboard the mouse pointer may be
    // anywhere.
    connect(btnExport, &QPushButton::clicked, this,
            [this] { mnuFilSav->popup(btnExport->mapToGlobal(QPoint(0, btnExport->height()))); });
    connect(rFileName, &QLineEdit::textChanged, this, [this](const QString& text) {
        btnGetRName->setText(text.isEmpty() ? "Selec&t" : "Chan&ge");
    });
}

void MainWindow::BuildMenus() {
    auto separator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(name);
    };
    auto command = [this](QMenu* menu, const char* name, const char* caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    fileMenu = menuBar()->addMenu("&File");
    fileMenu->setObjectName("file");
    mnuFileAdd = command(fileMenu, "mnuFileAdd", "&Load A Field File", [this] { btnAdd->click(); });
    mnuCtlFileAdd = command(fileMenu, "mnuCtlFileAdd", "Load A &Control File", [this] {
        chkCtlFile->setChecked(true);
        btnAdd->click();
    });
    mnuRecent = fileMenu->addMenu("&Recent Files");
    mnuRecent->setObjectName("mnuRecent");
    mnuRecent->setEnabled(false);
    mnuFilLayout = command(fileMenu, "mnuFilLayout", "Point &File Layout…",
                           [this] { ChoosePointFileLayout(); });
    separator(fileMenu, "sep11");
    mnuFilCmp = command(fileMenu, "mnuFilCmp", "Co&mpute", [this] { btnCompute->click(); });
    mnuFilPts = command(fileMenu, "mnuFilPts", "&Points", [this] { ShowPoints(); });
    separator(fileMenu, "sep12");
    mnuFilClr = command(fileMenu, "mnuFilClr", "Clear All &Data", [this] { btnClr->click(); });
    separator(fileMenu, "sep13");
    mnuSaveAll = command(fileMenu, "mnuSaveAll", "&Save All Settings",
                         [this] { headerDialog()->SaveAll(); });
    separator(fileMenu, "sep14");
    mnuFilExit = command(fileMenu, "mnuFilExit", "E&xit", [this] { btnExit->click(); });

    BuildEditMenu();

    exportMenu = menuBar()->addMenu("&Export");
    exportMenu->setObjectName("export");
    mnuSetDecPl =
        CheckAction(exportMenu, "mnuSetDecPl", "Set Coordinate &Decimal Places", chkModDecX);
    separator(exportMenu, "sep21");
    mnuExcStubZ =
        CheckAction(exportMenu, "mnuExcStubZ", "Exclude &Single-Stub Elevations", chkExcStubZ);
    separator(exportMenu, "sep22");
    mnuExcBadZ =
        CheckAction(exportMenu, "mnuExcBadZ", "Exclude &Over-Limit Elevations", chkExcBadZ);
    separator(exportMenu, "sep23");
    mnuFilSav = exportMenu->addMenu("&Export All Computed Points As");
    mnuFilSav->setObjectName("mnuFilSav");
    for (const FormatDescription& row : Formats()) {
        for (const ExportChoice& choice : row.exportChoices) {
            const ExportFormat format = row.exportFormat;
            const char delimiter = choice.geopakDelimiter;
            // Each asks for a file name first.
            command(mnuFilSav, choice.menuName, choice.caption, [this, format, delimiter] {
                Export(format, delimiter);
            })->setText(QString(choice.caption) + "…");
        }
    }

    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    mnuDblStb = RadioAction(mnuOptions, "mnuDblStb", "Use &Field Points Only", btnDblStb);
    mnuIncCtl = RadioAction(mnuOptions, "mnuIncCtl", "Include &Control Points", btnIncCtl);
    separator(mnuOptions, "sep30");
    mnuEngU = RadioAction(mnuOptions, "mnuEngU", "Use &English Units", btnEngU);
    mnuMetU = RadioAction(mnuOptions, "mnuMetU", "Use &Metric Units", btnMetU);
    separator(mnuOptions, "sep31");
    mnuDoSort = CheckAction(mnuOptions, "mnuDoSort", "&Sort by Point Number", chkDoSort);
    separator(mnuOptions, "sep32");
    mnuConvert = RadioAction(mnuOptions, "mnuConvert", "&Always Convert Units", btnConvert);
    mnuConfirm = RadioAction(mnuOptions, "mnuConfirm", "As&k Before Converting", btnConfirm);
    mnuIgnore = RadioAction(mnuOptions, "mnuIgnore", "&Never Convert Units", btnIgnore);

    mnuReport = menuBar()->addMenu("&Report");
    mnuReport->setObjectName("mnuReport");
    mnuRptD = RadioAction(mnuReport, "mnuRptD", "Set &Detailed Standard Format", btnRptFmtD);
    mnuRptB = RadioAction(mnuReport, "mnuRptB", "Set &Brief Standard Format", btnRptFmtB);
    mnuRptPhoD = RadioAction(mnuReport, "mnuRptPhoD", "Set Detailed &Photo Format", btnRptFmtPhoD);
    mnuRptPhoB = RadioAction(mnuReport, "mnuRptPhoB", "Set Brief P&hoto Format", btnRptFmtPhoB);
    separator(mnuReport, "sep41");
    mnuRptMax = CheckAction(mnuReport, "mnuRptMax", "Report &Maximum Splits", chkRptMax);
    separator(mnuReport, "sep42");
    mnuIncSD = CheckAction(mnuReport, "mnuIncSD", "Include &Statistical Analysis", chkIncSD);
    mnuIncPtSD = CheckAction(mnuReport, "mnuIncPtSD", "Include Point S&tatistics", chkIncPtSD);
    separator(mnuReport, "sep43");
    mnuIncLC = CheckAction(mnuReport, "mnuIncLC", "Include &Limits Check", chkIncLim);
    separator(mnuReport, "sep44");
    mnuHeaderInfo = command(mnuReport, "mnuHeaderInfo", "Edit H&eader Information…",
                            [this] { btnHeader->click(); });
    mnuRptFil = command(mnuReport, "mnuRptFil", "Select &Report File Name…",
                        [this] { btnGetRName->click(); });
    mnuRptNone =
        command(mnuReport, "mnuRptNone", "&Clear Report File Name", [this] { rFileName->clear(); });
    separator(mnuReport, "sep51");

    mnuHlpAbout = menuBar()->addAction("Abo&ut Tandrel…");
    mnuHlpAbout->setObjectName("mnuHlpAbout");
    connect(mnuHlpAbout, &QAction::triggered, this, [this] {
        auto* about = new AboutBox(aboutTexts_, this);
        about->setModal(true);
        about->show();
    });
}

// --- Commands -----------------------------------------------------------------------------

void MainWindow::ClearAllAsked() {
    const auto& left = session_.Exclusions;
    if (!left.empty()) {
        const auto reasons = std::count_if(
            left.begin(), left.end(), [](const ShotExclusion& e) { return !e.Reason.empty(); });
        std::string text = std::to_string(left.size()) +
                           (left.size() == 1 ? " shot is" : " shots are") +
                           " left out of the computation";
        if (reasons > 0) text += ", " + std::to_string(reasons) + " with a reason";
        text += ".\r\nClear All forgets them with the loaded files.\r\n\r\nClear all the same?";
        if (prompts_.Ask(Question::ClearExclusions, text) != Answer::Yes) return;
    }
    ClearAll();
}

void MainWindow::ClearAll() {
    undo_->clear();
    loadedFiles->clear();
    tandrel::ClearAll(session_);
    ShowLoadedFiles();
    ApplyState(WindowState::Empty);
    rFileName->clear();
    lblCount->setText("No Files in Memory");
    UpdateStatus();
}

void MainWindow::LoadOrAdd() {
    // The entry shown, without its list prefix, is proposed and is not loaded a second time.
    QString proposed = loadedFiles->currentText();
    if (proposed.indexOf('-') == 1) proposed = proposed.mid(2);
    // The Control box as it stood when the command began: returning from the dialog activates
    // the window, which unchecks the box.
    const bool control = chkCtlFile->isChecked();
    // With nothing to propose the dialog opens where the user last took a file from.
    const QString initial =
        proposed.isEmpty() && prefs_ ? prefs_->value(kLastFolderKey).toString() : proposed;
    const auto chosen = choosers_.OpenFiles(
        this, QString(btnAdd->text()).remove('&') + " An Input File Into This Tandrel Session",
        initial);
    if (!chosen) return;
    BeginLoads();
    for (const QString& path : *chosen)
        if (path != proposed) LoadOne({ToPath(path)}, control);
    EndLoads();
}

void MainWindow::LoadFiles(const QStringList& paths, bool asControl) {
    BeginLoads();
    for (const QString& path : paths) {
        if (asControl) chkCtlFile->setChecked(true);
        LoadOne({ToPath(path)}, chkCtlFile->isChecked());
    }
    EndLoads();
}

void MainWindow::LoadFromCommandLine(const std::string& path, bool first) {
    // The list shows full paths, as the open dialog gives them.
    std::error_code error;
    const auto full =
        path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, error);
    LoadOne({error ? path : full.lexically_normal().string(), true, first},
            chkCtlFile->isChecked());
}

void MainWindow::LoadOne(const LoadRequest& request, bool control) {
    const std::string& path = request.path;
    session_.Loading.ControlFileMode = control;
    // The Control box holds for the whole load, even if the window is activated part-way.
    loading_ = true;
    BeginLoads();
    LoadResult result;
    {
        BusyProgress progress(session_, prompts_, this, "Loading " + FromPath(path));
        result = LoadCoordinateFile(session_, progress, request);
    }
    ApplyLoadResult(result);
    ShowLoadSummary(path, result);
    ShowLoadedFiles();
    chkCtlFile->setChecked(session_.Loading.ControlFileMode);
    loading_ = false;
    EndLoads();
    if (result.status == LoadStatus::Loaded) RememberFile(FromPath(path));
}

void MainWindow::ShowFirstLoadedFile() {
    if (loadedFiles->count() > 0) loadedFiles->setCurrentIndex(0);
}

void MainWindow::SetPreferences(QSettings* prefs) {
    prefs_ = prefs;
    if (!prefs_) return;
    RestorePlace(*this, prefs_, kGeometryKey);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::SaveWindowPlace,
            Qt::UniqueConnection);
    RebuildRecentMenu();
}

void MainWindow::SaveWindowPlace() {
    KeepPlace(*this, prefs_, kGeometryKey);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    SaveWindowPlace();
    QMainWindow::closeEvent(event);
}

void MainWindow::RememberFile(const QString& path) {
    if (!prefs_) return;
    QStringList recent = prefs_->value(kRecentKey).toStringList();
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentCount) recent.removeLast();
    prefs_->setValue(kRecentKey, recent);
    prefs_->setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    RebuildRecentMenu();
}

void MainWindow::RebuildRecentMenu() {
    mnuRecent->clear();
    const QStringList recent = prefs_ ? prefs_->value(kRecentKey).toStringList() : QStringList();
    int number = 0;
    for (const QString& path : recent) {
        ++number;
        QAction* action = mnuRecent->addAction(QString("&%1 %2").arg(number % 10).arg(path));
        connect(action, &QAction::triggered, this,
                [this, path] { LoadOne({ToPath(path)}, chkCtlFile->isChecked()); });
    }
    mnuRecent->setEnabled(!recent.isEmpty());
}

void MainWindow::ApplyLoadResult(const LoadResult& result) {
    if (result.switchedToMetric) SelectUnitsButton(false);
    // The engine has emptied the store rather than keep a file half loaded.
    if (result.status == LoadStatus::OutOfMemory) ClearAll();
    if (result.status != LoadStatus::Loaded) return;
    lblCount->setText(FromText(CountLabelText(session_)));
    UpdateStatus();
    if (result.enterLoadedState) ApplyState(WindowState::Loaded);
    loadedFiles->addItem(FromPath(session_.Files.Entries.back()));
    loadedFiles->setCurrentIndex(0);
}

QString MainWindow::SortSentence() const {
    QString s = "Reports";
    if (session_.Options.AnalysisMode == AnalysisMode::FieldShotsOnly) s += " And Exported Files";
    s += " Will";
    if (!session_.Options.SortByPN) s += " Not";
    return s + " Be Sorted By Point Number.";
}

ComputeControls MainWindow::ReadComputeControls() const {
    ComputeControls controls;
    controls.pointStatsChecked = chkIncPtSD->isChecked() && !chkIncPtSD->isHidden();
    controls.maxSplitsChecked = chkRptMax->isChecked();
    controls.limitsChecked = chkIncLim->isChecked();
    controls.horLimitText = ToText(txtHLim->text());
    controls.verLimitText = ToText(txtVLim->text());
    controls.horDecimalsText = ToText(txtHDec->text());
    controls.verDecimalsText = ToText(txtVDec->text());
    return controls;
}

void MainWindow::Compute() {
    const ComputeControls controls = ReadComputeControls();
    const std::string reportFile = Trim(ToPath(rFileName->text()));
    if (RefusesOutput("The Report File", reportFile.empty() ? session_.ReportFileName : reportFile,
                      false))
        return;

    if (!session_.ReportComputed) {
        TakeComputeOptions(session_, controls);
        ApplyState(WindowState::Computing);
        session_.ExportOptionsShown = false;
    }

    ComputationResult result;
    {
        BusyProgress progress(session_, prompts_, this, "Computing the report");
        result = RunComputation(session_, progress, ToPath(rFileName->text()));
    }
    if (result.outOfMemory) return;
    if (result.composed) {
        computedFrom_ = CurrentReportInputs();
        ApplyState(WindowState::Computed);
    }
    BusyProgress progress(session_, prompts_, this, "Preparing the report view");
    reportWindow()->SetOutOfDate(false);
    reportWindow()->ShowReport();
    if (points_ && points_->isVisible()) points_->Refresh();
}

MainWindow::ReportInputs MainWindow::CurrentReportInputs() const {
    const ComputeControls c = ReadComputeControls();
    const SessionOptions& o = session_.Options;
    ReportInputs in{};
    in.detailed = o.Detailed;
    in.photo = o.Photo;
    in.stats = o.IncStats;
    in.pointStats = c.pointStatsChecked && o.Detailed && o.IncStats;
    in.maxSplits = c.maxSplitsChecked;
    in.limits = c.limitsChecked;
    // Numbers, not texts: a box reformatted when left ("0.15" to "0.150") changes nothing.
    in.horLimit = ParseNumber(c.horLimitText);
    in.verLimit = ParseNumber(c.verLimitText);
    in.horDecimals = WholeNumberValue(c.horDecimalsText, 1, 4);
    in.verDecimals = WholeNumberValue(c.verDecimalsText, 1, 4);
    const HeaderInfo& h = session_.HeaderInfo;
    for (const std::string* text :
         {&h.THNumber, &h.SPNumber, &h.Comments, &h.HorDatum, &h.VerDatum, &h.CoordSys})
        in.header += *text + '\n';
    in.header += h.FileList ? "1" : "0";
    return in;
}

// Shots never move once loaded, so any option can change after Compute: the report then no longer
// says what the options ask for, and says so until it is computed again.
void MainWindow::CheckReportInputs() {
    if (!session_.ReportComputed || CurrentReportInputs() == computedFrom_) return;
    MarkReportOutOfDate();
}

void MainWindow::MarkReportOutOfDate() {
    session_.ReportComputed = false;
    ApplyState(WindowState::Loaded);
    if (report_) report_->SetOutOfDate(true);
    if (points_) points_->SetOutOfDate(true);
}

void MainWindow::ChooseReportFile() {
    reportFileDialogCancelled_ = false;
    const QString initial =
        rFileName->text().isEmpty() ? FromPath(session_.AutoReportFileName) : rFileName->text();
    const auto chosen = choosers_.SaveFile(this, "Save The Tandrel Report To", initial, false);
    if (!chosen || RefusesOutput("The Report File", ToPath(*chosen), false)) {
        reportFileDialogCancelled_ = true;
        return;
    }
    rFileName->setText(*chosen);
}

bool MainWindow::RefusesOutput(const char* role, const std::string& path, bool withReportFile) {
    std::vector<NamedFile> outputs = {{role, path}};
    if (withReportFile) {
        const std::string box = Trim(ToPath(rFileName->text()));
        outputs.push_back({"The Report File", box.empty() ? session_.ReportFileName : box});
    }
    std::vector<NamedFile> inputs;
    for (const std::string& loaded : session_.Files.Paths)
        inputs.push_back({"A Loaded File", loaded});
    inputs.push_back({"The Settings File", session_.SettingsFilePath});
    const std::optional<FileClash> clash = FindFileClash(outputs, inputs);
    if (!clash) return false;
    prompts_.ShowMessage(kErrorTitle,
                         clash->first.role + " And " + clash->second.role +
                             " Are The Same File:\r\n" + clash->first.path +
                             "\r\nNothing was written.",
                         MessageIcon::Critical);
    return true;
}

void MainWindow::SaveAllSettingsButton() {
    if (session_.ExportOptionsShown) {
        ShowExportOptions(false);
        session_.ExportOptionsShown = false;
    } else if (FrameExp->isHidden()) {
        const Answer answer = prompts_.Ask(
            Question::ExportOptionsHidden,
            "Do you want to view or change them before saving?\r\n\r\nIf YES make changes and "
            "click 'Save All Settings' again.\r\nIf NO then save current settings now.\r\nIf "
            "CANCEL then do not save anything.\r\n");
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes) {
            session_.ExportOptionsShown = true;
            ShowExportOptions(true);
            return;
        }
    }
    headerDialog()->SaveAll();
}

void MainWindow::SaveSettings(const HeaderInfo& headerBoxes) {
    SettingsSources sources;
    sources.headerBoxes = headerBoxes;
    sources.horLimitBox = ToText(txtHLim->text());
    sources.verLimitBox = ToText(txtVLim->text());
    // The settings may live in a configuration folder that does not exist yet; a folder that cannot
    // be made shows as the write's own failure.
    std::error_code ignored;
    std::filesystem::create_directories(
        std::filesystem::path(session_.SettingsFilePath).parent_path(), ignored);
    WriteSettingsOrTell(session_, sources, session_.SettingsFilePath, prompts_);
}

HeaderDialog* MainWindow::headerDialog() {
    if (!header_)
        header_ = new HeaderDialog(
            session_, projections_, [this](const HeaderInfo& boxes) { SaveSettings(boxes); }, this);
    header_->OnContinue([this] { CheckReportInputs(); });
    return header_;
}

ReportWindow* MainWindow::reportWindow() {
    if (report_) return report_;
    report_ = new ReportWindow(
        session_, prompts_, printer_,
        [this] {
            ChooseReportFile();
            return !reportFileDialogCancelled_;
        },
        [this] { return rFileName->text(); },
        [this](const QString& proposed) {
            auto chosen = choosers_.SavePdf(report_, "Save The Tandrel Report As PDF", proposed);
            if (chosen && RefusesOutput("The PDF File", ToPath(*chosen), true)) chosen.reset();
            return chosen;
        },
        this);
    report_->OfferPoints([this] { ShowPoints(); });
    report_->OfferCompute([this] { Compute(); });
    report_->SetPreferences(prefs_);
    return report_;
}

void MainWindow::ShowPoints(const std::string& point) {
    if (session_.Files.FileCount == 0) return;
    if (!session_.ReportComputed) Compute();
    // Compute can fail (no memory for the report): there are no figures to inspect then.
    if (!session_.ReportComputed) return;
    if (!points_) {
        auto showPoint = [this](const std::string& number) {
            const int line = ReportLineOfPoint(session_.ReportText, number);
            if (line >= 0) reportWindow()->ShowReportAt(line);
        };
        auto exclude = [this](const std::string& number, const std::string& file, int32_t line,
                              bool excluded, const std::string& reason) {
            ChangeExclusion(number, file, line, excluded, reason);
        };
        points_ = new PointsWindow(session_, undo_, exclude, showPoint, reportWindow());
        points_->SetPreferences(prefs_);
    }
    points_->Refresh();
    if (!point.empty()) points_->ChoosePoint(point);
    points_->show();
    points_->raise();
    // Opened from the keyboard, the keyboard goes with it.
    points_->activateWindow();
}

void MainWindow::ChangeExclusion(const std::string& point, const std::string& file, int32_t line,
                                 bool excluded, const std::string& reason) {
    // The list the change leads to, worked out on the session's own list and then put back: the
    // change itself is made by the step pushed, as a redo would make it.
    const std::vector<ShotExclusion> before = session_.Exclusions;
    const bool wasComputed = session_.ReportComputed;
    const bool wasExcluded = FindExclusion(session_, file, line) != nullptr;
    SetExclusion(session_, file, line, excluded, reason);
    std::vector<ShotExclusion> after = std::move(session_.Exclusions);
    session_.Exclusions = before;
    session_.ReportComputed = wasComputed;
    const auto same = [](const ShotExclusion& a, const ShotExclusion& b) {
        return a.File == b.File && a.Line == b.Line && a.Reason == b.Reason;
    };
    if (std::equal(before.begin(), before.end(), after.begin(), after.end(), same)) return;
    undo_->push(new ExclusionChange(session_, before, std::move(after),
                                    ExclusionChangeText(point, line, wasExcluded, excluded),
                                    [this](bool wasComputed) { ExclusionsChanged(wasComputed); }));
}

// The report and the inspector follow every change, after the signal that made it has returned
// (the inspector's tables are refilled, never while they are being edited).
void MainWindow::ExclusionsChanged(bool wasComputed) {
    if (!wasComputed) return;
    QTimer::singleShot(0, this, [this] {
        if (session_.ReportComputed || session_.Files.FileCount == 0) return;
        const bool inspecting = points_ && points_->isVisible();
        Compute();
        if (inspecting) {
            points_->raise();
            points_->activateWindow();
        }
    });
}

void MainWindow::BuildEditMenu() {
    // E, A and I are taken by the Export menu and the Add and Exit buttons.
    mnuEdit = menuBar()->addMenu("E&dit");
    mnuEdit->setObjectName("mnuEdit");
    mnuUndo = undo_->createUndoAction(this, "&Undo");
    mnuUndo->setObjectName("mnuUndo");
    mnuUndo->setShortcuts(QKeySequence::Undo);
    mnuRedo = undo_->createRedoAction(this, "&Redo");
    mnuRedo->setObjectName("mnuRedo");
    mnuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnuEdit->addAction(mnuUndo);
    mnuEdit->addAction(mnuRedo);
    mnuEdit->addSeparator()->setObjectName("sep15");
    // The text commands go to the box being typed in, as its own context menu would; the box
    // takes its own keys first.
    const struct {
        const char* name;
        const char* caption;
        QKeySequence::StandardKey keys;
        const char* slot;
    } texts[] = {{"mnuCut", "Cu&t", QKeySequence::Cut, "cut"},
                 {"mnuCopy", "&Copy", QKeySequence::Copy, "copy"},
                 {"mnuPaste", "&Paste", QKeySequence::Paste, "paste"},
                 {"mnuSelectAll", "Select &All", QKeySequence::SelectAll, "selectAll"}};
    for (const auto& t : texts) {
        QAction* action = mnuEdit->addAction(t.caption);
        action->setObjectName(t.name);
        action->setShortcuts(t.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        const char* slot = t.slot;
        connect(action, &QAction::triggered, this, [slot] {
            if (QWidget* box = QApplication::focusWidget()) QMetaObject::invokeMethod(box, slot);
        });
    }
}

void MainWindow::ShowHeaderDialog() {
    HeaderDialog* dialog = headerDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::Export(ExportFormat format, char geopakDelimiter) {
    if (geopakDelimiter) session_.GeopakDelimiter = geopakDelimiter;
    const auto chosen = choosers_.SaveFile(this, FromText(ExportDialogTitle(format)),
                                           FromPath(ExportInitialName(session_, format)), true);
    if (!chosen || RefusesOutput("The Export File", ToPath(*chosen), true)) return;
    ExportPoints(session_, prompts_, format, ToPath(*chosen));
}

// --- Events -------------------------------------------------------------------------------

// Files dropped anywhere else on the window load as the Control box says.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    LoadFiles(LocalFiles(*event->mimeData()), false);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ApplyStoredOptions();
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Text widgets take Alt+letter as a character (AltGr is not Alt here; Ctrl+Alt is AltGr on
        // some systems). A menu or button took it first if it was theirs.
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers();
        const bool textBox =
            watched->inherits("QLineEdit") || watched->inherits("QPlainTextEdit") ||
            watched->inherits("QTextEdit") || watched->inherits("QAbstractSpinBox");
        if (textBox && (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) &&
            !key->text().isEmpty())
            return true;
    }
    // Files dropped anywhere on the window load, over a text box too (which would take a
    // dropped file's name as text); dropped on the Control box they load as control files.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const bool onWindow = widget && widget->window() == this;
    const auto type = event->type();
    if (onWindow && (type == QEvent::DragEnter || type == QEvent::DragMove)) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!LocalFiles(*drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (onWindow && type == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(*drop->mimeData());
        if (!files.isEmpty()) {
            drop->acceptProposedAction();
            LoadFiles(files, watched == chkCtlFile);
            return true;
        }
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut && (box == txtHLim || box == txtVLim))
        LimitBoxLeft(box);
    if (box && event->type() == QEvent::MouseButtonRelease &&
        (box == txtHDec || box == txtVDec || box == txtExpDec))
        box->setSelection(0, 1);  // typing a digit replaces the one shown
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tandrel::ui
