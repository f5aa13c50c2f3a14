// How the batch help lays out each option it lists, in the help's order: a heading opens a section
// before the option; `help` lines after the first start at `helpColumn`; `offHelp`, when set, gives
// the off flag a line of its own; `sharesLine`: the option's flags lead the next one's on its line;
// `wrapHelp`: filled to 80 columns. `{Name}` in a text stands for the flag of the option Name,
// `{formats}` for the export formats' words.
#pragma once

#include <vector>

#include "model/option_table.h"

namespace tandrel::cli {

struct OptionHelp {
    Opt option{};
    const char* heading = nullptr;
    const char* help = nullptr;
    const char* offHelp = nullptr;
    int helpColumn = 29;
    bool sharesLine = false;
    bool wrapHelp = false;
};

// Every option with a flag or a value, once each, in the order the help lists them.
const std::vector<OptionHelp>& OptionHelpRows();

}  // namespace tandrel::cli
