// The engine's questions answered from the command line, each one told on standard error.
#pragma once

#include <ostream>

#include "cli/cli_options.h"
#include "core/prompts.h"

namespace tandrel::cli {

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
