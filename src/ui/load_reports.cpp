#include "ui/load_reports.h"

#include <QFileInfo>
#include <QStatusBar>
#include <filesystem>
#include <fstream>

#include "core/prompts.h"
#include "loading/file_loading.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {
// Long enough to read a line of counts; the list of loaded files keeps them.
constexpr int kSummaryMilliseconds = 15000;
}  // namespace

namespace {

// Why a file named on the command line gave nothing, as a chosen file's message would say; empty
// when that was told already (a file too large to load).
std::string UnreadText(const std::string& path, LoadStatus status) {
    namespace fs = std::filesystem;
    if (path.empty()) return {};
    std::error_code error;
    const fs::file_status what = fs::status(path, error);
    if (status == LoadStatus::CannotOpen) {
        if (!fs::exists(what)) return "Unable To Open Specified File (no such file):\r\n" + path;
        if (fs::is_directory(what))
            return "Unable To Open Specified File (a folder, not a file):\r\n" + path;
        if (std::ifstream(path, std::ios::binary).good()) return {};
        return "Unable To Open Specified File:\r\n" + path;
    }
    if (status != LoadStatus::Unrecognized) return {};
    if (fs::is_regular_file(what) && fs::file_size(path, error) == 0 && !error)
        return "Unrecognized File Format (the file is empty) in\r\n" + path;
    return "Unrecognized File Format in\r\n" + path +
           "\r\nChoose its columns with File > Point File Layout.";
}

}  // namespace

void LoadReports::Tell(const std::string& path, const LoadResult& result, bool unreadUntold) {
    const LoadSummary& summary = result.summary;
    const bool loaded = result.status == LoadStatus::Loaded;
    if (result.status == LoadStatus::AlreadyLoaded) {
        pending_.push_back(AlreadyLoadedText(path, result));
        return;
    }
    if (!loaded && result.status != LoadStatus::NothingStored) {
        if (!unreadUntold) return;
        if (std::string text = UnreadText(path, result.status); !text.empty())
            pending_.push_back(std::move(text));
        return;
    }
    status_->showMessage(QFileInfo(FromPath(path)).fileName() + ": " + FromText(summary.ReadAs) +
                             ": " + FromText(LoadSummaryText(summary)),
                         kSummaryMilliseconds);
    // A file that stored nothing has its own warning already; only the coordinates advice is new.
    if ((loaded && SummaryNeedsWarning(summary)) || summary.LooksGeographic)
        pending_.push_back(LoadWarningText(path, summary));
}

void LoadReports::End() {
    if (--open_ > 0 || pending_.empty()) return;
    std::string text;
    for (const std::string& warning : pending_) text += (text.empty() ? "" : "\r\n\r\n") + warning;
    pending_.clear();
    prompts_.ShowMessage(kWarningTitle, text, MessageIcon::Warning);
}

}  // namespace tandrel::ui
