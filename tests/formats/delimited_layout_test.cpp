/*
 * Tests the layout-driven delimited reader and writer. SplitFields and ParseColumnsWord are
 * checked on their own. ResolveLayout is checked for the delimiter, decimal marks and header row
 * it finds in a file's first lines. Whole files are then loaded with a session layout, where
 * skipped and unusable lines are counted, or read into a sink. Last, the export writes points in
 * the session's layout and the result is read back in that same layout.
 */
#include "formats/delimited_layout.h"

#include <gtest/gtest.h>

#include "core/point_file_layout.h"
#include "export/export_points.h"
#include "report/computation.h"
#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using Fields = std::vector<std::string>;
using test::FieldShot;
using test::PointDescription;
using test::PointNamed;

TEST(SplitFields, DelimitersQuotesAndBlanks) {
    struct Case {
        const char* line;
        FieldDelimiter delimiter;
        Fields fields;
    };
    // Rules the cases pin down. Comma, semicolon and tab trim blanks around each field, and a
    // trailing delimiter adds one empty field. Two tabs in a row give an empty field. Quotes hide
    // delimiters, and a doubled quote inside them is one quote; an unclosed quote runs to the end
    // of the line. With Blanks, any run of blanks or tabs is one separator and "" keeps an empty
    // field in place. An all-blank line gives no fields, while an empty line split on commas gives
    // one empty field.
    const Case cases[] = {
        {"1, 2 ,3", FieldDelimiter::Comma, {"1", "2", "3"}},
        {"1,,3,", FieldDelimiter::Comma, {"1", "", "3", ""}},
        {"1,\"PIN, CAPPED\",x", FieldDelimiter::Comma, {"1", "PIN, CAPPED", "x"}},
        {"\"6\"\" SPIKE\",2", FieldDelimiter::Comma, {"6\" SPIKE", "2"}},
        {"\"unclosed, quote", FieldDelimiter::Comma, {"unclosed, quote"}},
        {"1;5000,5;2000,25", FieldDelimiter::Semicolon, {"1", "5000,5", "2000,25"}},
        {"1\t\t3 \t", FieldDelimiter::Tab, {"1", "", "3", ""}},
        {"  1   2\t 3  ", FieldDelimiter::Blanks, {"1", "2", "3"}},
        {"1 \"IRON PIN\" 3", FieldDelimiter::Blanks, {"1", "IRON PIN", "3"}},
        {"1 \"\" 3", FieldDelimiter::Blanks, {"1", "", "3"}},
        {"   ", FieldDelimiter::Blanks, {}},
        {"", FieldDelimiter::Comma, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitFields(c.line, c.delimiter), c.fields) << '"' << c.line << '"';
}

TEST(ColumnsWord, CheckedAndUpperCase) {
    struct Case {
        const char* word;
        const char* parsed;  // nullptr: refused
    };
    // Accepted words come back upper-cased and trimmed. A refused word comes back empty with a
    // non-empty reason, as with a missing P, an E-less N, an unknown letter, a repeated letter or
    // an empty word. A '-' may repeat. O and A must appear together, and neither may stand beside
    // N or E, while H may stand alone.
    const Case cases[] = {
        {"pnezd", "PNEZD"},
        {"P-NEZD", "P-NEZD"},
        {"PZ", "PZ"},
        {" auto ", "AUTO"},
        {"PNEZDC", "PNEZDC"},
        {"PN", nullptr},
        {"NEZ", nullptr},
        {"PNEZX", nullptr},
        {"PNNEZ", nullptr},
        {"", nullptr},
        {"P--NE", "P--NE"},
        // Longitude, latitude and height: together, never beside northing and easting.
        {"paoh", "PAOH"},
        {"POAZH", "POAZH"},
        {"PH", "PH"},
        {"PO", nullptr},
        {"POAN", nullptr},
        {"PAOE", nullptr},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto parsed = ParseColumnsWord(c.word, why);
        if (c.parsed) {
            EXPECT_EQ(parsed, std::string(c.parsed)) << c.word;
        } else {
            EXPECT_FALSE(parsed) << c.word;
            EXPECT_FALSE(why.empty()) << c.word;
        }
    }
}

TEST(DelimitedLayout, LongitudeAndLatitudeAreReadWhereEastingAndNorthingAre) {
    // A height column stands for the elevation only where the file gives none.
    struct Case {
        const char* columns;
        const char* line;
        double x, y, z;
    };
    // With "PAOH", 38.5 in the A column becomes Y and -77.25 in the O column becomes X, and since
    // there is no Z column the height 12.5 becomes Z. With "POAZH", Z is 10.1 and the height 42.3
    // is dropped.
    const Case cases[] = {
        {"PAOH", "1,38.5,-77.25,12.5", -77.25, 38.5, 12.5},
        {"POAZH", "1,-77.25,38.5,10.1,42.3", -77.25, 38.5, 10.1},
    };
    for (const Case& c : cases) {
        test::CollectingSink sink;
        LineCursor lines(c.line);
        // The layout is given already resolved (columns, delimiter and accepted decimal marks), so
        // no detection runs.
        const ResolvedLayout layout{c.columns, FieldDelimiter::Comma, MarksAccepted::Point};
        ReadSettings settings;
        settings.layout = &layout;
        ReadDelimitedLayout(lines, sink, settings);
        ASSERT_EQ(sink.calls.size(), 1u) << c.columns;
        EXPECT_EQ(sink.calls[0].x, c.x) << c.columns;
        EXPECT_EQ(sink.calls[0].y, c.y) << c.columns;
        EXPECT_EQ(sink.calls[0].z, c.z) << c.columns;
    }
}

TEST(ResolveLayout, DelimiterAndDecimalMarkFromTheFirstRecord) {
    struct Case {
        const char* text;
        FieldDelimiter expected;
        MarksAccepted marks;
    };
    // Every case uses the same fixed PNEZ columns, so only the delimiter and the marks are
    // detected.
    const PointFileLayout pnez{"PNEZ"};
    // Only the comma delimiter limits numbers to a decimal point. Every other delimiter accepts
    // either mark, because a decimal comma cannot be mistaken for a separator there.
    const Case cases[] = {
        {"Title line\n1,5000.5,2000.5,800\n", FieldDelimiter::Comma, MarksAccepted::Point},
        {"1;5000,5;2000,5;800\n", FieldDelimiter::Semicolon, MarksAccepted::Either},
        {"1\t5000.5\t2000.5\t800\n", FieldDelimiter::Tab, MarksAccepted::Either},
        // A decimal comma between blanks is not a comma delimiter.
        {"1 5000,5 2000,5 800\n", FieldDelimiter::Blanks, MarksAccepted::Either},
        {"# note, with a comma\n1 5000.5 2000.5 800\n", FieldDelimiter::Blanks,
         MarksAccepted::Either},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto resolved = ResolveLayout(pnez, c.text, problem);
        ASSERT_TRUE(resolved) << c.text;
        EXPECT_EQ(resolved->delimiter, c.expected) << c.text;
        EXPECT_EQ(resolved->marks, c.marks) << c.text;
        EXPECT_EQ(resolved->columns, "PNEZ");
    }
}

TEST(ResolveLayout, AutomaticColumnsNeedAHeaderRow) {
    const PointFileLayout automatic{"AUTO"};
    std::string problem;
    // With AUTO, the header row "Pt;East;North" names the columns PEN. That row is counted from 1
    // after the title "Job 12", so headerLine is 2.
    const auto named =
        ResolveLayout(automatic, "Job 12\nPt;East;North\n1;2000,5;5000,5\n", problem);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->columns, "PEN");
    EXPECT_EQ(named->delimiter, FieldDelimiter::Semicolon);
    EXPECT_EQ(named->headerLine, 2);

    // With no header row, automatic columns are refused, and the problem message quotes the first
    // record line so the user can see it.
    EXPECT_FALSE(ResolveLayout(automatic, "\n101,5000,2000,800\n102,5001,2001,801\n", problem));
    EXPECT_NE(problem.find("101,5000,2000,800"), std::string::npos) << problem;
}

