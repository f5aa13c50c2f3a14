// frmTandrel: the window the user works in. Its commands, menus and states: it loads files,
// computes, exports and saves the settings. Its parts have classes of their own, which it owns and
// wires: the controls with the options (ControlPanel), the job (JobDocument), the grid boxes
// (CrsBoxes), the list of loaded files (LoadedFilesDock), what loads tell (LoadReports) and the
// recent files (RecentFiles).
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ui/about_box.h"
#include "ui/load_reports.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSettings;
class QUndoStack;

namespace tandrel {
struct Session;
struct HeaderInfo;
struct SettingsSources;
class Prompts;
struct LoadResult;
struct LoadRequest;
struct PointFileLayout;
}  // namespace tandrel

namespace tandrel::ui {

class ControlPanel;
class CrsBoxes;
class FileChoosers;
class HeaderDialog;
class JobDocument;
class LoadedFilesDock;
class PointsWindow;
class PrintTarget;
class RecentFiles;
class ReportWindow;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(Session& session, Prompts& prompts, FileChoosers& choosers, PrintTarget& printer,
               QStringList projections, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Commands of the window, as its buttons run them.
    void ClearAll();
    // "Clear All" as the user gives it: asks first when left-out shots or their reasons would go.
    void ClearAllAsked();
    void LoadOrAdd();
    // "Load A Control File": the Control box checked, then the Load button's command.
    void LoadControlFile();
    void LoadFiles(const QStringList& paths, bool asControl);
    void Compute();
    void ChooseReportFile();
    void SaveAllSettingsButton();
    void SaveSettings(const HeaderInfo& headerTexts);
    void ShowHeaderDialog();
    void Export(const std::string& exportName);
    // The point inspector, over the report window; computes first when needed.
    void ShowPoints(const std::string& point = {});
    // Leaves the shot read from `file` at `line` out, or takes it in, as one undoable step.
    void ChangeExclusion(const std::string& point, const std::string& file, int32_t line,
                         bool excluded, const std::string& reason);
    QUndoStack* undoStack() const { return undo_; }

    // Where window geometry, recent files and the last folder are kept (none: nowhere). Restores
    // the window's place and fills the recent-files menu.
    void SetPreferences(QSettings* prefs);
    void SaveWindowPlace();

    // "Point File Layout…": the dialog, then the layout chosen is used and shown.
    void ChoosePointFileLayout();
    void UsePointFileLayout(const PointFileLayout& layout);

    // Loads one file named on the command line (start-up); `first`: the first file named.
    void LoadFromCommandLine(const std::string& path, bool first);
    // Loads that belong together (one drop, one choice of files, the files named at start-up)
    // give one warning for what they left out, naming every file: opened and closed around them.
    void BeginLoads() { loads_.Begin(); }
    void EndLoads() { loads_.End(); }
    // The point file layout in use, in the status bar.
    void ShowLayoutInUse();
    // Sets every option control from the stored options (window activation).
    void ApplyStoredOptions();
    // Selects the units, or the conversion policy, as the stored options have them (start-up; the
    // conversion buttons are not part of activation).
    void ShowStoredUnits();
    void ShowStoredConversionPolicy();
    // Shows the first file of the list, if any (start-up, after the command-line files).
    void ShowFirstLoadedFile();
    // The limits section from the stored options (start-up, once the settings are read).
    void ShowStoredLimits();
    // Prepares the header dialog without showing it (start-up, after the settings are read).
    HeaderDialog* headerDialog();
    ReportWindow* reportWindow();
    PointsWindow* pointsWindow() const { return points_; }
    bool reportFileDialogCancelled() const { return reportFileDialogCancelled_; }
    Session& session() { return session_; }
    Prompts& prompts() { return prompts_; }
    // Jobs (File > Open Job…, Save Job, Save Job As…): the files, options, answers and shots left
    // out of a signed report, opened to the same report. False when nothing was opened or saved.
    bool OpenJobFile(const std::string& path);
    bool SaveJobAs();
    const std::string& jobPath() const;

    // The organisation's texts shown by "About Tandrel".
    void SetAboutTexts(AboutTexts texts) { aboutTexts_ = std::move(texts); }

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The window's commands: a button, a menu item (in the menu of that objectName, after the
    // separator named), or both; the shortcut of the item and what the command runs.
    struct Command {
        QPushButton* MainWindow::*button;
        const char *buttonName, *caption, *tip;
        QAction* MainWindow::*item;
        const char *itemName, *itemCaption, *menu, *separator;
        std::function<void()> run;
        QKeySequence keys = {};
    };
    std::vector<Command> Commands();
    void CommandItems(QMenu* menu);
    void BuildControls();
    void BuildMenus();
    void FitToScreen();
    void UpdateStatus();
    void ConnectOptions();
    void OptionItems(QMenu* menu);
    void ShowControlBox(bool shown);
    void LoadOne(const LoadRequest& request);
    // Only the user's Compute adds to the report file; a report computed again because shots were
    // left out, put back, undone or redone is shown, not written.
    enum class ReportFileUse : uint8_t { Append, None };
    void ComputeReport(ReportFileUse use);
    bool RefusesLimits();
    void ApplyLoadResult(const LoadResult& result);
    QString SortSentence() const;
    // True, the user told, when the file an output is about to be written to is a loaded file,
    // the settings file, or (`withReportFile`) the report file: nothing is written then.
    bool RefusesOutput(const char* role, const std::string& path, bool withReportFile);
    void ExclusionsChanged(bool wasComputed);
    SettingsSources JobSources() const;
    void ShowJobOptions(const SettingsSources& typed);

    // Whether the report shown still says what the options ask for.
    bool ReportCurrent() const;
    void CheckReportInputs();
    // `why`: what changed since the report was computed; the options when empty.
    void MarkReportOutOfDate(const QString& why = {});
    // Only the windows: Clear All and loads have already reset the session's state.
    void MarkWindowsOutOfDate(const QString& why);

    // The window's states. Computing: the options are taken and locked while the report is composed
    // (and stay so if it cannot be); Computed: the report is there to be shown again.
    enum class WindowState : uint8_t { Empty, Loaded, Computing, Computed };
    static constexpr size_t kStates = 4;
    // Whether a control is shown, or enabled, in a state; Keep leaves it as it is.
    enum class When : uint8_t { Keep, Yes, No, English, Metric, FieldMode, ControlMode, Limits };
    struct StateLook {
        const char* control;  // the objectName of a widget or a menu item
        std::array<When, kStates> shown;
        std::array<When, kStates> enabled;
    };
    struct StateCaption {
        const char* control;
        std::array<const char*, kStates> text;  // null: kept
        std::array<const char*, kStates> tip;
    };
    std::vector<StateLook> StateLooks();
    std::vector<StateCaption> StateCaptions();
    void ApplyState(WindowState state);
    bool Holds(When when) const;
    // The export options in the conversion options' place, or back.
    void ShowExportOptions(bool shown);

    Session& session_;
    Prompts& prompts_;
    FileChoosers& choosers_;
    PrintTarget& printer_;
    QStringList projections_;
    AboutTexts aboutTexts_;
    HeaderDialog* header_ = nullptr;
    ReportWindow* report_ = nullptr;
    PointsWindow* points_ = nullptr;
    bool reportFileDialogCancelled_ = false;
    bool loading_ = false;
    // Save All Settings showed the export options in the conversion options' place, to be swapped
    // back on its next click; forgotten by a load, a Compute and Clear All.
    bool exportOptionsShown_ = false;
    LoadReports loads_;
    LoadedFilesDock* loadedDock_ = nullptr;
    QLabel* statusCounts_ = nullptr;
    QSettings* prefs_ = nullptr;
    QUndoStack* undo_ = nullptr;
    ControlPanel* panel_ = nullptr;
    CrsBoxes* crs_ = nullptr;
    JobDocument* job_ = nullptr;
    RecentFiles* recent_ = nullptr;
    WindowState state_ = WindowState::Empty;

    // Controls, named as their objectName (tests find them by it); the option controls are the
    // panel's.
    QLabel* lblLayout;
    QPushButton *btnAdd, *btnHeader, *btnSaveAll, *btnGetRName, *btnClr, *btnExport, *btnCompute,
        *btnExit;
    QMenu *fileMenu, *exportMenu, *mnuOptions, *mnuReport, *mnuFilSav;
    QAction *mnuFileAdd, *mnuCtlFileAdd, *mnuFilCmp, *mnuFilClr, *mnuSaveAll, *mnuFilExit,
        *mnuHeaderInfo, *mnuRptFil, *mnuRptNone, *mnuHlpAbout, *mnuFilLayout;
    QAction* mnuFilPts = nullptr;
    QAction *mnuOpenJob = nullptr, *mnuSaveJob = nullptr, *mnuSaveJobAs = nullptr;
};

}  // namespace tandrel::ui
