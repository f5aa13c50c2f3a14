#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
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
#include "model/option_table.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "report/computation.h"
#include "settings/job_file.h"
#include "settings/settings_file.h"
#include "ui/about_box.h"
#include "ui/busy_progress.h"
#include "ui/control_panel.h"
#include "ui/crs_boxes.h"
#include "ui/exclusion_undo.h"
#include "ui/file_choosers.h"
#include "ui/file_filters.h"
#include "ui/header_dialog.h"
#include "ui/job_document.h"
#include "ui/keyboard_habits.h"
#include "ui/load_reports.h"
#include "ui/loaded_files_view.h"
#include "ui/named.h"
#include "ui/points_window.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"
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

// The window's own place is the desktop's business, kept with the platform's preferences and
// never in the program's settings file.
constexpr const char* kGeometryKey = "window/geometry";

// Long enough to read a path.
constexpr int kConfirmationMilliseconds = 10000;

}  // namespace

MainWindow::MainWindow(Session& session, Prompts& prompts, FileChoosers& choosers,
                       PrintTarget& printer, QStringList projections, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      prompts_(prompts),
      choosers_(choosers),
      printer_(printer),
      projections_(std::move(projections)),
      loads_(prompts, statusBar()) {
    setObjectName("frmTandrel");
    setWindowTitle(" Tandrel");
    undo_ = new QUndoStack(this);
    JobWindow hooks;
    hooks.clearAll = [this] { ClearAll(); };
    hooks.showOptions = [this](const SettingsSources& typed) { ShowJobOptions(typed); };
    hooks.beginLoads = [this] { BeginLoads(); };
    hooks.load = [this](const LoadRequest& request) { LoadOne(request); };
    hooks.endLoads = [this] { EndLoads(); };
    hooks.compute = [this] { Compute(); };
    hooks.sources = [this] { return JobSources(); };
    hooks.refusesOutput = [this](const std::string& path) {
        return RefusesOutput("The Job File", path, true);
    };
    hooks.remember = [this](const std::string& path) { recent_->Remember(FromPath(path)); };
    job_ = new JobDocument(session_, prompts_, choosers_, this, std::move(hooks));
    BuildControls();
    BuildMenus();
    ConnectOptions();
    lblLayout = Named(new QLabel, "lblLayout", "The point file layout in use (File menu).");
    statusBar()->addPermanentWidget(lblLayout);
    ShowLayoutInUse();
    loadedDock_ = new LoadedFilesDock(this);
    ShowStoredLimits();  // the limits section as the stored options have it
    ClearAll();
    new KeyboardHabits(this);
    // Files dropped anywhere on the window load, over a text box too (see eventFilter).
    qApp->installEventFilter(this);
    FitToScreen();
    setAcceptDrops(true);
}

void MainWindow::FitToScreen() {
    const QWidget* controls = findChild<QWidget*>("controls");
    QSize wanted = controls->sizeHint();
    wanted += QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8,
                    panel_->commandRow->sizeHint().height() + menuBar()->sizeHint().height() +
                        statusBar()->sizeHint().height() + 8);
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

// A command with a button and a menu item runs from the item by clicking the button, so the two
// are always enabled alike.
std::vector<MainWindow::Command> MainWindow::Commands() {
    const char* file = "file";
    const char* report = "mnuReport";
    const auto ctrlR = QKeySequence(Qt::CTRL | Qt::Key_R);
    // clang-format off
    return {
        {&MainWindow::btnAdd, "btnAdd", "&Load", "Load or Add files to the session via the file dialog.",
         &MainWindow::mnuFileAdd, "mnuFileAdd", "&Load A Field File", file, nullptr,
         [this] { LoadOrAdd(); }, QKeySequence::Open},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuCtlFileAdd, "mnuCtlFileAdd",
         "Load A &Control File", file, nullptr, [this] { LoadControlFile(); }},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuFilLayout, "mnuFilLayout",
         "Point &File Layout…", file, nullptr, [this] { ChoosePointFileLayout(); }},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuOpenJob, "mnuOpenJob", "&Open Job…", file,
         "sepJob", [this] { job_->Open(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuSaveJob, "mnuSaveJob", "Save &Job", file,
         nullptr, [this] { job_->Save(); }, QKeySequence::Save},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuSaveJobAs, "mnuSaveJobAs", "Save Job &As…",
         file, nullptr, [this] { job_->SaveAs(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {&MainWindow::btnCompute, "btnCompute", "", nullptr,  // caption and tip: ApplyState
         &MainWindow::mnuFilCmp, "mnuFilCmp", "Co&mpute", file, "sep11", [this] { Compute(); }, ctrlR},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuFilPts, "mnuFilPts", "&Points", file,
         nullptr, [this] { ShowPoints(); }},
        {&MainWindow::btnClr, "btnClr", "&Clear All", "Clear all loaded files and reset all calculations.",
         &MainWindow::mnuFilClr, "mnuFilClr", "Clear All &Data", file, "sep12",
         [this] { ClearAllAsked(); }},
        {&MainWindow::btnSaveAll, "btnSaveAll", "&Save All Settings",
         "Save the current program options, report settings, and header info as defaults.",
         nullptr, nullptr, nullptr, nullptr, nullptr, [this] { SaveAllSettingsButton(); }},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuSaveAll, "mnuSaveAll",
         "&Save All Settings", file, "sep13", [this] { headerDialog()->SaveAll(); }},
        {&MainWindow::btnExit, "btnExit", "Ex&it", "End the program and lose any unsaved information.",
         &MainWindow::mnuFilExit, "mnuFilExit", "E&xit", file, "sep14",
         [this] { job_->ExitAsked(); }, QKeySequence::Quit},
        // Under the button, as a menu button would: from the keyboard the mouse pointer may be
        // anywhere.
        {&MainWindow::btnExport, "btnExport", "E&xport",
         "Write mean coordinates to a file in one of several formats.", nullptr, nullptr, nullptr,
         nullptr, nullptr,
         [this] { mnuFilSav->popup(btnExport->mapToGlobal(QPoint(0, btnExport->height()))); }},
        {&MainWindow::btnHeader, "btnHeader", "Edit &Header Info",
         "Add user-supplied information to the report header.", &MainWindow::mnuHeaderInfo,
         "mnuHeaderInfo", "Edit H&eader Information…", report, "sep44", [this] { ShowHeaderDialog(); }},
        {&MainWindow::btnGetRName, "btnGetRName", "Selec&t", "Select the automatic report filename.",
         &MainWindow::mnuRptFil, "mnuRptFil", "Select &Report File Name…", report, nullptr,
         [this] { ChooseReportFile(); }},
        {nullptr, nullptr, nullptr, nullptr, &MainWindow::mnuRptNone, "mnuRptNone",
         "&Clear Report File Name", report, nullptr, [this] { panel_->rFileName->clear(); }},
    };
    // clang-format on
}

