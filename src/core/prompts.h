// How the engine talks to the user while it works. The desktop program answers with real dialogs,
// the batch tool from its flags, tests from a script.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tandrel {

enum class Answer { Yes, No, Cancel };
enum class Buttons { YesNo, YesNoCancel };
enum class MessageIcon { Critical, Warning, Information };

inline constexpr const char* kErrorTitle = "Tandrel Error";
inline constexpr const char* kWarningTitle = "Tandrel Warning";

class Prompts {
  public:
    virtual ~Prompts() = default;
    // A question with a question icon.
    virtual Answer Ask(const std::string& title, const std::string& text, Buttons buttons) = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& title, const std::string& text,
                             MessageIcon icon) = 0;
    // The point-number prefix dialog: the text typed before "Discard Selected Prefixes", or
    // nothing for "Keep All Prefixes" (or a closed dialog).
    virtual std::optional<std::string> ChoosePrefixes(const std::string& path,
                                                      const std::vector<std::string>& found) = 0;
};

}  // namespace tandrel
