/*
 * Answers the engine's Prompts with Qt message boxes, all owned by parent_, which may be null
 * until SetParent is called. Ask uses one of three kinds of box. It uses a box with named buttons
 * when the question has its own captions, Save/Discard/Cancel or standard Yes/No(/Cancel) boxes
 * otherwise, and it maps each box's result back to an Answer. ShowMessage picks the static box
 * that matches the icon. Message bodies pass through MessageText, and the prefix chooser reuses
 * one PrefixDialog.
 */
#include "ui/qt_prompts.h"

#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "core/text.h"
#include "ui/crs_boxes.h"
#include "ui/prefix_dialog.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

namespace {

// Engine texts hold paths (system bytes) and ASCII words; message boxes break lines at LF. Text
// quoted from a file shows its control characters as \x1B, never as invisible or odd glyphs.
QString MessageText(const std::string& text) {
    return FromPath(VisibleControls(text)).replace("\r\n", "\n");
}

// A question whose answers have names of their own; Escape and closing give the default.
Answer AskWithCaptions(QWidget* parent, Question question, const std::string& text) {
    QMessageBox box(QMessageBox::Question, FromText(QuestionTitle(question)), MessageText(text),
                    QMessageBox::NoButton, parent);
    box.setObjectName("questionBox");
    if (question == Question::GeographicCoordinates)
        box.setInformativeText(
            "Convert to Grid converts them to the grid named in the Grid (CRS) box, or to one you "
            "choose now. Read as Grid reads them as grid coordinates all the same. Skip File "
            "leaves the file out.");
    // clickedButton gives back a button, not a role, so each added button is mapped to its answer.
    std::map<QAbstractButton*, Answer> answers;
    const Answer order[] = {Answer::Yes, Answer::No, Answer::Cancel};
    // The roles, paired with the answers by index, let the platform set the buttons' order in the
    // box.
    const QMessageBox::ButtonRole roles[] = {QMessageBox::AcceptRole, QMessageBox::DestructiveRole,
                                             QMessageBox::RejectRole};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = box.addButton(FromText(AnswerCaption(question, order[i])), roles[i]);
        answers[button] = order[i];
        // The default button is also the escape button, so Escape gives the same answer as Enter.
        if (order[i] == DefaultAnswer(question)) {
            box.setDefaultButton(button);
            box.setEscapeButton(button);
        }
    }
    box.exec();
    // If no button in the map was clicked, the default answer stands.
    const auto chosen = answers.find(box.clickedButton());
    return chosen != answers.end() ? chosen->second : DefaultAnswer(question);
}

}  // namespace

Answer QtPrompts::Ask(Question question, const std::string& text) {
    // A caption for Yes marks a question whose answers have names of their own.
    if (AnswerCaption(question, Answer::Yes)) return AskWithCaptions(parent_, question, text);
    const Buttons buttons = QuestionButtons(question);
    if (buttons == Buttons::SaveDiscardCancel) {
        // Saving is the answer that loses nothing; Escape cancels.
        const auto chosen = QMessageBox::question(
            parent_, FromText(QuestionTitle(question)), MessageText(text),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Save reads as Yes and Discard as No; any other result, such as Cancel or Escape, reads
        // as Cancel.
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
    // A result that is neither Yes nor No reads as Cancel when Cancel was offered, and as No
    // otherwise.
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

std::optional<std::string> QtPrompts::ChooseGrid(const std::string& path) {
    return AskForGrid(parent_, path);
}

std::optional<std::string> QtPrompts::ChoosePrefixes(const std::string& path,
                                                     const std::vector<std::string>& found) {
    // Created once and kept, like the program's other dialogs.
    if (!prefixDialog_) prefixDialog_ = new PrefixDialog(parent_);
    // Choose refills the dialog each time, so the kept dialog carries no text or result from one
    // file to the next.
    return prefixDialog_->Choose(path, found);
}

}  // namespace tandrel::ui
