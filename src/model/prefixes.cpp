#include "model/prefixes.h"

#include <algorithm>

#include "core/text.h"
#include "model/session.h"

namespace tandrel {

void CollectPrefix(Session& session, std::string_view pointNumber) {
    const size_t digit = pointNumber.find_first_of("0123456789");
    const std::string_view lead = pointNumber.substr(0, digit);
    if (lead.empty()) return;
    const std::string prefix = Trim(lead);
    // A lead of blanks only names no prefix worth offering.
    if (prefix.empty()) return;
    auto& found = session.Loading.FoundPrefixes;
    if (std::find(found.begin(), found.end(), prefix) != found.end()) return;
    found.push_back(prefix);
    // In control mode "@" marks control shots; it is listed but does not call for the dialog.
    if (!(prefix == "@" && session.Options.AnalysisMode == AnalysisMode::FieldVsControl))
        session.Loading.PrefixesFound = true;
}

std::vector<std::string> ParseDiscardPrefixes(std::string_view typed) {
    std::vector<std::string> prefixes;
    std::string_view rest = TrimView(typed);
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
