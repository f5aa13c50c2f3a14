// The engine's questions answered from the command line, each one told on standard error.
#pragma once

#include <ostream>
#include <streambuf>

#include "cli/cli_options.h"
#include "core/prompts.h"

namespace tandrel::cli {

// Standard error as the batch tool writes it: every control character but the line feed, and every
// C1 control and reordering mark of UTF-8 text (U+009B, U+202E), shown
// visibly, so that no text quoted from a file (a first line, a prefix, a load summary) can send a
// terminal its escape sequences, whichever message quotes it.
class VisibleControlsBuffer : public std::streambuf {
  public:
    explicit VisibleControlsBuffer(std::streambuf* target) : target_(target) {}

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    std::streambuf* target_;
};

class CliPrompts : public Prompts {
  public:
    CliPrompts(const CliOptions& options, std::ostream& err) : options_(options), err_(err) {}

    Answer Ask(Question question, const std::string& text) override;
    void ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) override;
    std::optional<std::string> ChoosePrefixes(const std::string& path,
                                              const std::vector<std::string>& found) override;

    bool errorShown() const { return errorShown_; }

  private:
    const CliOptions& options_;
    std::ostream& err_;
    bool errorShown_ = false;
};

}  // namespace tandrel::cli