void MainWindow::CommandItems(QMenu* menu) {
    for (const Command& c : Commands()) {
        if (!c.item || menu->objectName() != c.menu) continue;
        if (c.separator) menu->addSeparator()->setObjectName(c.separator);
        QAction* action = this->*c.item = menu->addAction(c.itemCaption);
        action->setObjectName(c.itemName);
        if (!c.keys.isEmpty()) action->setShortcut(c.keys);
        QPushButton* MainWindow::*button = c.button;
        connect(
            action, &QAction::triggered, this,
            button ? std::function<void()>([this, button] { (this->*button)->click(); }) : c.run);
    }
    // The report file's commands close their group.
    if (menu == mnuReport) menu->addSeparator()->setObjectName("sep51");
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

    // The commands' buttons; the panel places each with its section.
    for (const Command& c : Commands()) {
        if (!c.button) continue;
        this->*c.button = Named(new QPushButton(c.caption), c.buttonName, c.tip);
        connect(this->*c.button, &QPushButton::clicked, this, c.run);
    }
    crs_ = new CrsBoxes(session_, prompts_, [this] { ShowStoredUnits(); });
    panel_ = new ControlPanel(
        session_,
        {btnAdd, btnHeader, btnSaveAll, btnGetRName, btnClr, btnExport, btnCompute, btnExit}, crs_);
    scroll->setWidget(panel_);
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(scroll, 1);
    column->addWidget(panel_->commandRow);
    setCentralWidget(central);

    statusCounts_ = Named(new QLabel, "lblStatusCounts");
    statusBar()->addPermanentWidget(statusCounts_);
}

