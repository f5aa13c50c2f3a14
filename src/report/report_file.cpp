#include "report/report_file.h"

#include "core/file_io.h"
#include "core/prompts.h"
#include "model/session.h"

namespace tandrel {

bool WriteReportFile(const Session& session, std::string& reason) {
    return AppendOrCreateFile(session.ReportFileName, "\f\r\n", "\r\n",
                              {session.ReportText, "\r\n"}, reason);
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
