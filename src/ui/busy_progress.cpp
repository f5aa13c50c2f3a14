/*
 * Every Prompts call first deletes any progress dialog, then forwards to the wrapped prompts, so
 * no question ever sits under a window-modal progress dialog. Show creates the dialog again on the
 * next progress step.
 */
#include "ui/busy_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace tandrel::ui {

// A dialog still open when the work ends is deleted here.
BusyProgress::~BusyProgress() {
    delete dialog_;
}

Answer BusyProgress::Ask(Question question, const std::string& text) {
    Dismiss();
    return prompts_.Ask(question, text);
}

void BusyProgress::ShowMessage(const std::string& title, const std::string& text,
                               MessageIcon icon) {
    Dismiss();
    prompts_.ShowMessage(title, text, icon);
}

std::optional<std::string> BusyProgress::ChoosePrefixes(const std::string& path,
                                                        const std::vector<std::string>& found) {
    Dismiss();
    return prompts_.ChoosePrefixes(path, found);
}

std::optional<std::string> BusyProgress::ChooseGrid(const std::string& path) {
    Dismiss();
    return prompts_.ChooseGrid(path);
}

void BusyProgress::Show(double done) {
    if (!dialog_) {
        // The range is 0 to 1000. The 400 ms minimum duration keeps it hidden for short work, and
        // with no cancel button the work cannot be stopped from it.
        dialog_ = new QProgressDialog(label_, QString(), 0, 1000, parent_);
        dialog_->setObjectName("progress");
        dialog_->setWindowTitle(" Tandrel");
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setMinimumDuration(400);
        dialog_->setCancelButton(nullptr);
    }
    // The fraction is truncated to thousandths: 0.25 shows 250, and 0.9995 shows 999.
    dialog_->setValue(static_cast<int>(done * 1000));
    // Events are handled so the window repaints, but user input is excluded, so clicks and keys do
    // not reach the window while the work runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyProgress::Dismiss() {
    delete dialog_;
    dialog_ = nullptr;
}

}  // namespace tandrel::ui
