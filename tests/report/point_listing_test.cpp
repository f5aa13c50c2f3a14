#include "report/point_listing.h"

#include <gtest/gtest.h>

#include <limits>

#include "report/computation.h"
#include "report/page_layout.h"
#include "report/report_header.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Shot;

using test::Pad;

// A shot or reference line built column by column: 18, 25, 13, 13 and 10 characters.
std::string Cols(const std::string& head, const std::string& description, const std::string& x,
                 const std::string& y, const std::string& z) {
    auto left = [](const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); };
    auto right = [](const std::string& s, size_t n) { return std::string(n - s.size(), ' ') + s; };
    return Pad(left(head, 18) + left(description, 25) + right(x, 13) + right(y, 13) + right(z, 10));
}

// A reference line: the 43-character label, then X, Y and elevation as in a shot line.
std::string Ref(const std::string& label, const std::string& x, const std::string& y,
                const std::string& z) {
    return Cols("", "", x, y, z).replace(0, 43, label);
}

class PointListing : public ::testing::Test {
  protected:
    // The listing alone, as a computation appends it after a page header.
    std::string List(int32_t pageLineCount = 10, int32_t twoThreadsFrom = kTwoThreadListingPoints) {
        session.ReportText.clear();
        AnalyzeForReport(session);
        ReportPages pages(session.ReportText, BuildReportHeader(HeaderSourcesOf(session)), 1,
                          pageLineCount);
        AppendPointListings(ListingSourcesOf(session), pages, twoThreadsFrom);
        pageNumber = pages.PageNumber();
        lineCount = pages.LineCount();
        headerLines = pages.Header().HeaderLineCount;
        return session.ReportText;
    }
    // The limits the computation checks.
    void Limits(double hor, double ver = kNoLimit) {
        session.Options.IncLimit = true;
        session.Options.HorLimit = hor;
        session.Options.VerLimit = ver;
    }
    Session session = test::DefaultSession();
    // The page state the listing left.
    int32_t pageNumber = 0;
    int32_t lineCount = 0;
    int32_t headerLines = 0;
};

TEST_F(PointListing, DetailedTwoShotPoint) {
    Shot(session, "17", 1000.00, 2000.00, 0, "IRON PIN");
    Shot(session, "17", 1000.06, 2000.08, 0, "IRON PIN");
    const std::string expected =
        "\r\n" + Cols("       17", "IRON PIN", "1000.000", "2000.000", "") + "\r\n" +
        Cols("       17", "IRON PIN", "1000.060", "2000.080", "") + "\r\n" +
        Ref("                  Mean Computed Coordinate ", "1000.030", "2000.040", "") + "\r\n" +
        Pad("                  Mean Closure Error:    Horizontal = 0.050") + "\r\n";
    EXPECT_EQ(List(), expected);
    EXPECT_EQ(lineCount, 15);
}

