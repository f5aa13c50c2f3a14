// How the engine talks to the user while it works. The desktop program answers with real dialogs,
// the batch tool from its flags, tests from a script.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tandrel {

enum class Answer { Yes, No, Cancel };
// SaveDiscardCancel: Save answers Yes and Discard answers No.
enum class Buttons { YesNo, YesNoCancel, SaveDiscardCancel };
enum class MessageIcon { Critical, Warning, Information };

// Every question the program asks. Its title and buttons follow from it, so an answer can be
// given by question (the batch tool's flags, a test's script) without reading any text.
enum class Question {
    UnitsMismatch,        // elevations that look like the other unit system: convert the file?
    SlashComments,        // is "/" the comment delimiter of a comma-delimited Geopak file?
    ExportOptionsHidden,  // saving the settings: show the export options first?
    ClearExclusions,      // Clear All would forget what no job keeps: save the job first?
    ExitExclusions,       // Exit would forget it
    // A file whose coordinates look like longitude and latitude, with no grid to take them to:
    // Yes converts them to a grid (chosen now when none is), No reads them as grid coordinates
    // all the same, Cancel skips the file.
    GeographicCoordinates,
};

inline const char* QuestionTitle(Question question) {
    switch (question) {
        case Question::UnitsMismatch:
            return "Possible Units Problem";
        case Question::SlashComments:
            return "File Format";
        case Question::ClearExclusions:
            return "Clear All";
        case Question::ExitExclusions:
            return "Exit";
        case Question::GeographicCoordinates:
            return "Longitude And Latitude";
        case Question::ExportOptionsHidden:
            break;
    }
    return "The EXPORT options are not visible";
}

inline Buttons QuestionButtons(Question question) {
    if (question == Question::ClearExclusions || question == Question::ExitExclusions)
        return Buttons::SaveDiscardCancel;
    return question == Question::SlashComments ? Buttons::YesNo : Buttons::YesNoCancel;
}

// The answer as its button names it.
inline const char* AnswerName(Answer answer) {
    switch (answer) {
        case Answer::Yes:
            return "Yes";
        case Answer::No:
            return "No";
        case Answer::Cancel:
            break;
    }
    return "Cancel";
}

// The answer Enter gives: never one that changes the file's values ("Possible Units Problem"
// reads the file as it is unless the user chooses to convert it), nor one that computes degrees
// as lengths.
inline Answer DefaultAnswer(Question question) {
    if (question == Question::GeographicCoordinates) return Answer::Cancel;
    return question == Question::UnitsMismatch ? Answer::No : Answer::Yes;
}

// The caption of an answer's button where the question names its own; null for the plain name.
inline const char* AnswerCaption(Question question, Answer answer) {
    if (question != Question::GeographicCoordinates) return nullptr;
    switch (answer) {
        case Answer::Yes:
            return "Convert to Grid...";
        case Answer::No:
            return "Read as Grid";
        case Answer::Cancel:
            break;
    }
    return "Skip File";
}

inline constexpr const char* kErrorTitle = "Tandrel Error";
inline constexpr const char* kWarningTitle = "Tandrel Warning";

class Prompts {
  public:
    virtual ~Prompts() = default;
    // A question with a question icon, titled and buttoned as the question says.
    virtual Answer Ask(Question question, const std::string& text) = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& title, const std::string& text,
                             MessageIcon icon) = 0;
    // The point-number prefix dialog: the text typed before "Discard Selected Prefixes", or
    // nothing for "Keep All Prefixes" (or a closed dialog).
    virtual std::optional<std::string> ChoosePrefixes(const std::string& path,
                                                      const std::vector<std::string>& found) = 0;
    // The grid (a projected system's code) to convert a file's longitude and latitude to, chosen
    // while the file loads; nothing when none was chosen. A front end that cannot offer the
    // choice chooses nothing.
    virtual std::optional<std::string> ChooseGrid(const std::string& /*path*/) {
        return std::nullopt;
    }
};

}  // namespace tandrel
