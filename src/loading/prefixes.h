// Point-number prefixes: the ones found while a file is scanned, and the ones the user discards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct FoundPrefixes {
    std::vector<std::string> prefixes;  // distinct, in order of first appearance
    // One of them is worth asking about (an "@" of control mode is not).
    bool callForDialog = false;
};

// Notes the non-digit characters that lead the number ('PT-105' gives 'PT-'). In control mode "@"
// marks control shots: it is listed but does not call for the dialog.
void CollectPrefix(FoundPrefixes& found, std::string_view pointNumber, bool controlMode);

// The prefixes typed into the dialog: split at commas, trimmed, upper case, empty pieces dropped.
std::vector<std::string> ParseDiscardPrefixes(std::string_view typed);

}  // namespace tandrel
