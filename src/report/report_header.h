// The pieces of text that head every report page, composed once per computation.
#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

struct CalendarDate;
struct ComputationResults;
struct HeaderInfo;
struct LoadedFileList;
struct SessionOptions;

// What heads every page of one report. The blocks end their lines with CR LF; the title line and
// the column lines do not.
struct PageHeader {
    std::string PageTitleLine;  // without the page number
    std::string HeaderInfoBlock;
    std::string FileListBlock;
    std::string LimitsLine;
    std::string ColumnHeadingLine;
    std::string ColumnRuleLine;
    int32_t HeaderLineCount = 4;  // where the line count of a new page starts
};

// What a report header is composed from: the options, the header texts, the date of the run, the
// files loaded and the results of the computation (the limits in use).
struct HeaderSources {
    const SessionOptions& Options;
    const HeaderInfo& Texts;
    const CalendarDate& Date;
    const LoadedFileList& Files;
    const ComputationResults& Results;
};

// The header of a report from the options, the header texts, the limits in use and the file list.
PageHeader BuildReportHeader(const HeaderSources& sources);

// The program title and version as the report prints them: "Tandrel (2.4.2)".
std::string ProgramTitleWithVersion();

}  // namespace tandrel
