/*
 * Checks the PageHeader that BuildReportHeader makes from a session's header sources: the title
 * line, the header-info block of numbers, description and datums, the file list, the limits line,
 * the column headings and the header line count. Each line is padded by Pad and ends in CR LF.
 * Long texts wrap at blanks, or after a plus in the file list, and a word longer than a line is
 * cut hard without losing characters. The fixture pins the session date and turns the file list
 * off, so each test changes only what it checks.
 */
#include "report/report_header.h"

#include <gtest/gtest.h>

#include "report/computation.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Pad;

class ReportHeader : public ::testing::Test {
  protected:
    // A fixed date keeps the title line stable; with FileList off the file-list block stays empty
    // unless a test turns it on.
    ReportHeader() {
        session.Date = {2016, 1, 15};
        session.HeaderInfo.FileList = false;
    }
    Session session = test::DefaultSession();
    PageHeader header;
};

TEST_F(ReportHeader, TitleLineForEveryFormat) {
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.PageTitleLine,
              "       Tandrel (2.4.2)  Standard Mode English Report  01/15/2016 ");
    // Photo picks "Photo Control" for the mode, and turning Detailed off gives "Summary" in place
    // of "Report".
    session.Options.Photo = true;
    session.Options.Detailed = false;
    // Passing false to SelectUnits switches to metric, which gives the word "Metric" in the title.
    SelectUnits(session, false);
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.PageTitleLine,
              "       Tandrel (2.4.2)  Photo Control Metric Summary  01/15/2016 ");
}

TEST_F(ReportHeader, NothingGivenMeansFourLines) {
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.HeaderInfoBlock, "");
    EXPECT_EQ(header.FileListBlock, "");
    EXPECT_EQ(header.LimitsLine, "");
    // Four is the baseline line count, and each line of the header-info or file-list block adds
    // one; the limits line does not, as the LimitsLine test shows.
    EXPECT_EQ(header.HeaderLineCount, 4);
}

TEST_F(ReportHeader, DescriptionMovesToItsOwnLineWhenItDoesNotFit) {
    session.HeaderInfo.THNumber = "1234";
    session.HeaderInfo.SPNumber = "5678-90";
    // The numbers take 34 columns ("       T.H.:1234   S.P.:5678-90   "), so "Desc:" and 60
    // characters would reach 99, past 79. A description of this length moves to its own line
    // instead; the next test shows one of 61 or more stays after the number and wraps. Two block
    // lines give a count of 6.
    const std::string sixty(60, 'D');
    session.HeaderInfo.Comments = sixty;
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.HeaderInfoBlock, Pad("       T.H.:1234   S.P.:5678-90   ") + "\r\n" +
                                          Pad("       Desc:" + sixty) + "\r\n");
    EXPECT_EQ(header.HeaderLineCount, 6);
}

TEST_F(ReportHeader, LongDescriptionWrapsAtBlanksWithTwelveBlankIndent) {
    session.HeaderInfo.THNumber = "1234";
    // 61 characters or more: no break mark, the text follows the number and wraps.
    std::string words;
    while (words.size() < 90) words += "boundary ";
    // Ten copies of "boundary " reach 90 characters; dropping the last blank leaves 89, ending on
    // a word.
    words.pop_back();
    session.HeaderInfo.Comments = words;
    header = BuildReportHeader(HeaderSourcesOf(session));
    const std::string all = "       T.H.:1234   Desc:" + words;
    // The break is the last blank at or before index 79, so the first line holds at most 79
    // characters. The rest follows twelve blanks, the width of "       Desc:", and the blank at
    // the break is dropped.
    const size_t blank = all.rfind(' ', 79);
    EXPECT_EQ(header.HeaderInfoBlock, Pad(all.substr(0, blank)) + "\r\n" +
                                          Pad("            " + all.substr(blank + 1)) + "\r\n");
    EXPECT_EQ(header.HeaderLineCount, 6);
}

TEST_F(ReportHeader, DescriptionAloneNeverGetsTheBreakMark) {
    // With no number in front, the description starts the block at once, even though it would fit
    // after one.
    session.HeaderInfo.Comments = std::string(40, 'x');
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.HeaderInfoBlock, Pad("       Desc:" + std::string(40, 'x')) + "\r\n");
}