TEST(ReadDelimitedLayout, SkippedLinesAndRecordsAreCounted) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    session.Options.Layout = {"PNEZD", FieldDelimiter::Comma, DecimalMark::Point};
    const std::string text =
        "Job 2611 points\n"
        "PT,N,E,Z,D\n"
        "# crew 1\n"
        "007,5000,2000,800,A\n"
        ",,,,\n"
        "\n"
        "7,5000.1,2000.1,800.1,B\n"
        "0,5000,2000,800,ZERO\n"
        "  # crew 2\n"
        "9,-5000,-2000,0,NEGATIVE\n"
        "10,x,y\n"
        "11,5000,2000\n";
    const LoadResult result = test::LoadText(session, prompts, dir, "f.csv", text);
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    const LoadSummary& s = result.summary;
    EXPECT_EQ(s.SkippedLines, 4);
    EXPECT_EQ(s.FirstSkippedLine, 1);
    EXPECT_EQ(s.RecordsRead, 6);
    EXPECT_EQ(s.ShotsStored, 5);
    EXPECT_EQ(s.UnusableRecords, 1);
    EXPECT_EQ(s.FirstUnusableLine, 11);
    EXPECT_FALSE(s.LooksGeographic);
    // Point numbers stay as written: "007" and "7" are two points, "0" is a point.
    EXPECT_EQ(PointNamed(session, "007").ShotCount, 1);
    EXPECT_EQ(PointNamed(session, "7").ShotCount, 1);
    EXPECT_EQ(FieldShot(session, "0").Description, "ZERO");
    EXPECT_EQ(FieldShot(session, "9").Y, -5000);
    // Point 11 gives N and E but no Z, so it gets a horizontal shot and no vertical one.
    EXPECT_EQ(PointNamed(session, "11").HorShotCount, 1);
    EXPECT_EQ(PointNamed(session, "11").VerShotCount, 0);
    // With the layout set in the options, loading asks the user nothing.
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(LoadSummaryText(s),
              "6 records read, 5 shots stored, 4 lines skipped as titles or comments (first: "
              "line 1), 1 record without usable coordinates (first: line 11)");
}

