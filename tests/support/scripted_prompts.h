// Prompts answered from a script, remembering everything the engine said.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/prompts.h"

namespace tandrel::test {

class ScriptedPrompts : public Prompts {
  public:
    struct Said {
        std::string title;
        std::string text;
    };

    std::deque<Answer> answers;                       // for Ask, in order; No when empty
    std::deque<std::optional<std::string>> prefixes;  // for ChoosePrefixes; keep all when empty
    std::deque<std::string> grids;                    // for ChooseGrid; none chosen when empty

    std::vector<Question> asked;
    std::vector<Said> questions;
    std::vector<Said> messages;
    std::vector<std::vector<std::string>> prefixDialogs;

    // Called as a question is asked, to look at the screen at that moment; may be empty.
    std::function<void()> onAsk;

    Answer Ask(Question question, const std::string& text) override {
        if (onAsk) onAsk();
        asked.push_back(question);
        questions.push_back({QuestionTitle(question), text});
        if (answers.empty()) return Answer::No;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
        messages.push_back({title, text});
    }
    std::optional<std::string> ChoosePrefixes(const std::string&,
                                              const std::vector<std::string>& found) override {
        prefixDialogs.push_back(found);
        if (prefixes.empty()) return std::nullopt;
        auto typed = prefixes.front();
        prefixes.pop_front();
        return typed;
    }
    std::optional<std::string> ChooseGrid(const std::string&) override {
        if (grids.empty()) return std::nullopt;
        std::string grid = grids.front();
        grids.pop_front();
        return grid;
    }
};

}  // namespace tandrel::test
