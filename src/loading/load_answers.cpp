/*
 * AnsweringPrompts stands in front of another Prompts for one load. Each load question is answered
 * from the given answers when they hold one for it, and asked of `inner` otherwise. Either way the
 * answer is noted, so `Answers()` afterwards holds what a job must store to load the file again
 * the same way. Questions that are not about reading the file go straight to `inner` and are not
 * noted.
 */
#include "loading/load_answers.h"

namespace tandrel {

namespace {

// The slot of a load question, or null for a question that is not about reading the file.
std::optional<Answer> LoadAnswers::*SlotOf(Question question) {
    // Gives a pointer to the member of LoadAnswers that holds the question's answer, so Ask reads
    // and notes through one slot.
    switch (question) {
        case Question::UnitsMismatch:
            return &LoadAnswers::Units;
        case Question::SlashComments:
            return &LoadAnswers::SlashComments;
        case Question::GeographicCoordinates:
            return &LoadAnswers::Geographic;
        case Question::ExportOptionsHidden:
        case Question::ClearExclusions:
        case Question::ExitExclusions:
            break;
    }
    return nullptr;
}

}  // namespace

Answer AnsweringPrompts::Ask(Question question, const std::string& text) {
    const auto slot = SlotOf(question);
    if (!slot) return inner_.Ask(question, text);
    // An empty optional in the given answers counts as not given, so that question is still asked.
    const Answer answer = given_ && (given_->*slot) ? *(given_->*slot) : inner_.Ask(question, text);
    noted_.*slot = answer;
    return answer;
}

std::optional<std::string> AnsweringPrompts::ChoosePrefixes(const std::string& path,
                                                            const std::vector<std::string>& found) {
    noted_.PrefixesAsked = true;
    // A given choice is taken whenever the earlier load asked, even when it chose no prefixes; a
    // given answers set that never asked still asks now.
    noted_.DiscardPrefixes = given_ && given_->PrefixesAsked ? given_->DiscardPrefixes
                                                             : inner_.ChoosePrefixes(path, found);
    return noted_.DiscardPrefixes;
}

}  // namespace tandrel
