/*
 * Finds the prefixes that lead point numbers while a file is scanned, keeping each distinct one
 * once, and splits the prefixes the user types into the discard dialog.
 */
#include "loading/prefixes.h"

#include <algorithm>

#include "core/text.h"

namespace tandrel {

void CollectPrefix(FoundPrefixes& found, std::string_view pointNumber, bool controlMode) {
    // With no digit, npos makes the whole number the lead: "CP" gives the prefix "CP".
    const size_t digit = pointNumber.find_first_of("0123456789");
    const std::string_view lead = pointNumber.substr(0, digit);
    // A number that starts with a digit, such as "105", has no prefix.
    if (lead.empty()) return;
    const std::string_view prefix = TrimView(lead);
    // A lead of blanks only names no prefix worth offering.
    if (prefix.empty()) return;
    auto& list = found.prefixes;
    // Duplicates are matched exactly after trimming, so "pt" and "PT" are kept apart.
    if (std::find(list.begin(), list.end(), prefix) != list.end()) return;
    list.emplace_back(prefix);
    if (!(prefix == "@" && controlMode)) found.callForDialog = true;
}

std::vector<std::string> ParseDiscardPrefixes(std::string_view typed) {
    std::vector<std::string> prefixes;
    std::string_view rest = TrimView(typed);
    // Example: " pt-, ,cp " gives "PT-" and "CP"; the blank piece is dropped.
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view piece = TrimView(rest.substr(0, comma));
        if (!piece.empty()) prefixes.push_back(FoldUpper(piece));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return prefixes;
}

}  // namespace tandrel