// The option items of the menus, in their order: the option (with the word of a choice) and the
// separator before the item, if any.
void MainWindow::OptionItems(QMenu* menu) {
    const struct {
        const char* menu;
        Opt option;
        const char *word, *separator;
    } items[] = {
        {"export", Opt::ExpDecPl, nullptr, nullptr},
        {"export", Opt::ExcStubZ, nullptr, "sep21"},
        {"export", Opt::ExcOverZ, nullptr, "sep22"},
        {"mnuOptions", Opt::DoCtlPts, "field", nullptr},
        {"mnuOptions", Opt::DoCtlPts, "control", nullptr},
        {"mnuOptions", Opt::DefUnits, "english", "sep30"},
        {"mnuOptions", Opt::DefUnits, "metric", nullptr},
        {"mnuOptions", Opt::SortByPN, nullptr, "sep31"},
        {"mnuOptions", Opt::UnitConv, "always", "sep32"},
        {"mnuOptions", Opt::UnitConv, "ask", nullptr},
        {"mnuOptions", Opt::UnitConv, "never", nullptr},
        {"mnuReport", Opt::ReportFormat, "detailed", nullptr},
        {"mnuReport", Opt::ReportFormat, "brief", nullptr},
        {"mnuReport", Opt::ReportFormat, "photo-detailed", nullptr},
        {"mnuReport", Opt::ReportFormat, "photo-brief", nullptr},
        {"mnuReport", Opt::RptMaxSp, nullptr, "sep41"},
        {"mnuReport", Opt::IncStats, nullptr, "sep42"},
        {"mnuReport", Opt::IncPStat, nullptr, nullptr},
        {"mnuReport", Opt::IncLimit, nullptr, "sep43"},
    };
    for (const auto& item : items) {
        if (menu->objectName() != item.menu) continue;
        if (item.separator) menu->addSeparator()->setObjectName(item.separator);
        panel_->OptionItem(menu, item.option, item.word);
    }
}

void MainWindow::ConnectOptions() {
    connect(panel_, &ControlPanel::controlBoxShown, this, &MainWindow::ShowControlBox);
    panel_->Bind();
    // After the options are stored: whatever changes what the report says marks it out of date.
    connect(panel_, &ControlPanel::optionChanged, this, &MainWindow::CheckReportInputs);
}

// The Control box is shown in control mode only, with its menu item.
void MainWindow::ShowControlBox(bool shown) {
    mnuCtlFileAdd->setVisible(shown);
}

void MainWindow::ApplyStoredOptions() {
    panel_->ShowStored();
    if (!loading_) panel_->chkCtlFile->setChecked(false);
    ShowLayoutInUse();
    crs_->ShowStored();
}

void MainWindow::ShowStoredUnits() {
    panel_->SelectStored(Opt::DefUnits, session_.Options);
}

void MainWindow::ShowStoredConversionPolicy() {
    panel_->SelectStored(Opt::UnitConv, session_.Options);
}

void MainWindow::ShowStoredLimits() {
    panel_->UpdateLimitControls();
}

