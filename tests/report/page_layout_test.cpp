#include "report/page_layout.h"

#include <gtest/gtest.h>

#include "report/report_header.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(NewReportPage, TitleLinesAndPageNumbers) {
    Session session = test::DefaultSession();
    session.Date = {2016, 1, 15};
    BuildReportHeader(session);
    NewReportPage(session, true);
    const std::string page1 =
        "       Tandrel (2.4.2)  Standard Mode English Report  01/15/2016         Page 1 ";
    ASSERT_EQ(page1.size(), 80u);
    EXPECT_EQ(session.ReportText.rfind(page1 + "\r\n", 0), 0u);  // no form feed before page 1
    EXPECT_EQ(session.PageLineCount, session.HeaderLineCount);

    session.PageNumber = 9;
    session.ReportText = "last line\r\n";
    NewReportPage(session, false);
    EXPECT_EQ(session.ReportText.substr(0, 12), "last line\f\r\n");
    const std::string page10 =
        "       Tandrel (2.4.2)  Standard Mode English Report  01/15/2016        Page 10 ";
    EXPECT_EQ(session.ReportText.substr(12, 82), page10 + "\r\n");
    // Without headings the page ends with the empty line after the header blocks.
    EXPECT_EQ(session.ReportText.substr(session.ReportText.size() - 4), "\r\n\r\n");

    Session metric = test::DefaultSession();
    metric.Date = {2016, 1, 15};
    SelectUnits(metric, false);
    BuildReportHeader(metric);
    NewReportPage(metric, true);
    EXPECT_EQ(
        metric.ReportText.rfind(
            "       Tandrel (2.4.2)  Standard Mode Metric Report  01/15/2016         Page 1 \r\n",
            0),
        0u);
}

TEST(NewReportPage, HeaderBlocksThenHeadings) {
    Session session = test::DefaultSession();
    session.Files.FileListText = "Files:a.csv";
    BuildReportHeader(session);
    NewReportPage(session, true);
    const size_t firstEnd = session.ReportText.find("\r\n") + 2;
    EXPECT_EQ(session.ReportText.substr(firstEnd), session.FileListBlock + "\r\n" +
                                                       session.ColumnHeadingLine + "\r\n" +
                                                       session.ColumnRuleLine);
}

}  // namespace
}  // namespace tandrel
