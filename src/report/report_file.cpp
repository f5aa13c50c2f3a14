/*
 * Writes finished report text to a file by appending. Opening the file writes the lead its state
 * calls for, and finishing writes the rest, the closing CR LF and the result. WriteReportFile and
 * WriteReportTextOrTell both run this append through AppendReport, using different paths.
 */
#include "report/report_file.h"

#include "core/file_io.h"
#include "core/prompts.h"
#include "model/session.h"

namespace tandrel {

bool OpenReportFile(FileAppend& file, const std::string& path, std::string& reason) {
    return file.Open(path, "\f\r\n", "\r\n", reason);
}

bool FinishReportFile(FileAppend& file, std::string_view rest, std::string& reason) {
    file.Write(rest);
    file.Write("\r\n");
    return file.Finish(reason);
}

namespace {

bool AppendReport(const std::string& text, const std::string& path, std::string& reason) {
    FileAppend file;
    // Finish runs only when Open succeeded, so `reason` holds the message of whichever step failed
    // first.
    return OpenReportFile(file, path, reason) && FinishReportFile(file, text, reason);
}

}  // namespace

bool WriteReportFile(const Session& session, std::string& reason) {
    return AppendReport(session.ReportText, session.ReportFileName, reason);
}

bool WriteReportTextOrTell(const Session& session, const std::string& path, Prompts& prompts) {
    std::string reason;
    if (AppendReport(session.ReportText, path, reason)) return true;
    // Only the explicit-path writer tells the user itself; WriteReportFile leaves the reason to
    // its caller.
    TellReportFileFailure(path, prompts, reason);
    return false;
}

void TellReportFileFailure(const std::string& path, Prompts& prompts, const std::string& reason) {
    prompts.ShowMessage(kErrorTitle,
                        "Unable To Write The Report File:\r\n" + path + "\r\n" + reason,
                        MessageIcon::Critical);
}

}  // namespace tandrel
