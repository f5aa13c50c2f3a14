// The main window's jobs: File > Open Job…, Save Job and Save Job As…, the job's name and its
// modified mark in the title, and the question before shots left out are lost unsaved.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include "loading/file_loading.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "settings/job_file.h"
#include "ui/file_choosers.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"

namespace tandrel::ui {

namespace {

// The shots left out with their reasons, as one text to compare.
std::string ExclusionsKey(const Session& session) {
    std::string key;
    for (const ShotExclusion& e : session.Exclusions)
        key += e.File + '\0' + std::to_string(e.Line) + '\0' + e.Reason + '\n';
    return key;
}

}  // namespace

// The dialog starts at the current job's path. Cancelling or choosing nothing leaves the window as
// it is, and only the first chosen file is opened.
void MainWindow::OpenJob() {
    const QString initial = FromPath(jobPath_);
    const auto chosen = choosers_.OpenFiles(this, "Open A Tandrel Job", initial);
    if (!chosen || chosen->isEmpty()) return;
    OpenJobFile(ToPath(chosen->front()));
}

// Every input is checked before anything is cleared, so a job that fails to read or names a
// missing file leaves the current session untouched. Returns false in those cases, and also when
// the user declines to lose unsaved exclusions.
bool MainWindow::OpenJobFile(const std::string& path) {
    std::string error;
    const std::optional<Job> job = ReadJob(path, error);
    if (!job) {
        prompts_.ShowMessage(kErrorTitle, "Unable To Open The Job:\r\n" + error,
                             MessageIcon::Critical);
        return false;
    }
    // Missing inputs stop the open. Changed inputs are only gathered here and reported as a
    // warning after loading.
    std::string missing, changed;
    for (const JobInput& input : job->inputs) {
        const std::string where = InputPath(path, input);
        switch (CheckInput(where, input)) {
            case InputState::Same:
                break;
            case InputState::Changed:
                changed += where + "\r\n";
                break;
            case InputState::Missing:
                missing += where + "\r\n";
                break;
        }
    }
    // A report without one of its files would be another report.
    if (!missing.empty()) {
        prompts_.ShowMessage(kErrorTitle,
                             "Files Named By The Job Cannot Be Read:\r\n" + missing + "The job " +
                                 path + " was not opened.",
                             MessageIcon::Critical);
        return false;
    }
    // This is asked only after the checks, so the user is never asked about a job that could not
    // open anyway. It returns true at once when no exclusions are unsaved.
    if (!MayLoseExclusions(Question::ClearExclusions,
                           "Opening the job " + path +
                               " forgets them with the loaded files.\r\n\r\nOpen it all the same?"))
        return false;
    ClearAll();

    SettingsSources sources;
    // The job's settings go into the session first. ApplyStoredOptions then sets the controls from
    // them, which runs the controls' behaviours.
    ApplyJobSettings(*job, session_, sources);
    ApplyStoredOptions();
    ShowStoredLimits();
    // In photo format, UpdateLimitControls fills the limit boxes from the photo limits. Otherwise,
    // with limits on, the boxes get back the text the job saved for them, which JobSources took
    // from the boxes themselves.
    if (session_.Options.IncLimit && !session_.Options.Photo) {
        txtHLim->setText(FromText(sources.horLimitBox));
        txtVLim->setText(FromText(sources.verLimitBox));
    }
    BeginLoads();
    for (const JobInput& input : job->inputs) {
        LoadRequest request{InputPath(path, input)};
        request.listedAs = input.listedAs;
        request.answers = &input.answers;
        LoadOne(request, input.control);
    }
    EndLoads();
    // Exclusions are applied only after the loads, because they name shots of the loaded files.
    // Those that cannot be applied as saved are listed in the warning, not treated as a failure.
    std::string notApplied;
    for (const std::string& where : ApplyJobExclusions(*job, session_))
        notApplied += where + "\r\n";
    if (!changed.empty() || !notApplied.empty()) {
        std::string text;
        if (!changed.empty()) text += "Changed Since The Job Was Saved:\r\n" + changed;
        if (!notApplied.empty())
            text += std::string(text.empty() ? "" : "\r\n") +
                    "Shots Left Out By The Job That Are Not As It Saved Them (taken in):\r\n" +
                    notApplied;
        prompts_.ShowMessage(kWarningTitle, text, MessageIcon::Warning);
    }
    // JobSaved snapshots the job text and exclusion key, so a freshly opened job shows no modified
    // mark. The title is updated again after Compute, so the mark reflects whatever computing
    // changed.
    JobSaved(path);
    if (session_.Files.FileCount > 0) Compute();
    UpdateJobTitle();
    return true;
}

bool MainWindow::SaveJob() {
    return jobPath_.empty() ? SaveJobAs() : WriteJobTo(jobPath_);
}

// The suggested path is the job's own, or else "job.json" in the first loaded file's folder. For
// example, /data/a.txt gives /data/job.json.
bool MainWindow::SaveJobAs() {
    QString initial = FromPath(jobPath_);
    if (initial.isEmpty() && !session_.Files.FirstFilePath.empty())
        initial = QFileInfo(FromPath(session_.Files.FirstFilePath)).absolutePath() + "/job.json";
    const auto chosen = choosers_.SaveFile(this, "Save The Tandrel Job As", initial, true);
    if (!chosen || RefusesOutput("The Job File", ToPath(*chosen), true)) return false;
    return WriteJobTo(ToPath(*chosen));
}

// A failure in either building or writing the job shows one message. jobPath_ and the saved
// snapshot stay as they were, so the title keeps its modified mark.
bool MainWindow::WriteJobTo(const std::string& path) {
    std::string reason;
    Job job;
    if (!JobFromSession(session_, JobSources(), path, job, reason) ||
        !WriteJob(job, path, reason)) {
        prompts_.ShowMessage(kErrorTitle, "Unable To Save The Job:\r\n" + path + "\r\n" + reason,
                             MessageIcon::Critical);
        return false;
    }
    JobSaved(path);
    return true;
}

// The limit boxes' current text replaces the session's values, so the job keeps what the boxes
// show.
SettingsSources MainWindow::JobSources() const {
    SettingsSources sources = SourcesFromSession(session_);
    sources.horLimitBox = ToText(txtHLim->text());
    sources.verLimitBox = ToText(txtVLim->text());
    return sources;
}

std::string MainWindow::CurrentJobText() const {
    return JobText(JobOfSession(session_, JobSources(), jobPath_));
}

// The path is set first because CurrentJobText builds the job for jobPath_.
void MainWindow::JobSaved(const std::string& path) {
    jobPath_ = path;
    savedJob_ = CurrentJobText();
    savedExclusions_ = ExclusionsKey(session_);
    recent_->Remember(FromPath(path));
    UpdateJobTitle();
}

// Without a job path the session is never marked modified.
bool MainWindow::JobModified() const {
    return !jobPath_.empty() && CurrentJobText() != savedJob_;
}

void MainWindow::UpdateJobTitle() {
    if (jobPath_.empty()) {
        setWindowTitle(" Tandrel");
        setWindowModified(false);
        return;
    }
    // Qt shows its modified mark at "[*]" when setWindowModified is true.
    setWindowTitle(" Tandrel - " + QFileInfo(FromPath(jobPath_)).fileName() + "[*]");
    setWindowModified(JobModified());
}

bool MainWindow::ExclusionsUnsaved() const {
    // An empty exclusion list never counts as unsaved, even when the saved job had exclusions.
    return !session_.Exclusions.empty() &&
           (jobPath_.empty() || ExclusionsKey(session_) != savedExclusions_);
}

// For example, three exclusions, one of them with a reason, under job p give "3 shots are left out
// of the computation, 1 with a reason, not as the job p keeps them." followed by the losing text.
bool MainWindow::MayLoseExclusions(Question question, const std::string& losing) {
    if (!ExclusionsUnsaved()) return true;
    const auto& left = session_.Exclusions;
    const auto reasons = std::count_if(left.begin(), left.end(),
                                       [](const ShotExclusion& e) { return !e.Reason.empty(); });
    std::string text = std::to_string(left.size()) +
                       (left.size() == 1 ? " shot is" : " shots are") +
                       " left out of the computation";
    if (reasons > 0) text += ", " + std::to_string(reasons) + " with a reason";
    if (!jobPath_.empty()) text += ", not as the job " + jobPath_ + " keeps them";
    text += ".\r\n" + losing;
    return prompts_.Ask(question, text) == Answer::Yes;
}

void MainWindow::ExitAsked() {
    if (!MayLoseExclusions(Question::ExitExclusions,
                           "Exit forgets them; Save Job keeps them.\r\n\r\nExit all the same?"))
        return;
    // The flag lets closeEvent pass without asking a second time if it runs after this quit.
    exitConfirmed_ = true;
    QApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exitConfirmed_ &&
        !MayLoseExclusions(Question::ExitExclusions,
                           "Exit forgets them; Save Job keeps them.\r\n\r\nExit all the same?")) {
        event->ignore();
        return;
    }
    // The window's place is saved only when the close is accepted.
    SaveWindowPlace();
    QMainWindow::closeEvent(event);
}

}  // namespace tandrel::ui
