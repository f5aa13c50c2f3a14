// The questions of a load answered from answers given before, and every answer noted, so that a
// job can load its files again the way they were loaded when it was saved.
#pragma once

#include "core/prompts.h"
#include "model/loading_context.h"

namespace tandrel {

class AnsweringPrompts : public Prompts {
  public:
    // `given` may be null: every question goes to `inner`.
    AnsweringPrompts(Prompts& inner, const LoadAnswers* given) : inner_(inner), given_(given) {}

    Answer Ask(Question question, const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override {
        inner_.ShowMessage(title, text, icon);
    }
    std::optional<std::string> ChoosePrefixes(const std::string& path,
                                              const std::vector<std::string>& found) override;
    std::optional<std::string> ChooseGrid(const std::string& path) override {
        return inner_.ChooseGrid(path);
    }

    // The answers of this load, given or asked.
    const LoadAnswers& Answers() const { return noted_; }

  private:
    Prompts& inner_;
    const LoadAnswers* given_;
    LoadAnswers noted_;
};

}  // namespace tandrel
