// Point-number prefixes: the ones found while a file is scanned, and the ones the user discards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

struct Session;

// Notes the non-digit characters that lead the number ('PT-105' gives 'PT-').
void CollectPrefix(Session& session, std::string_view pointNumber);

// The prefixes typed into the dialog: split at commas, trimmed, upper case, empty pieces dropped.
std::vector<std::string> ParseDiscardPrefixes(std::string_view typed);

}  // namespace tandrel
