/*
 * Tests ReportPages, which appends pages to a string the caller holds. NewPage writes a form feed
 * except before page 1, then an 80-column title line with the page number, the header blocks and,
 * when asked, the column headings, and resets the line count to the header's lines. AppendLine
 * puts a line end first, then pads the line to 80 columns.
 */
#include "report/page_layout.h"

#include <gtest/gtest.h>

#include "report/computation.h"
#include "report/report_header.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(NewReportPage, TitleLinesAndPageNumbers) {
    Session session = test::DefaultSession();
    session.Date = {2016, 1, 15};
    std::string text;
    ReportPages pages(text, BuildReportHeader(HeaderSourcesOf(session)));
    // These 30 counted lines are dropped: NewPage sets the count back to the header's own lines.
    pages.AddLines(30);
    pages.NewPage(true);
    const std::string page1 =
        "       Tandrel (2.4.2)  Standard Mode English Report  01/15/2016         Page 1 ";
    ASSERT_EQ(page1.size(), 80u);
    EXPECT_EQ(text.rfind(page1 + "\r\n", 0), 0u);  // no form feed before page 1
    EXPECT_EQ(pages.PageNumber(), 1);
    EXPECT_EQ(pages.LineCount(), pages.Header().HeaderLineCount);

    // Starts as page 9 with 40 lines used, so NewPage moves to page 10 and puts a form feed
    // straight after the existing text, before its line end.
    ReportPages ninth(text, BuildReportHeader(HeaderSourcesOf(session)), 9, 40);
    text = "last line\r\n";
    ninth.NewPage(false);
    EXPECT_EQ(text.substr(0, 12), "last line\f\r\n");
    const std::string page10 =
        "       Tandrel (2.4.2)  Standard Mode English Report  01/15/2016        Page 10 ";
    // 80 title columns plus "\r\n"; the two-digit page number takes one blank from before "Page".
    EXPECT_EQ(text.substr(12, 82), page10 + "\r\n");
    // Without headings the page ends with the empty line after the header blocks.
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    EXPECT_EQ(ninth.PageNumber(), 10);
    EXPECT_EQ(ninth.LineCount(), ninth.Header().HeaderLineCount);

    Session metric = test::DefaultSession();
    metric.Date = {2016, 1, 15};
    SelectUnits(metric, false);
    std::string metricText;
    ReportPages(metricText, BuildReportHeader(HeaderSourcesOf(metric))).NewPage(true);
    EXPECT_EQ(
        metricText.rfind(
            "       Tandrel (2.4.2)  Standard Mode Metric Report  01/15/2016         Page 1 \r\n",
            0),
        0u);
}

TEST(NewReportPage, HeaderBlocksThenHeadings) {
    Session session = test::DefaultSession();
    session.Files.FileListText = "Files:a.csv";
    const PageHeader header = BuildReportHeader(HeaderSourcesOf(session));
    std::string text;
    ReportPages(text, header).NewPage(true);
    // Index just past the title line's "\r\n".
    const size_t firstEnd = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(firstEnd), header.FileListBlock + "\r\n" + header.ColumnHeadingLine +
                                         "\r\n" + header.ColumnRuleLine);
}

// A line goes after a line end of its own, made 80 columns wide; a longer one stays whole.
TEST(ReportPagesLine, PaddedAfterItsLineEnd) {
    std::string text = "x";
    ReportPages pages(text, PageHeader{}, 1, 10);
    pages.AppendLine("       short");
    pages.AppendLine(std::string(90, 'L'));
    EXPECT_EQ(text, "x\r\n" + test::Pad("       short") + "\r\n" + std::string(90, 'L'));
    // Still 10 after two lines: AppendLine does not add to the count, which AddLines does.
    EXPECT_EQ(pages.LineCount(), 10);
}

}  // namespace
}  // namespace tandrel
