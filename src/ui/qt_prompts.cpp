#include "ui/qt_prompts.h"

#include <QMessageBox>

#include "core/text.h"
#include "ui/prefix_dialog.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// Engine texts hold paths (system bytes) and ASCII words; message boxes break lines at LF. Text
// quoted from a file shows its control characters as \x1B, never as invisible or odd glyphs.
QString MessageText(const std::string& text) {
    return FromPath(VisibleControls(text)).replace("\r\n", "\n");
}

}  // namespace

Answer QtPrompts::Ask(Question question, const std::string& text) {
    const Buttons buttons = QuestionButtons(question);
    if (buttons == Buttons::SaveDiscardCancel) {
        // Saving is the answer that loses nothing; Escape cancels.
        const auto chosen = QMessageBox::question(
            parent_, FromText(QuestionTitle(question)), MessageText(text),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        return chosen == QMessageBox::Save      ? Answer::Yes
               : chosen == QMessageBox::Discard ? Answer::No
                                                : Answer::Cancel;
    }
    const auto standard = buttons == Buttons::YesNoCancel
                              ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                              : QMessageBox::Yes | QMessageBox::No;
    const auto chosen = QMessageBox::question(
        parent_, FromText(QuestionTitle(question)), MessageText(text), standard,
        DefaultAnswer(question) == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    if (chosen == QMessageBox::Yes) return Answer::Yes;
    if (chosen == QMessageBox::No) return Answer::No;
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
}

void QtPrompts::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    const QString t = FromText(title);
    const QString m = MessageText(text);
    switch (icon) {
        case MessageIcon::Critical:
            QMessageBox::critical(parent_, t, m);
            break;
        case MessageIcon::Warning:
            QMessageBox::warning(parent_, t, m);
            break;
        case MessageIcon::Information:
            QMessageBox::information(parent_, t, m);
            break;
    }
}

std::optional<std::string> QtPrompts::ChoosePrefixes(const std::string& path,
                                                     const std::vector<std::string>& found) {
    // Created once and kept, like the program's other dialogs.
    if (!prefixDialog_) prefixDialog_ = new PrefixDialog(parent_);
    return prefixDialog_->Choose(path, found);
}

}  // namespace tandrel::ui
