// The pieces of text that head every report page, composed once per computation.
#pragma once

#include <string>

namespace tandrel {

struct Session;

// Sets PageTitleLine, HeaderInfoBlock, FileListBlock, LimitsLine, ColumnHeadingLine,
// ColumnRuleLine and HeaderLineCount from the options, the header texts and the file list.
void BuildReportHeader(Session& session);

// The program title and version as the report prints them: "Tandrel (2.4.2)".
std::string ProgramTitleWithVersion();

}  // namespace tandrel