void MainWindow::BuildMenus() {
    auto command = [this](QMenu* menu, const char* name, const char* caption, auto slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    fileMenu = menuBar()->addMenu("&File");
    fileMenu->setObjectName("file");
    CommandItems(fileMenu);
    recent_ = new RecentFiles(fileMenu, [this](const QString& path) {
        if (LooksLikeJob(ToPath(path)))
            job_->OpenFile(ToPath(path));
        else
            LoadOne({.path = ToPath(path), .control = panel_->chkCtlFile->isChecked()});
    });
    fileMenu->insertMenu(mnuFilLayout, recent_->menu());

    AddEditMenu(*this, undo_);

    exportMenu = menuBar()->addMenu("&Export");
    exportMenu->setObjectName("export");
    OptionItems(exportMenu);
    exportMenu->addSeparator()->setObjectName("sep23");
    mnuFilSav = exportMenu->addMenu("&Export All Computed Points As");
    mnuFilSav->setObjectName("mnuFilSav");
    for (const FormatDescription& row : Formats()) {
        for (const ExportChoice& choice : row.exportChoices) {
            const std::string name = choice.commandName;
            // Each asks for a file name first.
            command(mnuFilSav, choice.menuName, choice.caption, [this, name] {
                Export(name);
            })->setText(QString(choice.caption) + "…");
        }
    }

    mnuOptions = menuBar()->addMenu("&Options");
    mnuOptions->setObjectName("mnuOptions");
    OptionItems(mnuOptions);

    mnuReport = menuBar()->addMenu("&Report");
    mnuReport->setObjectName("mnuReport");
    OptionItems(mnuReport);
    CommandItems(mnuReport);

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
    if (job_->MayLoseExclusions(Question::ClearExclusions,
                                "Clear All forgets them with the loaded files."))
        ClearAll();
}

void MainWindow::ClearAll() {
    undo_->clear();
    panel_->loadedFiles->clear();
    tandrel::ClearAll(session_);
    exportOptionsShown_ = false;
    loadedDock_->Show(session_.Files);
    ApplyState(WindowState::Empty);
    panel_->rFileName->clear();
    panel_->lblCount->setText("No Files in Memory");
    UpdateStatus();
    job_->Forget();
    MarkWindowsOutOfDate("The loaded files have been cleared since this report was computed");
}

void MainWindow::LoadOrAdd() {
    // The entry shown, without its list prefix, is proposed and is not loaded a second time.
    QString proposed = panel_->loadedFiles->currentText();
    if (proposed.indexOf('-') == 1) proposed = proposed.mid(2);
    // The Control box as it stood when the command began: returning from the dialog activates
    // the window, which unchecks the box.
    const bool control = panel_->chkCtlFile->isChecked();
    // With nothing to propose the dialog opens where the user last took a file from.
    const QString initial = proposed.isEmpty() ? recent_->LastFolder() : proposed;
    const auto chosen = choosers_.OpenFiles(
        this, QString(btnAdd->text()).remove('&') + " An Input File Into This Tandrel Session",
        initial, PointFileFilters());
    if (!chosen) return;
    BeginLoads();
    for (const QString& path : *chosen) {
        if (path == proposed) continue;
        // The dialog offers jobs too: one chosen opens as a job.
        if (LooksLikeJob(ToPath(path)))
            job_->OpenFile(ToPath(path));
        else
            LoadOne({.path = ToPath(path), .control = control});
    }
    EndLoads();
}

void MainWindow::LoadControlFile() {
    panel_->chkCtlFile->setChecked(true);
    btnAdd->click();
}

void MainWindow::LoadFiles(const QStringList& paths, bool asControl) {
    BeginLoads();
    for (const QString& path : paths) {
        // A job dropped opens as a job, as File > Open Job would open it.
        if (LooksLikeJob(ToPath(path))) {
            job_->OpenFile(ToPath(path));
            continue;
        }
        if (asControl) panel_->chkCtlFile->setChecked(true);
        LoadOne({.path = ToPath(path), .control = panel_->chkCtlFile->isChecked()});
    }
    EndLoads();
}

void MainWindow::LoadFromCommandLine(const std::string& path, bool first) {
    // The list shows full paths, as the open dialog gives them.
    std::error_code error;
    const auto full =
        path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, error);
    const std::string named = error ? path : full.lexically_normal().string();
    if (LooksLikeJob(named)) {
        job_->OpenFile(named);
        return;
    }
    LoadOne({.path = named,
             .commandLine = true,
             .firstCommandLineFile = first,
             .control = panel_->chkCtlFile->isChecked()});
}

void MainWindow::LoadOne(const LoadRequest& request) {
    const std::string& path = request.path;
    // The Control box holds for the whole load, even if the window is activated part-way.
    loading_ = true;
    exportOptionsShown_ = false;
    BeginLoads();
    LoadResult result;
    {
        BusyProgress progress(prompts_, this, "Loading " + FromPath(path));
        LoadRequest told = request;
        told.progress = progress.Tell();
        result = LoadCoordinateFile(session_, progress, told);
    }
    ApplyLoadResult(result);
    loads_.Tell(path, result, request.commandLine);
    loadedDock_->Show(session_.Files);
    KeepOnScreen(*this);
    panel_->chkCtlFile->setChecked(result.controlAfter);
    loading_ = false;
    EndLoads();
    if (result.status == LoadStatus::Loaded) recent_->Remember(FromPath(path));
    job_->UpdateTitle();
}

void MainWindow::ShowFirstLoadedFile() {
    if (panel_->loadedFiles->count() > 0) panel_->loadedFiles->setCurrentIndex(0);
}

