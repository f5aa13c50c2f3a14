// Progress of a long load or Compute, shown over the window only when the work takes more than a
// moment; the engine's questions go through it.
#pragma once

#include <QString>
#include <functional>

#include "core/prompts.h"

class QProgressDialog;
class QWidget;

namespace tandrel::ui {

// Shows progress while a long load or Compute runs, and keeps the window painting meanwhile. The
// dialog appears only when the work takes more than a moment. The engine's questions go through it:
// a progress dialog is window-modal, so one that showed itself over a question would take the
// question's input away and the program would wait forever. The dialog is gone while a question is
// open and comes back with the next step of the work.
class BusyProgress : public Prompts {
  public:
    BusyProgress(Prompts& prompts, QWidget* parent, const QString& label)
        : prompts_(prompts), parent_(parent), label_(label) {}
    ~BusyProgress() override;
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    Answer Ask(Question question, const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    std::optional<std::string> ChoosePrefixes(const std::string& path,
                                              const std::vector<std::string>& found) override;
    std::optional<std::string> ChooseGrid(const std::string& path) override;

    // What the work calls now and then with how much of it is done (0 to 1).
    std::function<void(double done)> Tell() {
        return [this](double done) { Show(done); };
    }

  private:
    void Show(double done);
    // Deleting the dialog also stops its own timer, which would show it after the delay.
    void Dismiss();

    Prompts& prompts_;
    QWidget* parent_;
    QString label_;
    QProgressDialog* dialog_ = nullptr;
};

}  // namespace tandrel::ui
