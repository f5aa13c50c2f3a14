#include "ui/load_reports.h"

#include <QFileInfo>
#include <QStatusBar>

#include "core/prompts.h"
#include "loading/file_loading.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {
// Long enough to read a line of counts; the list of loaded files keeps them.
constexpr int kSummaryMilliseconds = 15000;
}  // namespace

void LoadReports::Tell(const std::string& path, const LoadResult& result) {
    const LoadSummary& summary = result.summary;
    const bool loaded = result.status == LoadStatus::Loaded;
    if (!loaded && result.status != LoadStatus::NothingStored) return;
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
