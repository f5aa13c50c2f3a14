// The batch front end: load, compute, write and export as the desktop program would.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tandrel::cli {

// Runs with the arguments after the program name; returns the exit status (0, 1 or 2).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tandrel::cli
