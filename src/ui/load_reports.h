// What loads tell the user: each load's summary in the status bar for a while and, for the loads
// that belong together (one drop, one choice of files, the files named at start-up), one warning
// for the lines or records they left out, naming every file, so that nothing is dropped without a
// word.
#pragma once

#include <string>
#include <vector>

class QStatusBar;

namespace tandrel {
class Prompts;
struct LoadResult;
}  // namespace tandrel

namespace tandrel::ui {

class LoadReports {
  public:
    LoadReports(Prompts& prompts, QStatusBar* status) : prompts_(prompts), status_(status) {}
    // Opened and closed around the loads of one group; groups may nest.
    void Begin() { ++open_; }
    void End();
    // What the load of `path` read. `unreadUntold`: a file that could not be read or recognised
    // has not been told yet (a file named on the command line); it is told with the group's
    // warning.
    void Tell(const std::string& path, const LoadResult& result, bool unreadUntold = false);

  private:
    Prompts& prompts_;
    QStatusBar* status_;
    int open_ = 0;
    std::vector<std::string> pending_;  // told when the last load of a group ends
};

}  // namespace tandrel::ui
