/*
 * Splits the desktop program's command line into file names and joins an argument vector back into
 * such a line, so that joining and then splitting gives back the same names.
 */
#include "core/command_line.h"

#include "core/text.h"

namespace tandrel {

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> names;
    std::string_view rest = TrimView(line);
    while (!rest.empty()) {
        // A quoted name ends at the next quote, even when a name follows it with no blank, as in a
        // "b c"d, which gives a, b c and d.
        if (rest[0] == '"') {
            rest.remove_prefix(1);
            const size_t close = rest.find('"');
            names.emplace_back(rest.substr(0, close));
            rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
        } else {
            const size_t blank = rest.find(' ');
            names.emplace_back(rest.substr(0, blank));
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
        }
        // This trim drops the blanks that separate names, so several spaces in a row add no empty
        // name.
        rest = TrimView(rest);
    }
    return names;
}

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty()) line += ' ';
        // An empty argument becomes a pair of quotes, which SplitCommandLine turns back into an
        // empty name.
        const bool quote = arg.empty() || arg.find(' ') != std::string::npos;
        line += quote ? '"' + arg + '"' : arg;
    }
    return line;
}

}  // namespace tandrel
