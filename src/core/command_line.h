// The desktop program's command line: file names separated by blanks, names with blanks quoted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// Splits the command line into file names. Only spaces separate (a tab is part of a name); a
// quoted name runs to the next double quote, or to the end when there is none; a closing quote may
// be followed directly by the next name; an empty pair of quotes gives an empty name.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The argument vector the system delivers, joined back into one line that SplitCommandLine takes
// apart into the same names (arguments with blanks are quoted).
std::string JoinArguments(const std::vector<std::string>& args);

}  // namespace tandrel
