// Report pages: a form feed between pages, the title line with the page number, the header
// blocks and, on request, the column headings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "report/report_header.h"

namespace tandrel {

inline constexpr int32_t kPageLineLimit = 57;

// Writes the pages of one report at the end of a text, and keeps the count of pages and of the
// lines on the current page that decide where the next page starts.
class ReportPages {
  public:
    // Continues a text that already holds `pageNumber` pages, the last with `lineCount` lines.
    ReportPages(std::string& text, PageHeader header, int32_t pageNumber = 0, int32_t lineCount = 0)
        : text_(&text),
          header_(std::move(header)),
          pageNumber_(pageNumber),
          lineCount_(lineCount) {}

    void NewPage(bool withHeadings);

    // Appends CR LF and the line made 80 columns wide. The line count is the caller's.
    void AppendLine(std::string_view line);

    std::string& Text() { return *text_; }
    const PageHeader& Header() const { return header_; }
    int32_t PageNumber() const { return pageNumber_; }
    int32_t LineCount() const { return lineCount_; }
    void AddLines(int32_t lines) { lineCount_ += lines; }

  private:
    std::string* text_;
    PageHeader header_;
    int32_t pageNumber_;
    int32_t lineCount_;  // wide: a point of many shots must not wrap it
};

}  // namespace tandrel
