#include "report/page_layout.h"

#include "core/text_helpers.h"
#include "model/session.h"

namespace tandrel {

void NewReportPage(Session& session, bool withHeadings) {
    std::string& text = session.ReportText;
    if (session.PageNumber > 0) {
        // The form feed follows the last line directly, so the line end is not doubled.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
            text.resize(text.size() - 2);
        text += "\f\r\n";
    }
    ++session.PageNumber;
    session.PageLineCount = session.HeaderLineCount;

    const std::string page = "        Page " + std::to_string(session.PageNumber);
    const size_t room = 79 > session.PageTitleLine.size() ? 79 - session.PageTitleLine.size() : 0;
    text += session.PageTitleLine;
    text += page.size() > room ? page.substr(page.size() - room) : page;
    text += " \r\n";
    text += session.HeaderInfoBlock;
    text += session.FileListBlock;
    text += session.LimitsLine;
    text += "\r\n";
    if (withHeadings) {
        text += session.ColumnHeadingLine;
        text += "\r\n";
        text += session.ColumnRuleLine;
    }
}

void AppendReportLine(Session& session, std::string_view line) {
    session.ReportText += "\r\n";
    session.ReportText += PadLine(line);
}

}  // namespace tandrel