void MainWindow::SetPreferences(QSettings* prefs) {
    prefs_ = prefs;
    if (!prefs_) return;
    RestorePlace(*this, prefs_, kGeometryKey);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::SaveWindowPlace,
            Qt::UniqueConnection);
    recent_->SetPreferences(prefs_);
}

void MainWindow::SaveWindowPlace() {
    KeepPlace(*this, prefs_, kGeometryKey);
}

void MainWindow::ApplyLoadResult(const LoadResult& result) {
    if (result.switchedToMetric) panel_->SelectUnitsButton(false);
    // The engine has emptied the store rather than keep a file half loaded.
    if (result.status == LoadStatus::OutOfMemory) ClearAll();
    if (result.status != LoadStatus::Loaded) return;
    MarkWindowsOutOfDate("A file has been loaded since this report was computed");
    // A grid chosen while the file loaded: the box shows it and the units follow it.
    crs_->ShowStored();
    ShowStoredUnits();
    panel_->lblCount->setText(FromText(CountLabelText(session_)));
    UpdateStatus();
    if (result.enterLoadedState) ApplyState(WindowState::Loaded);
    panel_->loadedFiles->addItem(FromPath(session_.Files.Entries.back()));
    panel_->loadedFiles->setCurrentIndex(0);
}

QString MainWindow::SortSentence() const {
    QString s = "Reports";
    if (session_.Options.AnalysisMode == AnalysisMode::FieldShotsOnly) s += " And Exported Files";
    s += " Will";
    if (!session_.Options.SortByPN) s += " Not";
    return s + " Be Sorted By Point Number.";
}

void MainWindow::Compute() {
    ComputeReport(ReportFileUse::Append);
}

void MainWindow::ComputeReport(ReportFileUse use) {
    // Compute Again and Ctrl+R in the report window after Clear All.
    if (session_.Files.FileCount == 0) return;
    const bool stands = ReportStands(session_);
    if (!stands && RefusesLimits()) return;
    const std::string reportFile = Trim(ToPath(panel_->rFileName->text()));
    if (use == ReportFileUse::Append &&
        RefusesOutput("The Report File", reportFile.empty() ? session_.ReportFileName : reportFile,
                      false))
        return;

    if (!stands) {
        ApplyState(WindowState::Computing);
        exportOptionsShown_ = false;
    }

    ComputationResult result;
    {
        BusyProgress progress(prompts_, this, "Computing the report");
        result = use == ReportFileUse::Append
                     ? RunComputation(session_, progress, reportFile, progress.Tell())
                     : RecomputeReport(session_, progress, progress.Tell());
    }
    if (result.outOfMemory) return;
    // A report marked out of date whose options were then put back as they were stands again.
    if (result.composed || state_ != WindowState::Computed) ApplyState(WindowState::Computed);
    BusyProgress progress(prompts_, this, "Preparing the report view");
    reportWindow()->SetOutOfDate(false);
    // Computed again for a change made elsewhere (a shot left out in the inspector, an undo): the
    // report follows where it is shown, and the focus stays where the user works.
    if (use == ReportFileUse::Append)
        report_->ShowReport();
    else
        report_->UpdateReport();
    if (points_ && points_->isVisible()) points_->Refresh();
    job_->UpdateTitle();
}

// A limit the check would use that is no size is told, naming its box, before anything is
// computed: a negative limit stars every point, and an empty box is not a limit of 0.
bool MainWindow::RefusesLimits() {
    if (!session_.Options.IncLimit || session_.Options.Photo) return false;
    const struct {
        const char* name;
        QLineEdit* box;
    } boxes[] = {{"Horizontal", panel_->txtHLim}, {"Vertical", panel_->txtVLim}};
    for (const auto& b : boxes) {
        const std::string text = ToText(b.box->text());
        const LimitFault fault = CheckLimitText(text);
        if (fault == LimitFault::None) continue;
        const std::string shown = fault == LimitFault::Empty ? "" : " (\"" + Trim(text) + "\")";
        prompts_.ShowMessage(kErrorTitle,
                             std::string("The ") + b.name + " limit of Include Limits Check" +
                                 shown + " " + LimitFaultText(fault) + ".\r\nType a limit in the " +
                                 b.name +
                                 " box, or uncheck Include Limits Check. Nothing was computed.",
                             MessageIcon::Critical);
        b.box->setFocus();
        b.box->selectAll();
        return true;
    }
    return false;
}

