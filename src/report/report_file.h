// The running report file: every computed report is added to it.
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

class FileAppend;
struct Session;
class Prompts;

// Writes ReportText to ReportFileName: a new file gets CR LF, the report, CR LF; an existing one
// gets a form-feed line, the report, CR LF. False, with the reason, when the file could not be
// written; an existing file then keeps exactly what it held.
bool WriteReportFile(const Session& session, std::string& reason);

// The same append made as the report is composed: Open writes the lead the file's state calls
// for, Finish adds the rest of the report and its closing CR LF and tells whether all of it is on
// disk (a failure takes back what the append wrote).
bool OpenReportFile(FileAppend& file, const std::string& path, std::string& reason);
bool FinishReportFile(FileAppend& file, std::string_view rest, std::string& reason);

// ReportText added once to the file at `path`, as to the report file, telling the user ("Tandrel
// Error", with the path and the reason) when it fails. The report file itself is not changed: a
// report saved elsewhere never makes later computations append there.
bool WriteReportTextOrTell(const Session& session, const std::string& path, Prompts& prompts);

// "Tandrel Error": the report file at `path` could not be written, with the reason.
void TellReportFileFailure(const std::string& path, Prompts& prompts, const std::string& reason);

}  // namespace tandrel
