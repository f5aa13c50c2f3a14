// The files a batch run would write, checked against each other and against what it reads.
#pragma once

#include <optional>
#include <string>

#include "cli/cli_options.h"

namespace tandrel::cli {

// Why the run must not start (two of its files are one file), or nothing when every output is a
// file of its own.
std::optional<std::string> OutputClash(const CliOptions& options);

}  // namespace tandrel::cli