TEST_F(ReportHeader, WordLongerThanALineBreaksHardAndLosesNothing) {
    const std::string word(150, 'W');
    session.HeaderInfo.Comments = word;
    header = BuildReportHeader(HeaderSourcesOf(session));
    // 79 characters a line: the indent and "Desc:" with 67, then 67 and 16 after 12 blanks.
    const std::string indent(12, ' ');
    EXPECT_EQ(header.HeaderInfoBlock, Pad("       Desc:" + std::string(67, 'W')) + "\r\n" +
                                          Pad(indent + std::string(67, 'W')) + "\r\n" +
                                          Pad(indent + std::string(16, 'W')) + "\r\n");
    // Three block lines on top of the baseline of four give 7.
    EXPECT_EQ(header.HeaderLineCount, 7);
}

TEST_F(ReportHeader, DatumLine) {
    // The vertical part is placed so that it ends at column 79 when there is room. In the NAD83
    // case, 29 characters plus 29 blanks plus "Vertical Datum:NAVD88" (21) make 79. When there is
    // no room, one blank parts it from what precedes it, and nothing is cut. When a coordinate
    // system precedes it, the label shortens to "Vertical:".
    const struct {
        std::string hor, sys, ver, line;
    } cases[] = {
        {"", "", "NAVD88", "       Vertical Datum:NAVD88"},
        {"NAD83(96)", "State Plane South Zone", "NAVD88",
         "       Horizontal Datum:NAD83(96) State Plane South Zone        Vertical:NAVD88"},
        {"NAD83", "", "NAVD88",
         "       Horizontal Datum:NAD83" + std::string(29, ' ') + "Vertical Datum:NAVD88"},
        {"", "SPC 3601", "", "       Coordinate System:SPC 3601"},
        // Never cut, however long.
        {"North American Datum of 1983 (2011 adjustment)", "State Plane South Zone 4204",
         "North American Vertical Datum of 1988",
         "       Horizontal Datum:North American Datum of 1983 (2011 adjustment) State Plane "
         "South Zone 4204 Vertical:North American Vertical Datum of 1988"},
        // One blank still parts a long system from the label.
        {"", "ETRS89 / UTM zone 33N (EPSG:25833)", "ellipsoidal heights",
         "       Coordinate System:ETRS89 / UTM zone 33N (EPSG:25833) Vertical:ellipsoidal "
         "heights"},
        {"", std::string(43, 'S'), "ellipsoidal heights",
         "       Coordinate System:" + std::string(43, 'S') + " Vertical:ellipsoidal heights"},
    };
    for (const auto& c : cases) {
        session.HeaderInfo.HorDatum = c.hor;
        session.HeaderInfo.CoordSys = c.sys;
        session.HeaderInfo.VerDatum = c.ver;
        header = BuildReportHeader(HeaderSourcesOf(session));
        EXPECT_EQ(header.HeaderInfoBlock, Pad(c.line) + "\r\n") << c.line;
        // Every datum case is a single block line, so the count stays 5 however long the line
        // runs.
        EXPECT_EQ(header.HeaderLineCount, 5);
    }
}

// A line break typed into a header text is one blank, before the text is trimmed.
TEST_F(ReportHeader, LineBreaksInHeaderTextsAreOneBlank) {
    // The CR LF at the end of the number becomes a blank and is trimmed away. The CR LF, LF and CR
    // in the description each become one blank, giving "North Ridge Lot 4". The datum's leading LF
    // is trimmed the same way.
    session.HeaderInfo.THNumber = "2611\r\n";
    session.HeaderInfo.Comments = "North\r\nRidge\nLot\r4";
    session.HeaderInfo.HorDatum = "\nNAD83";
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.HeaderInfoBlock, Pad("       T.H.:2611   Desc:North Ridge Lot 4") + "\r\n" +
                                          Pad("       Horizontal Datum:NAD83") + "\r\n");
    EXPECT_EQ(header.HeaderLineCount, 6);
}

