// The engine's questions and messages as real message boxes and the prefix dialog.
#pragma once

#include "core/prompts.h"

class QWidget;

namespace tandrel::ui {

class PrefixDialog;

class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    // The window the message boxes belong to, once it exists.
    void SetParent(QWidget* parent) { parent_ = parent; }
    Answer Ask(Question question, const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    std::optional<std::string> ChoosePrefixes(const std::string& path,
                                              const std::vector<std::string>& found) override;
    std::optional<std::string> ChooseGrid(const std::string& path) override;

  private:
    QWidget* parent_;
    PrefixDialog* prefixDialog_ = nullptr;
};

}  // namespace tandrel::ui
