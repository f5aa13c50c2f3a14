// The running report file: every computed report is added to it.
#pragma once

#include <string>

namespace tandrel {

struct Session;

// Writes ReportText to ReportFileName: a new file gets CR LF, the report, CR LF; an existing one
// gets a form-feed line, the report, CR LF. False, with the reason, when the file could not be
// written; an existing file then keeps exactly what it held.
bool WriteReportFile(const Session& session, std::string& reason);

}  // namespace tandrel
