// The job the session is: File > Open Job…, Save Job and Save Job As…, the job's name and its
// modified mark in the window's title, and the question before shots left out are lost unsaved.
#pragma once

#include <QObject>
#include <functional>
#include <string>

class QCloseEvent;
class QMainWindow;

namespace tandrel {
struct Session;
struct SettingsSources;
struct LoadRequest;
enum class Question;
class Prompts;
}  // namespace tandrel

namespace tandrel::ui {

class FileChoosers;

// What a job asks of the window it is opened in.
struct JobWindow {
    // Forgets every loaded file, as Clear All does.
    std::function<void()> clearAll;
    // Shows the options the job put in the session; `typed`: the limit boxes as the job kept them.
    std::function<void(const SettingsSources& typed)> showOptions;
    // Loads of one group: begun, one file, ended.
    std::function<void()> beginLoads;
    std::function<void(const LoadRequest& request)> load;
    std::function<void()> endLoads;
    std::function<void()> compute;
    // The settings as a job keeps them: the header texts in use and the limit boxes as typed.
    std::function<SettingsSources()> sources;
    // True, the user told, when a job must not be written to `path`.
    std::function<bool(const std::string& path)> refusesOutput;
    // A file opened or saved, for the recent files.
    std::function<void(const std::string& path)> remember;
};

class JobDocument : public QObject {
    Q_OBJECT
  public:
    JobDocument(Session& session, Prompts& prompts, FileChoosers& choosers, QMainWindow* window,
                JobWindow hooks);

    // False when nothing was opened or saved.
    void Open();
    bool OpenFile(const std::string& path);
    bool Save();
    bool SaveAs();
    const std::string& path() const { return path_; }
    // The session no longer is the job last opened or saved.
    bool Modified() const;
    // What is left is no job's: the next Save Job asks where.
    void Forget();
    // The job's name and modified mark in the window's title.
    void UpdateTitle();
    // True when nothing unsaved would be lost, or the user, asked, saves the job first or lets
    // it go (Save / Discard / Cancel, Save the default).
    bool MayLoseExclusions(Question question, const std::string& losing);
    // Exit as the user gives it: asks first when shots left out would be lost unsaved.
    void ExitAsked();
    // The window is closing: asks as Exit does, unless Exit has asked already.
    void CloseAsked(QCloseEvent* event);

  private:
    // The question before Exit (or closing the window) forgets shots left out.
    bool MayExit();
    bool WriteTo(const std::string& path);
    std::string CurrentText() const;
    void Saved(const std::string& path);
    // Shots left out, or reasons, that no saved job keeps: asked about before they are lost.
    bool ExclusionsUnsaved() const;

    Session& session_;
    Prompts& prompts_;
    FileChoosers& choosers_;
    QMainWindow* window_;
    JobWindow hooks_;
    std::string path_;             // the job last opened or saved; empty: none
    std::string saved_;            // its text as saved, without the sums
    std::string savedExclusions_;  // the shots it leaves out, with their reasons
    bool exitConfirmed_ = false;
};

}  // namespace tandrel::ui
