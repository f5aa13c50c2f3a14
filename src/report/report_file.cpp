#include "report/report_file.h"

#include "core/file_io.h"
#include "core/session.h"

namespace tandrel {

bool WriteReportFile(const Session& session, std::string& reason) {
    return AppendOrCreateFile(session.ReportFileName, "\f\r\n", "\r\n",
                              {session.ReportText, "\r\n"}, reason);
}

}  // namespace tandrel
