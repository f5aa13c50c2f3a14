/*
 * Checks AppendStatisticalSummary, which writes the end of a report through ReportPages into
 * session.ReportText. It draws on the last analysis figures and the options: over-limit counts,
 * the line explaining "@", and the mean and standard deviation of the closures. Warnings go to the
 * scripted prompts, which record each message. The fixture's pages object writes into
 * session.ReportText, so Append clears that string first and returns only what one summary added.
 */
#include "report/statistical_summary.h"

#include <gtest/gtest.h>

#include "report/computation.h"
#include "report/page_layout.h"
#include "report/report_header.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Pad;

class Summary : public ::testing::Test {
  protected:
    // Statistics are turned off here so each test opts in to what it checks.
    Summary() { session.Options.IncStats = false; }
    std::string Append() {
        // The clearing is needed because pages keeps appending to this same string across calls.
        session.ReportText.clear();
        AppendStatisticalSummary(session.Last, session.Options, pages, prompts);
        return session.ReportText;
    }
    Session session = test::DefaultSession();
    ReportPages pages{session.ReportText, PageHeader{}, 1, 10};
    test::ScriptedPrompts prompts;
};

TEST_F(Summary, OnlyTheFinalLineEndWhenNothingIsIncluded) {
    // With statistics and limits both off, only the closing line end is written and no prompt is
    // shown.
    EXPECT_EQ(Append(), "\r\n");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(Summary, WarningWhenTooFewClosuresButLimitsStillFollow) {
    session.Options.IncStats = true;
    session.Options.IncLimit = true;
    // A single closure in each direction is too few for a deviation, so a warning prompt takes the
    // place of the statistics lines. The over-limit line is still written, worded "Maximum Splits"
    // because RptMaxSp is set.
    session.Last.HorClosureCount = 1;
    session.Last.VerClosureCount = 1;
    session.Last.HorOverLimitCount = 1;
    session.Last.VerOverLimitCount = 2;
    session.Options.RptMaxSp = true;
    EXPECT_EQ(Append(),
              "\r\n" +
                  Pad("       * Maximum Splits Over User Limits:      Horizontal = 1      "
                      "Vertical = 2") +
                  "\r\n");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Warning");
    EXPECT_EQ(prompts.messages[0].text,
              "A Statistical Analysis (Standard Deviation)\r\nRequires At Least Two Multiple-Shot "
              "Points.");
}

TEST_F(Summary, OverLimitLines) {
    session.Options.IncLimit = true;
    const std::string userMax =
        Pad("       * Mean Point Errors Over User Max:      Horizontal = 0      Vertical = 0");
    // The "@" is explained only where a line of the listing carries it: a detailed report listing
    // a point with control.
    const struct {
        // With controlListed false, the listed point is marked controlMissing. The "@" line is
        // expected only in the detailed, control-mode case where the point has its control. Photo
        // picks the "Photo Max" and "Photo Limits" wordings.
        bool photo, splits, control, brief, controlListed;
        int h, v;
        std::string text;
    } cases[] = {
        {true, false, false, false, false, 1, 2,
         Pad("       * Mean Point Errors Over Photo Max:      Horizontal = 1     Vertical = 2")},
        {true, true, false, false, false, 12, 3,
         Pad("       * Maximum Splits Over Photo Limits:     Horizontal = 12     Vertical = 3")},
        {false, false, true, false, true, 0, 0,
         userMax + "\r\n" + Pad("       @ Indicates A Point With Fixed Control Coordinates")},
        {false, false, true, false, false, 0, 0, userMax},
        {false, false, true, true, true, 0, 0, userMax},
    };
    for (const auto& c : cases) {
        session.Options.Detailed = !c.brief;
        // The single computed point is index 1 in Figures, so Figures needs two entries; that
        // entry's controlMissing decides whether the listing carries an "@".
        session.Last.ComputedOrder = {1};
        session.Last.Figures.assign(2, PointFigures{});
        session.Last.Figures[1].controlMissing = c.control && !c.controlListed;
        session.Options.Photo = c.photo;
        session.Options.RptMaxSp = c.splits;
        session.Options.AnalysisMode =
            c.control ? AnalysisMode::FieldVsControl : AnalysisMode::FieldShotsOnly;
        session.Last.HorOverLimitCount = c.h;
        session.Last.VerOverLimitCount = c.v;
        EXPECT_EQ(Append(), "\r\n" + c.text + "\r\n");
    }
}

// The deviation over all shots comes from the squared closures the analysis summed: 300 shots,
// each 0.01 from its reference.
TEST_F(Summary, StatisticsLinesFromTheTotals) {
    session.Options.IncStats = true;
    session.Last.HorReportDecimals = 3;
    session.Last.VerReportDecimals = 3;
    session.Last.StatColumn = 58;
    session.Last.HorClosureCount = 300;
    session.Last.HorClosureSum = 300 * 0.01;
    // The mean is 3 / 300 = 0.010. The expected deviation agrees with the square root of
    // HorSquareSum / (count − 1): √(0.03 / 299) ≈ 0.01002, shown as 0.010.
    session.Last.HorSquareSum = 300 * 0.0001;
    // With only one vertical closure, no vertical line is written.
    session.Last.VerClosureCount = 1;
    const std::string text = Append();
    EXPECT_EQ(text, "\r\n" + Pad("       Statistical Summary Of Closure Errors For All Shots:") +
                        "\r\n" +
                        Pad("           Horizontal (300 shots):     Mean = 0.010      Std. "
                            "Deviation = 0.010") +
                        "\r\n");
}

TEST_F(Summary, ZeroMeanIsBlankAndDeviationStaysInItsColumn) {
    session.Options.IncStats = true;
    session.Options.Detailed = false;
    // With RptMaxSp set, the heading adds "(NOT Max Splits)", and in this brief report an extra
    // line end comes before it.
    session.Options.RptMaxSp = true;
    session.Last.StatColumn = 57;  // four decimals
    session.Last.VerReportDecimals = 4;
    session.Last.VerClosureCount = 5;
    // A zero mean is printed as ten blanks, the width of a figure and its trailing blank, so "Std.
    // Deviation" keeps its column; the deviation is left blank too.
    session.Last.VerClosureSum = 0;
    EXPECT_EQ(Append(), "\r\n\r\n" +
                            Pad("       Statistical Summary Of Closure Errors (NOT Max Splits) For "
                                "All Shots:") +
                            "\r\n" +
                            Pad(std::string("           Vertical   (5 shots):       Mean = ") +
                                std::string(10, ' ') + "Std. Deviation = " + std::string(6, ' ')) +
                            "\r\n");
}

// A figure is never cut at 80 columns: the deviation of a blunder is printed whole.
TEST_F(Summary, LargeFiguresAreWrittenWhole) {
    session.Options.IncStats = true;
    session.Last.StatColumn = 57;  // four decimals
    session.Last.VerReportDecimals = 4;
    session.Last.VerClosureCount = 2;
    session.Last.VerClosureSum = 3074.5;
    session.Last.VerSquareSum = 3074.559 * 3074.559;  // deviations 3074.559 and 0
    // The mean is 3074.5 / 2 = 1537.25 at four decimals. With two shots the expected deviation is
    // √(3074.559² / 1) = 3074.5590, printed whole past column 80.
    EXPECT_NE(Append().find("\r\n           Vertical   (2 shots):       Mean = 1537.2500 Std. "
                            "Deviation = 3074.5590\r\n"),
              std::string::npos)
        << session.ReportText;
}

TEST_F(Summary, PhotoReportsBreakTheirPageOneLineEarlier) {
    session.Options.IncStats = true;
    session.Last.HorClosureCount = 2;
    // Built with the real header and 57 as the last argument, the pages break where a full page
    // would.
    pages = ReportPages(session.ReportText, BuildReportHeader(HeaderSourcesOf(session)), 1, 57);
    Append();
    EXPECT_EQ(pages.PageNumber(), 1);
    session.Options.Photo = true;
    Append();
    // The same summary stays on page one in a standard report but starts page two in a photo
    // report. Since Append cleared the text, the form feed opening the new page is its first byte.
    EXPECT_EQ(pages.PageNumber(), 2);
    EXPECT_EQ(session.ReportText.find("\f"), 0u);
}

}  // namespace
}  // namespace tandrel
