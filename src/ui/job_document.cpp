/*
 * Ties the session to a job file on disk. Opening reads the job, checks its input files and asks
 * before unsaved work is lost. It then clears and reloads the session through the JobWindow hooks
 * and applies the job's exclusions. Saved records the path, the job text and an exclusions key.
 * Modified and ExclusionsUnsaved compare the live session against these. The window title carries
 * the job name and Qt's modified mark. Exit and window close both go through MayExit, and
 * exitConfirmed_ keeps the question from being asked twice.
 */
#include "ui/job_document.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

#include "loading/file_loading.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "settings/job_file.h"
#include "ui/file_choosers.h"
#include "ui/file_filters.h"
#include "ui/qt_text.h"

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

JobDocument::JobDocument(Session& session, Prompts& prompts, FileChoosers& choosers,
                         QMainWindow* window, JobWindow hooks)
    : QObject(window),
      session_(session),
      prompts_(prompts),
      choosers_(choosers),
      window_(window),
      hooks_(std::move(hooks)) {}

void JobDocument::Open() {
    const QString initial = FromPath(path_);
    const auto chosen =
        choosers_.OpenFiles(window_, "Open A Tandrel Job", initial, JobFileFilters());
    // Nothing happens when the chooser is cancelled. Only the first chosen file is opened.
    if (!chosen || chosen->isEmpty()) return;
    OpenFile(ToPath(chosen->front()));
}

