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

// The same, telling the user ("Tandrel Error", with the path and the reason) when it fails.
bool WriteReportFileOrTell(const Session& session, Prompts& prompts);

// "Tandrel Error": the report file could not be written, with its path and the reason.
void TellReportFileFailure(const Session& session, Prompts& prompts, const std::string& reason);

}  // namespace tandrel