// The report shown says what the session holds (the engine's answer), and no limit box holds
// what is not a limit: a box being typed in is not the limit it held.
bool MainWindow::ReportCurrent() const {
    return ReportStands(session_) && !panel_->LimitBoxHoldsNoLimit();
}

// Shots never move once loaded, so any option can change after Compute: the report then no
// longer says what the options ask for, and says so until it is computed again.
void MainWindow::CheckReportInputs() {
    job_->UpdateTitle();
    if (state_ != WindowState::Computed || ReportCurrent()) return;
    MarkReportOutOfDate();
}

void MainWindow::MarkReportOutOfDate(const QString& why) {
    ApplyState(WindowState::Loaded);
    MarkWindowsOutOfDate(why);
}

void MainWindow::MarkWindowsOutOfDate(const QString& why) {
    if (report_) report_->SetOutOfDate(true, why);
    if (points_) points_->SetOutOfDate(true);
}

void MainWindow::ChooseReportFile() {
    reportFileDialogCancelled_ = false;
    const QString initial = panel_->rFileName->text().isEmpty()
                                ? FromPath(session_.AutoReportFileName)
                                : panel_->rFileName->text();
    const auto chosen =
        choosers_.SaveFile(this, "Save The Tandrel Report To", initial, false, ReportFileFilters());
    if (!chosen || RefusesOutput("The Report File", ToPath(*chosen), false)) {
        reportFileDialogCancelled_ = true;
        return;
    }
    panel_->rFileName->setText(*chosen);
}

bool MainWindow::RefusesOutput(const char* role, const std::string& path, bool withReportFile) {
    std::vector<NamedFile> outputs = {{role, path}};
    if (withReportFile) {
        const std::string box = Trim(ToPath(panel_->rFileName->text()));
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
    if (exportOptionsShown_) {
        ShowExportOptions(false);
        exportOptionsShown_ = false;
    } else if (panel_->FrameExp->isHidden()) {
        const Answer answer = prompts_.Ask(
            Question::ExportOptionsHidden,
            "Do you want to view or change them before saving?\r\n\r\nIf YES make changes and "
            "click 'Save All Settings' again.\r\nIf NO then save current settings now.\r\nIf "
            "CANCEL then do not save anything.\r\n");
        if (answer == Answer::Cancel) return;
        if (answer == Answer::Yes) {
            exportOptionsShown_ = true;
            ShowExportOptions(true);
            return;
        }
    }
    headerDialog()->SaveAll();
}

void MainWindow::SaveSettings(const HeaderInfo& headerTexts) {
    SettingsSources sources;
    sources.headerTexts = headerTexts;
    sources.horLimitText = ToText(panel_->txtHLim->text());
    sources.verLimitText = ToText(panel_->txtVLim->text());
    // The settings may live in a configuration folder that does not exist yet; a folder that
    // cannot be made shows as the write's own failure.
    std::error_code ignored;
    std::filesystem::create_directories(
        std::filesystem::path(session_.SettingsFilePath).parent_path(), ignored);
    if (WriteSettingsOrTell(session_, sources, session_.SettingsFilePath, prompts_))
        statusBar()->showMessage("Settings saved to " + FromPath(session_.SettingsFilePath),
                                 kConfirmationMilliseconds);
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
        [this](const QString& proposed) {
            // The box names the report file of every Compute; a copy saved here leaves it be.
            const QString box = panel_->rFileName->text().trimmed();
            auto chosen =
                choosers_.SaveFile(report_, "Save The Tandrel Report To",
                                   box.isEmpty() ? proposed : box, false, ReportFileFilters());
            if (chosen && RefusesOutput("The Report File", ToPath(*chosen), false)) chosen.reset();
            return chosen;
        },
        [this](const QString& proposed) {
            auto chosen = choosers_.SavePdf(report_, "Save The Tandrel Report As PDF", proposed);
            if (chosen && RefusesOutput("The PDF File", ToPath(*chosen), true)) chosen.reset();
            return chosen;
        },
        nullptr);
    report_->OfferUndo(undo_);
    report_->OfferPoints([this] { ShowPoints(); });
    report_->OfferCompute([this] { Compute(); });
    report_->SetPreferences(prefs_);
    return report_;
}