TEST(ReadDelimitedLayout, ClassicFileStillReadAsBeforeWithoutALayout) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    const LoadResult result =
        test::LoadText(session, prompts, dir, "f.csv", "$ head\n007,2000,5000,800\n8,,\n");
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    // Unlike the layout reader, the classic reader stores "007" under the number "7".
    EXPECT_EQ(FieldShot(session, "7").X, 2000);
    EXPECT_EQ(result.summary.RecordsRead, 2);
    EXPECT_EQ(result.summary.UnusableRecords, 1);
    EXPECT_EQ(result.summary.FirstUnusableLine, 3);
    // A "$" line is the format's own header, kept for the list head: nothing was skipped.
    EXPECT_EQ(result.summary.SkippedLines, 0);
}

TEST(WriteDelimitedLayout, MeansInTheLayoutInUse) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    // Columns are point, ignored, N, E, Z, description; the delimiter is a semicolon and the
    // decimal mark a comma. N goes to Y and E to X.
    session.Options.Layout = {"P-NEZD", FieldDelimiter::Semicolon, DecimalMark::Comma};
    ASSERT_EQ(test::LoadText(session, prompts, dir, "f.txt",
                             "1;x;5000,25;2000,5;800;PIN A\n2;x;5100;2100;;\"SEMI;COLON\"\n")
                  .status,
              LoadStatus::Loaded);
    RunComputation(session, prompts, "");
    const std::string path = (dir.path() / "out.txt").string();
    ASSERT_TRUE(ExportPoints(session, prompts, "delimited", path));
    // The ignored column is written empty. Coordinates get at least one decimal ("800,0",
    // "5100,0"), and a missing elevation stays an empty field. A description that holds the
    // delimiter is quoted again, and lines end in CRLF.
    EXPECT_EQ(test::ReadBytes(path),
              "1;;5000,25;2000,5;800,0;PIN A\r\n2;;5100,0;2100,0;;\"SEMI;COLON\"\r\n");
    // The ignored column keeps its place, so the file reads back in the same layout.
    Session again = test::DefaultSession();
    again.Options.Layout = session.Options.Layout;
    ASSERT_EQ(test::LoadText(again, prompts, dir, "back.txt", test::ReadBytes(path)).status,
              LoadStatus::Loaded);
    EXPECT_EQ(FieldShot(again, "1").X, 2000.5);
    EXPECT_EQ(FieldShot(again, "1").Y, 5000.25);
    EXPECT_EQ(PointDescription(again, "2"), "SEMI;COLON");

    // Blanks keep an empty field in place; automatic columns are written with a header row.
    session.Options.Layout = {"AUTO", FieldDelimiter::Blanks, DecimalMark::Point};
    // With AUTO, export takes the columns from the last loaded layout. The trailing '-' column
    // appears in neither the header row nor the data rows.
    session.Loading.Layout.columns = "PENZ-";
    ASSERT_TRUE(ExportPoints(session, prompts, "delimited", path));
    EXPECT_EQ(
        test::ReadBytes(path),
        "Point Easting Northing Elevation\r\n1 2000.5 5000.25 800.0\r\n2 2100.0 5100.0 \"\"\r\n");
}