TEST_F(ReportHeader, FileListWrapsAfterThePlus) {
    session.HeaderInfo.FileList = true;
    session.Files.FileListText = "Files:";
    // Each name is 16 characters, so the list with indent is 7 + 6 + 6·16 + 5 pluses = 114
    // characters, too long for one line.
    for (int i = 1; i <= 6; ++i) {
        if (i > 1) session.Files.FileListText += "+";
        session.Files.FileListText += "field-book-" + std::to_string(i) + ".csv";
    }
    header = BuildReportHeader(HeaderSourcesOf(session));
    const std::string all = "       " + session.Files.FileListText;
    // The break falls after the last plus at or before index 78, so the first line, plus included,
    // is at most 79 characters. The rest follows thirteen blanks, the width of "       Files:".
    const size_t plus = all.rfind('+', 78);
    EXPECT_EQ(header.FileListBlock, Pad(all.substr(0, plus + 1)) + "\r\n" +
                                        Pad("             " + all.substr(plus + 1)) + "\r\n");
    EXPECT_EQ(header.HeaderLineCount, 6);
}

TEST_F(ReportHeader, FileNameLongerThanALineBreaksHard) {
    session.HeaderInfo.FileList = true;
    // No plus occurs within the first 79 characters (the first is at index 117), so the line is
    // cut hard at 79 and continues under the 13-blank indent.
    session.Files.FileListText = "Files:" + std::string(100, 'n') + ".csv+b.csv";
    header = BuildReportHeader(HeaderSourcesOf(session));
    const std::string all = "       " + session.Files.FileListText;
    EXPECT_EQ(header.FileListBlock,
              Pad(all.substr(0, 79)) + "\r\n" + Pad("             " + all.substr(79)) + "\r\n");
}

TEST_F(ReportHeader, LimitsLine) {
    // IncLimit turns the limits line on; the count stays 4 in each case because that line is not
    // counted.
    session.Options.IncLimit = true;
    const struct {
        bool photo, splits, english;
        double h, v;
        std::string line;
    } cases[] = {
        {false, false, true, 0.15, 0.1,
         "       (User-Defined Maximum Errors: Horizontal = 0.15 ft  Vertical = 0.10 ft)"},
        {true, true, false, 0.25, 0.2,
         "       (Photo Control Maximum Splits:  Horizontal = 0.25 m   Vertical = 0.20 m)"},
        // A value is never cut: only its blank gives way, and the line passes 80 columns.
        {false, false, true, 0.125, 123.45,
         "       (User-Defined Maximum Errors: Horizontal = 0.125ft  Vertical = 123.45ft)"},
        {false, true, false, 1.5, 12345.125,
         "       (User-Defined Maximum Splits:  Horizontal = 1.50 m   Vertical = 12345.125m)"},
    };
    // Photo picks "Photo Control" over "User-Defined", and RptMaxSp picks "Splits" over "Errors".
    // Each value shows at least two decimals, so 0.1 prints as 0.10 and 1.5 as 1.50, but keeps
    // more when it has them (0.125, 12345.125).
    for (const auto& c : cases) {
        session.Options.Photo = c.photo;
        session.Options.RptMaxSp = c.splits;
        SelectUnits(session, c.english);
        session.Last.HorLimitInUse = c.h;
        session.Last.VerLimitInUse = c.v;
        header = BuildReportHeader(HeaderSourcesOf(session));
        EXPECT_EQ(header.LimitsLine, Pad(c.line) + "\r\n");
        EXPECT_EQ(header.HeaderLineCount, 4);
    }
}

TEST_F(ReportHeader, ColumnHeadings) {
    // Metric units put "(m)" in every unit heading.
    SelectUnits(session, false);
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(
        header.ColumnHeadingLine,
        Pad("       Point Num      Point Description      X-Coord (m)  Y-Coord (m)  Elev (m)"));
    EXPECT_EQ(
        header.ColumnRuleLine,
        Pad("       ---------  -------------------------  -----------  -----------  --------"));
    // A summary drops the coordinate columns for two error columns: "HMax"/"VMax" when maximum
    // splits are reported, "Hor"/"Ver" otherwise. Each rule of dashes is as wide as its heading,
    // seven for "Hor (m)".
    session.Options.Detailed = false;
    session.Options.RptMaxSp = true;
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.ColumnHeadingLine,
              Pad("       Point Num      Point Description      HMax(m)  VMax(m)"));
    session.Options.RptMaxSp = false;
    header = BuildReportHeader(HeaderSourcesOf(session));
    EXPECT_EQ(header.ColumnHeadingLine,
              Pad("       Point Num      Point Description      Hor (m)  Ver (m)"));
    EXPECT_EQ(header.ColumnRuleLine,
              Pad("       ---------  -------------------------  -------  -------"));
}

}  // namespace
}  // namespace tandrel