TEST_F(PointListing, SplitLineWithItsMarks) {
    session.Options.RptMaxSp = true;
    session.Options.IncPStat = true;
    Limits(0.1, 0.1);
    Shot(session, "17", 1000.00, 2000.00, 100.00);
    Shot(session, "17", 1000.09, 2000.12, 100.15);
    const std::string text = List();
    const std::string split =
        Pad("       Max Split  (Horiz Distance = 0.150*) " + std::string(7, ' ') + "0.090" +
            std::string(8, ' ') + "0.120" + std::string(5, ' ') + "0.150*");
    EXPECT_NE(text.find("\r\n" + split + "\r\n"), std::string::npos) << text;
    // With splits reported the closures are not checked.
    EXPECT_NE(text.find(Pad("                  Mean Closure Error:    Horizontal = 0.075    "
                            "Vertical = 0.075")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(Pad("                  Standard Deviation:    Horizontal = 0.106    "
                            "Vertical = 0.106")),
              std::string::npos)
        << text;
    EXPECT_EQ(lineCount, 10 + 2 + 3 + 1 + 1);
}

// A number wider than its field is written whole: the field gives up its own leading blanks,
// labels, marks and ")" stay whole, and the rest of the line moves right, past 80 if need be.
TEST_F(PointListing, NumbersAreNeverCut) {
    session.Options.IncPStat = true;
    Limits(0.1);
    Shot(session, "17", 1000, 2000, 100);
    Shot(session, "17", 12667.052, 2000, 100);
    std::string text = List();
    EXPECT_NE(text.find("\r\n                  Mean Closure Error:   Horizontal = 5833.526*   "
                        "Vertical = 0.000 \r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n                  Standard Deviation:   Horizontal = 8249.852    "
                        "Vertical = 0.000\r\n"),
              std::string::npos)
        << text;

    session.Options.RptMaxSp = true;
    text = List();
    EXPECT_NE(text.find("\r\n       Max Split  (Horiz Distance = 11667.052*)   11667.052" +
                        std::string(8, ' ') + "0.000     0.000 \r\n"),
              std::string::npos)
        << text;

    // Coordinates wider than their columns push the ones after them.
    Session wide = test::DefaultSession();
    Shot(wide, "9", 12345678901.5, 2000, 100);
    EXPECT_EQ(
        FormatShotLine(ListingSourcesOf(wide), wide.Store.Shot(0)),
        "       9" + std::string(35, ' ') + "12345678901.500" + "     2000.000   100.000\r\n");
}

// A shot line's columns: the number and the description cut to theirs, values that fill theirs
// exactly, negative values, and a value one column too wide, which moves the rest of the line.
TEST_F(PointListing, ShotLineColumns) {
    Session s = test::DefaultSession();
    Shot(s, "ABCDEFGHIJKLMN", 123456789.123, -2000.5, -1.25, std::string(30, 'D'));
    Shot(s, "7", -123456789.123, 2000, 999999.999, "X");
    const ListingSources sources = ListingSourcesOf(s);
    EXPECT_EQ(FormatShotLine(sources, s.Store.Shot(0)),
              "       ABCDEFGHIJK" + std::string(25, 'D') + "123456789.123" + "    -2000.500" +
                  "    -1.250" + " \r\n");
    EXPECT_EQ(FormatShotLine(sources, s.Store.Shot(1)),
              "       7" + std::string(10, ' ') + "X" + std::string(24, ' ') +
                  "-123456789.123     2000.000999999.999\r\n");
}

TEST_F(PointListing, BriefFiguresAreNeverCut) {
    session.Options.Detailed = false;
    Limits(0.1);
    Shot(session, "5", 1000, 2000, 100);
    Shot(session, "5", 25000000, 2000, 100.5);
    EXPECT_EQ(List(), "\r\n" + Pad("       5" + std::string(35, ' ') + "12499500.000*   0.250 "));
}

TEST_F(PointListing, SplitLineWithoutAHorizontalSplit) {
    session.Options.RptMaxSp = true;
    Shot(session, "3", 1000, 2000, 100.00);
    Shot(session, "3", 0, 0, 100.02);
    EXPECT_NE(List().find(Pad("       Max Split" + std::string(53, ' ') + "     0.020 ")),
              std::string::npos);
}

TEST_F(PointListing, ZeroClosurePrintsAndZeroCoordinateIsBlank) {
    Shot(session, "4", 0, 0, 100.00);
    Shot(session, "4", 0, 0, 100.00);
    const std::string text = List();
    EXPECT_NE(text.find(Cols("       4", "", "", "", "100.000")), std::string::npos);
    EXPECT_NE(text.find(Pad("                  Mean Closure Error:" + std::string(23, ' ') +
                            "   Vertical = 0.000")),
              std::string::npos)
        << text;
}

TEST_F(PointListing, ControlMissingAndControlledPoints) {
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    Shot(session, "5", 1000, 2000, 100);
    Shot(session, "5", 1000.02, 2000, 100.02);
    test::ControlShot(session, "6", 1000, 2000, 100, "CTRL");
    const std::string text = List(0);
    const std::string expected =
        "\r\n" + Cols("       5", "", "1000.000", "2000.000", "100.000") + "\r\n" +
        Cols("       5", "", "1000.020", "2000.000", "100.020") + "\r\n" +
        Pad("                  (No Fixed Control Coordinate Found For This Point)") + "\r\n\r\n" +
        // A field mean is never called a fixed control coordinate.
        Ref("                  Mean Computed Coordinate ", "1000.010", "2000.000", "100.010") +
        "\r\n" + Pad("                  Mean Closure Error:") + "\r\n" +
        // The single-stub control point: "@" in column 7.
        "\r\n" + Cols("      @6", "CTRL", "1000.000", "2000.000", "100.000") + "\r\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(lineCount, 7 + 2);
}

TEST_F(PointListing, BriefLinesOnlyForMultiShotPoints) {
    session.Options.Detailed = false;
    Limits(0.01);
    Shot(session, "1", 1000, 2000, 100, "ONE");
    Shot(session, "2", 1000, 2000, 100, "FIRST");
    Shot(session, "2", 1000.06, 2000.08, 100.04, "SECOND");
    Shot(session, "3", 1000, 2000, 0);
    Shot(session, "3", 1000, 2000.02, 0);
    const std::string expected =
        "\r\n" + Pad("       2          FIRST                        0.050*   0.020") + "\r\n" +
        Pad("       3                                       0.010");
    EXPECT_EQ(List(), expected);
    EXPECT_EQ(lineCount, 12);
}

// Points of one to four shots, with now and then one of up to 70 (more than a page) or a control
// shot, so that page breaks fall all through a listing that two threads share.
void FillVaried(Session& session, int points) {
    uint32_t state = 20261216;
    auto next = [&state](uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    };
    for (int i = 1; i <= points; ++i) {
        const std::string number = std::to_string(i);
        const uint32_t shots = next(12) == 0 ? 1 + next(70) : 1 + next(4);
        for (uint32_t k = 0; k < shots; ++k)
            Shot(session, number, 1000 + i + next(90) * 0.001, 2000 + next(90) * 0.001,
                 k % 3 == 2 ? 0 : 100 + next(90) * 0.001, "SHOT " + std::to_string(k));
        if (next(7) == 0) test::ControlShot(session, number, 1000 + i, 2000, 100, "CTRL");
    }
}

TEST_F(PointListing, TwoThreadsWriteTheSameBytesAndPages) {
    const struct {
        int points;
        bool detailed, splits, stats, control;
        int32_t startLines;
    } cases[] = {
        {600, true, false, false, false, 10},
        {600, true, true, true, true, 57},
        {600, false, false, false, false, 0},
        {600, false, true, false, true, 56},
        // Fewer points than threads.
        {0, true, false, false, false, 10},
        {1, true, false, false, false, 57},
        {2, false, false, false, false, 57},
        {3, true, true, true, false, 40},
    };
    for (const auto& c : cases) {
        session = test::DefaultSession();
        session.Options.Detailed = c.detailed;
        session.Options.RptMaxSp = c.splits;
        session.Options.IncPStat = c.stats;
        session.Options.AnalysisMode =
            c.control ? AnalysisMode::FieldVsControl : AnalysisMode::FieldShotsOnly;
        Limits(0.05, 0.05);
        FillVaried(session, c.points);
        const std::string one = List(c.startLines, std::numeric_limits<int32_t>::max());
        const int32_t onePage = pageNumber, oneLines = lineCount;
        const std::string two = List(c.startLines, 1);
        const std::string label = std::to_string(c.points) + (c.detailed ? " detailed" : " brief");
        EXPECT_EQ(two, one) << label;
        EXPECT_EQ(pageNumber, onePage) << label;
        EXPECT_EQ(lineCount, oneLines) << label;
        if (c.points == 600) {
            // Pages broken to the end, not only near the start.
            EXPECT_NE(one.find('\f', one.size() * 3 / 4), std::string::npos) << label;
        }
    }
}

TEST_F(PointListing, BlockStartsANewPageWhenItDoesNotFit) {
    for (int i = 0; i < 50; ++i) Shot(session, "1", 1000 + i * 0.001, 2000, 100);
    const std::string text = List(8);
    EXPECT_EQ(pageNumber, 2);
    EXPECT_EQ(lineCount, headerLines + 53);
    EXPECT_NE(text.find("\f\r\n"), std::string::npos);
}

TEST_F(PointListing, HugeBlockDoesNotWrapTheCount) {
    for (int i = 0; i < 400; ++i) Shot(session, "1", 1000, 2000, 100);
    List(0);
    EXPECT_EQ(pageNumber, 2);  // a block of more than 57 lines always starts a page
    EXPECT_EQ(lineCount, headerLines + 403);
    for (int i = 0; i < 3; ++i) Shot(session, "2", 1000, 2000, 100);
    List(0);
    EXPECT_EQ(pageNumber, 3);
}

}  // namespace
}  // namespace tandrel