using test::Collected;
using test::Rec;

TEST(ReadDelimitedLayout, IntoASink) {
    ResolvedLayout layout;
    layout.columns = "PNEZDC";
    layout.delimiter = FieldDelimiter::Semicolon;
    layout.marks = MarksAccepted::Either;
    layout.headerLine = 2;
    const std::string text =
        "Job 7\nPoint;N;E;Z;D;C\n# a comment\n;;;\n"
        "1;6000,5;5000,25;900;\" IRON, PIN \";IP\n"
        "2;45,123456;-120,123456;;;\n"
        "not a record;x\n"
        "3;;;910\n";
    // Rec takes the line, number, X, Y, Z, description, feature code and record text. N 6000,5
    // becomes Y and E 5000,25 becomes X, and the quoted description is trimmed inside its quotes.
    const Collected iron = Rec(5, "1", 5000.25, 6000.5, 900, "IRON, PIN", "IP");
    // Geographic-looking values in the N and E columns are read like any other numbers, so Y is
    // 45.123456.
    const Collected geographic = Rec(6, "2", -120.123456, 45.123456, 0);
    const struct {
        bool recordsBegun;
        std::vector<int32_t> skipped;
        std::vector<Collected> records;
    } cases[] = {
        // Before the first record a line must read as one; after it every line is one.
        {false,
         {1, 3},
         {iron, geographic, Rec(7, "not a record", 0, 0, 0), Rec(8, "3", 0, 0, 910)}},
        // Taken up in the middle of a file: records have begun, so "Job 7" is one too.
        {true,
         {3},
         {Rec(1, "Job 7", 0, 0, 0), iron, geographic, Rec(7, "not a record", 0, 0, 0),
          Rec(8, "3", 0, 0, 910)}},
    };
    for (const auto& c : cases) {
        test::CollectingSink sink;
        ReadSettings settings;
        settings.layout = &layout;
        settings.recordsBegun = c.recordsBegun;
        test::ReadText("layout", text, sink, settings);
        EXPECT_EQ(sink.LinesOf(Collected::Kind::Skipped), c.skipped) << c.recordsBegun;
        EXPECT_EQ(sink.LinesOf(Collected::Kind::HeaderRow), std::vector<int32_t>{2});
        EXPECT_EQ(sink.Of(Collected::Kind::Record), c.records) << c.recordsBegun;
    }
}

}  // namespace
}  // namespace tandrel