void MainWindow::ShowPoints(const std::string& point) {
    if (session_.Files.FileCount == 0) return;
    // Computing here would add to the report file, which only Compute does: the figures of an
    // out-of-date report are shown as the report is, out of date, until the user computes.
    const bool outOfDate = !ReportCurrent();
    const bool anyFigures =
        !session_.Last.ComputedOrder.empty() || !session_.Last.ExcludedShots.empty();
    if (outOfDate && !anyFigures) {
        if (report_) report_->ShowNote("Compute the report (Ctrl+R) to inspect its points.");
        return;
    }
    const bool made = !points_;
    if (!points_) {
        auto showPoint = [this](const std::string& number) {
            const int line = ReportLineOfPoint(session_.ReportText, number);
            if (line >= 0) reportWindow()->ShowReportAt(line);
        };
        auto exclude = [this](const std::string& number, const std::string& file, int32_t line,
                              bool excluded, const std::string& reason) {
            ChangeExclusion(number, file, line, excluded, reason);
        };
        points_ = new PointsWindow(session_, undo_, exclude, showPoint, nullptr);
        points_->SetPreferences(prefs_);
    }
    if (!outOfDate || made) points_->Refresh();
    if (outOfDate) points_->SetOutOfDate(true);
    if (!point.empty()) points_->ChoosePoint(point);
    points_->show();
    points_->raise();
    // Opened from the keyboard, the keyboard goes with it.
    points_->activateWindow();
}

void MainWindow::ChangeExclusion(const std::string& point, const std::string& file, int32_t line,
                                 bool excluded, const std::string& reason) {
    if (QUndoCommand* step = ExclusionStep(session_, point, file, line, excluded, reason,
                                           [this](bool was) { ExclusionsChanged(was); }))
        undo_->push(step);
}

// The report and the inspector follow every change, after the signal that made it has returned
// (the inspector's tables are refilled, never while they are being edited).
void MainWindow::ExclusionsChanged(bool wasComputed) {
    job_->UpdateTitle();
    if (!wasComputed || state_ != WindowState::Computed) return;
    QTimer::singleShot(0, this, [this] {
        if (ReportStands(session_) || session_.Files.FileCount == 0) return;
        ComputeReport(ReportFileUse::None);
    });
}

bool MainWindow::OpenJobFile(const std::string& path) {
    return job_->OpenFile(path);
}

bool MainWindow::SaveJobAs() {
    return job_->SaveAs();
}

const std::string& MainWindow::jobPath() const {
    return job_->path();
}

// A job's options, with the limit boxes as the job kept them typed.
void MainWindow::ShowJobOptions(const SettingsSources& typed) {
    ApplyStoredOptions();
    ShowStoredLimits();
    if (session_.Options.IncLimit && !session_.Options.Photo) {
        panel_->txtHLim->setText(FromText(typed.horLimitText));
        panel_->txtVLim->setText(FromText(typed.verLimitText));
    }
}

// The settings as a job keeps them: the header texts in use and the limit boxes as typed.
SettingsSources MainWindow::JobSources() const {
    SettingsSources sources = SourcesFromSession(session_);
    sources.horLimitText = ToText(panel_->txtHLim->text());
    sources.verLimitText = ToText(panel_->txtVLim->text());
    return sources;
}

MainWindow::~MainWindow() {
    // The report and the inspector are windows of their own, with no parent to delete them.
    delete points_;
    delete report_;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    job_->CloseAsked(event);
    if (!event->isAccepted()) return;
    // Closing the main window ends the program, whichever other windows are open.
    if (points_) points_->close();
    if (report_) report_->close();
    SaveWindowPlace();
    QMainWindow::closeEvent(event);
}

void MainWindow::ShowHeaderDialog() {
    HeaderDialog* dialog = headerDialog();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void MainWindow::Export(const std::string& exportName) {
    const auto chosen = choosers_.SaveFile(this, FromText(ExportDialogTitle(exportName)),
                                           FromPath(ExportInitialName(session_, exportName)), true,
                                           ExportFilters(exportName));
    if (!chosen || RefusesOutput("The Export File", ToPath(*chosen), true)) return;
    if (ExportPoints(session_, prompts_, exportName, ToPath(*chosen)))
        statusBar()->showMessage("Exported to " + *chosen, kConfirmationMilliseconds);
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
            LoadFiles(files, watched == panel_->chkCtlFile);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tandrel::ui
