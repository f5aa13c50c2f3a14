// The window's side of point file layouts and of the load summary.
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "core/prompts.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "ui/layout_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {
// Long enough to read a line of counts; the list of loaded files keeps them.
constexpr int kSummaryMilliseconds = 15000;
}  // namespace

void MainWindow::ChoosePointFileLayout() {
    LayoutDialog dialog(choosers_, this);
    if (const auto chosen = dialog.Choose(session_.Options.Layout)) UsePointFileLayout(*chosen);
}

void MainWindow::UsePointFileLayout(const PointFileLayout& layout) {
    session_.Options.Layout = layout;
    ShowLayoutInUse();
}

void MainWindow::ShowLayoutInUse() {
    const QString text = "Point files: " + FromText(LayoutDescription(session_.Options.Layout));
    lblLayout->setText(text);
    lblLayout->setToolTip(text);
    // Never cut: the layout in use decides how every file is read.
    lblLayout->setMinimumWidth(lblLayout->sizeHint().width());
}

// Every load tells what it read; lines or records left out are also told in a warning, so that
// nothing is dropped without a word.
void MainWindow::ShowLoadSummary(const std::string& path, const LoadResult& result) {
    const LoadSummary& summary = result.summary;
    const bool loaded = result.status == LoadStatus::Loaded;
    if (!loaded && result.status != LoadStatus::NothingStored) return;
    statusBar()->showMessage(QFileInfo(FromPath(path)).fileName() + ": " +
                                 FromText(summary.ReadAs) + ": " +
                                 FromText(LoadSummaryText(summary)),
                             kSummaryMilliseconds);
    // A file that stored nothing has its own warning already; only the coordinates advice is new.
    if ((loaded && SummaryNeedsWarning(summary)) || summary.LooksGeographic)
        pendingWarnings_.push_back(LoadWarningText(path, summary));
}

void MainWindow::EndLoads() {
    if (--loadsOpen_ > 0 || pendingWarnings_.empty()) return;
    std::string text;
    for (const std::string& warning : pendingWarnings_)
        text += (text.empty() ? "" : "\r\n\r\n") + warning;
    pendingWarnings_.clear();
    prompts_.ShowMessage(kWarningTitle, text, MessageIcon::Warning);
}

}  // namespace tandrel::ui
