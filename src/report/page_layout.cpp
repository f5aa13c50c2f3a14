#include "report/page_layout.h"

#include "core/text_helpers.h"

namespace tandrel {

void ReportPages::NewPage(bool withHeadings) {
    std::string& text = *text_;
    if (pageNumber_ > 0) {
        // The form feed follows the last line directly, so the line end is not doubled.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
            text.resize(text.size() - 2);
        // Nothing looks back past a form feed: the pages before it can go.
        if (drain_ && text.size() >= drainChunk_) {
            drain_(text);
            text.clear();
        }
        text += "\f\r\n";
    }
    ++pageNumber_;
    lineCount_ = header_.HeaderLineCount;

    const std::string page = "        Page " + std::to_string(pageNumber_);
    const size_t room = 79 > header_.PageTitleLine.size() ? 79 - header_.PageTitleLine.size() : 0;
    text += header_.PageTitleLine;
    text += page.size() > room ? page.substr(page.size() - room) : page;
    text += " \r\n";
    text += header_.HeaderInfoBlock;
    text += header_.FileListBlock;
    text += header_.LimitsLine;
    text += "\r\n";
    if (withHeadings) {
        text += header_.ColumnHeadingLine;
        text += "\r\n";
        text += header_.ColumnRuleLine;
    }
}

void ReportPages::AppendLine(std::string_view line) {
    *text_ += "\r\n";
    *text_ += PadLine(line);
}

}  // namespace tandrel
