// The batch front end: load, compute, write and export as the desktop program would.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tandrel::cli {

// Runs with the arguments after the program name; returns the exit status (0 to 3). When `out`
// is a terminal the report is shown there with its control characters as "?"; whatever goes to
// `err` shows control characters visibly. `outFd`: the descriptor `out` writes to, when it is
// one, so that a file there is never one the run reads.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           bool outIsTerminal = false, int outFd = -1);

}  // namespace tandrel::cli
