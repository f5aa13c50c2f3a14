// Report pages: a form feed between pages, the title line with the page number, the header
// blocks and, on request, the column headings.
#pragma once

#include <string_view>

namespace tandrel {

struct Session;

inline constexpr int32_t kPageLineLimit = 57;

void NewReportPage(Session& session, bool withHeadings);

// Appends CR LF and the line made 80 columns wide.
void AppendReportLine(Session& session, std::string_view line);

}  // namespace tandrel
