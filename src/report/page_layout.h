// Report pages: a form feed between pages, the title line with the page number, the header
// blocks and, on request, the column headings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

    // Hands the finished pages on as a new page begins, once at least `chunk` bytes are held, and
    // keeps only the page being written: a report written out in pieces is never held whole.
    void DrainPagesTo(std::function<void(std::string_view)> drain, size_t chunk) {
        drain_ = std::move(drain);
        drainChunk_ = chunk;
    }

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
    std::function<void(std::string_view)> drain_;
    size_t drainChunk_ = 0;
};

}  // namespace tandrel