bool JobDocument::OpenFile(const std::string& path) {
    std::string error;
    const std::optional<Job> job = ReadJob(path, error);
    if (!job) {
        prompts_.ShowMessage(kErrorTitle, "Unable To Open The Job:\r\n" + error,
                             MessageIcon::Critical);
        return false;
    }
    std::string missing, changed;
    for (const JobInput& input : job->inputs) {
        const std::string where = InputPath(path, input);
        // Missing inputs stop the open before anything is cleared. Changed inputs are loaded
        // anyway and reported at the end.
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
    // Asked before clearAll, so answering Cancel leaves the session exactly as it was.
    if (!MayLoseExclusions(Question::ClearExclusions,
                           "Opening the job " + path + " forgets them with the loaded files."))
        return false;
    hooks_.clearAll();

    SettingsSources sources;
    ApplyJobSettings(*job, session_, sources);
    // Settings are applied and shown before the loads. Exclusions are applied after endLoads,
    // because they name shots by file and line in the loaded files.
    hooks_.showOptions(sources);
    hooks_.beginLoads();
    for (const JobInput& input : job->inputs) {
        LoadRequest request{InputPath(path, input)};
        request.listedAs = input.listedAs;
        request.answers = &input.answers;
        request.control = input.control;
        hooks_.load(request);
    }
    hooks_.endLoads();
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
    // Recorded after loads and exclusions, so Modified is false right after a successful open.
    Saved(path);
    // Computation runs only when at least one file was loaded.
    if (session_.Files.FileCount > 0) hooks_.compute();
    UpdateTitle();
    return true;
}

bool JobDocument::Save() {
    return path_.empty() ? SaveAs() : WriteTo(path_);
}

bool JobDocument::SaveAs() {
    QString initial = FromPath(path_);
    // Named after the first file loaded, beside it.
    if (initial.isEmpty() && !session_.Files.FirstFilePath.empty()) {
        const QFileInfo first(FromPath(session_.Files.FirstFilePath));
        // For a first file /data/site.v2.pts, completeBaseName gives "site.v2", and the proposed
        // name is /data/site.v2.tandrel-job.
        initial = first.absolutePath() + "/" + first.completeBaseName() + "." + kJobSuffix;
    }
    auto chosen =
        choosers_.SaveFile(window_, "Save The Tandrel Job As", initial, true, JobFileFilters());
    if (!chosen) return false;
    // A name typed without a suffix gets the job's, so that the job is known as one.
    if (QFileInfo(*chosen).suffix().isEmpty()) *chosen += QString(".") + kJobSuffix;
    if (hooks_.refusesOutput(ToPath(*chosen))) return false;
    return WriteTo(ToPath(*chosen));
}

bool JobDocument::WriteTo(const std::string& path) {
    std::string reason;
    Job job;
    // The write is attempted only if building the job succeeds. Either failure reports its reason
    // in the same message.
    if (!JobFromSession(session_, hooks_.sources(), path, job, reason) ||
        !WriteJob(job, path, reason)) {
        prompts_.ShowMessage(kErrorTitle, "Unable To Save The Job:\r\n" + path + "\r\n" + reason,
                             MessageIcon::Critical);
        return false;
    }
    Saved(path);
    return true;
}

std::string JobDocument::CurrentText() const {
    // The text is built with path_, the job's own path, so an unchanged session compares equal to
    // saved_.
    return JobText(JobOfSession(session_, hooks_.sources(), path_));
}

void JobDocument::Saved(const std::string& path) {
    path_ = path;
    saved_ = CurrentText();
    savedExclusions_ = ExclusionsKey(session_);
    hooks_.remember(path);
    UpdateTitle();
}

void JobDocument::Forget() {
    path_.clear();
    UpdateTitle();
}

bool JobDocument::Modified() const {
    // With no job path, the session never counts as modified. Only exclusions then lead
    // MayLoseExclusions to ask.
    return !path_.empty() && CurrentText() != saved_;
}

void JobDocument::UpdateTitle() {
    if (path_.empty()) {
        window_->setWindowTitle(" Tandrel");
        window_->setWindowModified(false);
        return;
    }
    // Qt shows the mark in place of "[*]" only while the window is flagged as modified.
    window_->setWindowTitle(" Tandrel - " + QFileInfo(FromPath(path_)).fileName() + "[*]");
    // Modified is evaluated here, so the mark changes only when UpdateTitle is called.
    window_->setWindowModified(Modified());
}

bool JobDocument::ExclusionsUnsaved() const {
    // With no job path, any exclusion is unsaved. With a job, only a change in the key counts.
    return !session_.Exclusions.empty() &&
           (path_.empty() || ExclusionsKey(session_) != savedExclusions_);
}

bool JobDocument::MayLoseExclusions(Question question, const std::string& losing) {
    const bool exclusions = ExclusionsUnsaved();
    if (!exclusions && !Modified()) return true;
    std::string text;
    if (exclusions) {
        const auto& left = session_.Exclusions;
        const auto reasons = std::count_if(
            left.begin(), left.end(), [](const ShotExclusion& e) { return !e.Reason.empty(); });
        // For example, 3 shots with 2 reasons gives "3 shots are left out of the computation, 2
        // with a reason".
        text = std::to_string(left.size()) + (left.size() == 1 ? " shot is" : " shots are") +
               " left out of the computation";
        if (reasons > 0) text += ", " + std::to_string(reasons) + " with a reason";
        if (!path_.empty()) text += ", not as the job " + path_ + " keeps them";
    } else {
        text = "The job " + path_ + " has changes that are not saved";
    }
    text += ".\r\n" + losing + "\r\n\r\nSave the job first?";
    switch (prompts_.Ask(question, text)) {
        case Answer::Yes:
            // Save goes to SaveAs when there is no path. Its result is returned, so a save that
            // fails or is cancelled stops the action.
            return Save();
        case Answer::No:
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

bool JobDocument::MayExit() {
    return MayLoseExclusions(Question::ExitExclusions, "Exit forgets them.");
}

void JobDocument::ExitAsked() {
    if (!MayExit()) return;
    // Set before quitting, so a close request that arrives afterwards passes CloseAsked without a
    // second question.
    exitConfirmed_ = true;
    QApplication::quit();
}

void JobDocument::CloseAsked(QCloseEvent* event) {
    // Ignoring the event keeps the window open.
    if (!exitConfirmed_ && !MayExit()) event->ignore();
}

}  // namespace tandrel::ui
