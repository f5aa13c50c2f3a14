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

bool WriteReportFile(const Session& session, std::string& reason) {
    FileAppend file;
    return OpenReportFile(file, session.ReportFileName, reason) &&
           FinishReportFile(file, session.ReportText, reason);
}

bool WriteReportFileOrTell(const Session& session, Prompts& prompts) {
    std::string reason;
    if (WriteReportFile(session, reason)) return true;
    TellReportFileFailure(session, prompts, reason);
    return false;
}

void TellReportFileFailure(const Session& session, Prompts& prompts, const std::string& reason) {
    prompts.ShowMessage(
        kErrorTitle,
        "Unable To Write The Report File:\r\n" + session.ReportFileName + "\r\n" + reason,
        MessageIcon::Critical);
}

}  // namespace tandrel
