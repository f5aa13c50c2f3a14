/*
 * Checks the reader for Leica GSI text, built either as words from W8 or taken from a data file.
 * Text goes either straight through the reader into a collecting sink, where records, declared
 * units and skipped lines are compared, or through a full load into a session, where the load
 * summary and stored shots are checked. Cases cover GSI-8 and GSI-16 words, the unit digit that
 * each coordinate word carries, and words that leave a record unusable. They also cover the units
 * question when the file's unit differs from the session's, a file big enough to be split, and a
 * report that must match one from a comma file with the same shots.
 */
#include "formats/leica_gsi.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "loading/file_loading.h"
#include "loading/split_reading.h"
#include "report/computation.h"
#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Collected;
using test::Rec;

// Words as an instrument writes them: index, four information characters, sign, data.
std::string W8(const char* indexAndInfo, const char* signAndData) {
    // Each word ends in a space, so words can be joined into a line directly; for example
    // W8("81..00", "+00123456") gives "81..00+00123456 ".
    return std::string(indexAndInfo) + signAndData + " ";
}

TEST(LeicaGsi, WordsUnitsAndLines) {
    // Each case gives the expected records, the units the sink is told, and the line numbers
    // reported as skipped. The unit digit is the last information character: in the second case
    // 81..06 +01234567 reads as 123.4567 and 82..08 +12345678 as 123.45678, while in the GSI-16
    // case 81..01 +0000000002000040 reads as 2000.04 and 82..07 +0000000050000200 as 5000.02.
    const struct {
        const char* name;
        std::string text;
        std::vector<Collected> records;
        std::vector<DeclaredUnit> units;
        std::vector<int32_t> skipped;
    } cases[] = {
        {"GSI-8 in millimetres, zeros of the number dropped, letters kept",
         W8("110001", "+0000A101") + W8("81..00", "+00123456") + W8("82..00", "+00654321") +
             W8("83..00", "+00012345") + W8("71....", "+0000CURB") + "\r\n",
         {Rec(1, "A101", 123.456, 654.321, 12.345, "CURB")},
         {DeclaredUnit::Metres},
         {}},
        {"tenths and hundredths of a millimetre; a negative elevation; no elevation word",
         W8("110002", "+00000102") + W8("81..06", "+01234567") + W8("82..08", "+12345678") +
             W8("83..06", "-00001234") + "\n" + W8("110003", "+00000103") +
             W8("81..00", "+00100000") + W8("82..00", "+00200000"),
         {Rec(1, "102", 123.4567, 123.45678, -0.1234), Rec(2, "103", 100, 200, 0)},
         {DeclaredUnit::Metres},
         {}},
        {"GSI-16 in thousandths and ten-thousandths of a foot",
         "*110004+00000000000SV104 81..01+0000000002000040 82..07+0000000050000200 "
         "83..01+0000000000800040\r\n",
         {Rec(1, "SV104", 2000.04, 5000.02, 800.04)},
         {DeclaredUnit::UsSurveyFeet},
         {}},
        {"lines without coordinate words are skipped; blank lines are nothing",
         W8("110005", "+00000105") + W8("21.324", "+09000000") + W8("22.324", "+09000000") +
             "\r\n\r\n" + W8("410006", "+0000TREE") + "\r\n" + W8("110007", "+00000107") +
             W8("81..00", "+00001000") + W8("82..00", "+00002000") + "\r\n",
         {Rec(4, "107", 1, 2, 0)},
         {DeclaredUnit::Metres},
         {1, 3}},
    };
    for (const auto& c : cases) {
        test::CollectingSink sink;
        // Every case must read through; the count is asserted next so that indexing both vectors
        // by i stays in range.
        EXPECT_EQ(test::ReadText(kLeicaGsiKey, c.text, sink), ReadOutcome::Read) << c.name;
        const auto records = sink.Of(Collected::Kind::Record);
        ASSERT_EQ(records.size(), c.records.size()) << c.name;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].line, c.records[i].line) << c.name;
            EXPECT_EQ(records[i].number, c.records[i].number) << c.name;
            EXPECT_EQ(records[i].description, c.records[i].description) << c.name;
            EXPECT_NEAR(records[i].x, c.records[i].x, 1e-9) << c.name;
            EXPECT_NEAR(records[i].y, c.records[i].y, 1e-9) << c.name;
            EXPECT_NEAR(records[i].z, c.records[i].z, 1e-9) << c.name;
        }
        // Compared as a whole vector, so each of these files must tell exactly one unit.
        EXPECT_EQ(sink.units, c.units) << c.name;
        EXPECT_EQ(sink.LinesOf(Collected::Kind::Skipped), c.skipped) << c.name;
    }
}

TEST(LeicaGsi, AWordThatCannotBeReadMakesARecordWithoutUsableCoordinates) {
    const std::string text =
        W8("110001", "+00000001") + W8("81..00", "+01000000") + W8("82..00", "+02000000") + "\r\n" +
        // A unit digit that is no length (2: gon).
        W8("110002", "+00000002") + W8("81..02", "+01000000") + W8("82..00", "+02000000") + "\r\n" +
        // Data that is not digits.
        W8("110003", "+00000003") + W8("81..00", "+010X0000") + W8("82..00", "+02000000") + "\r\n" +
        // A word of the wrong size.
        W8("110004", "+00000004") + W8("81..00", "+0100000") + W8("82..00", "+02000000") + "\r\n" +
        W8("110005", "+00000005") + W8("31..00", "+00001000") + "\r\n";
    test::MetricLoad load("job.gsi", text);
    const Session& session = load.session;
    const test::ScriptedPrompts& prompts = load.prompts;
    const LoadResult& result = load.result;
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(result.summary.ReadAs, "Leica GSI");
    EXPECT_EQ(result.summary.RecordsRead, 4);
    EXPECT_EQ(result.summary.ShotsStored, 1);
    EXPECT_EQ(result.summary.UnusableRecords, 3);
    EXPECT_EQ(result.summary.FirstUnusableLine, 2);
    EXPECT_EQ(result.summary.SkippedLines, 1);
    EXPECT_EQ(result.summary.FirstSkippedLine, 5);
    EXPECT_TRUE(prompts.questions.empty());
    // +01000000 with unit digit 0 reads as 1000.000 metres.
    EXPECT_NEAR(test::FieldShot(session, "1").X, 1000, 1e-9);
}

// Each word is read in its own unit, into the file's (its first coordinate word's); a point number
// or coordinate given twice in one record leaves it unusable rather than read with the last.
TEST(LeicaGsi, EachWordInItsOwnUnitAndARepeatedWordTold) {
    const std::string text =
        W8("110001", "+00000001") + W8("81..00", "+01000000") + W8("82..00", "+02000000") + "\r\n" +
        W8("110002", "+00000002") + W8("81..01", "+01000000") + W8("82..06", "+20000000") +
        W8("83..07", "+01000000") + "\r\n" + W8("110003", "+00000003") + W8("81..00", "+01000000") +
        W8("81..00", "+03000000") + W8("82..00", "+02000000") + "\r\n" + W8("110004", "+00000004") +
        W8("110004", "+00000005") + W8("81..00", "+01000000") + W8("82..00", "+02000000") + "\r\n";
    test::MetricLoad load("mixed.gsi", text);
    const Session& session = load.session;
    const test::ScriptedPrompts& prompts = load.prompts;
    const LoadResult& result = load.result;
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(result.summary.ShotsStored, 2);
    EXPECT_EQ(result.summary.UnusableRecords, 2);
    EXPECT_EQ(result.summary.FirstUnusableLine, 3);
    // Point 2's foot values come back in the file's metres, while its Y, given in metres, is
    // unchanged.
    const auto& feet = test::FieldShot(session, "2");
    EXPECT_NEAR(feet.X, 1000 * kFeetToMetres, 1e-9);
    EXPECT_NEAR(feet.Y, 2000, 1e-9);
    EXPECT_NEAR(feet.Z, 100 * kFeetToMetres, 1e-9);
}

// Loads `text` as a GSI file, answering Yes to the units question; gives how many questions were
// asked.
size_t QuestionsLoadingAnsweredYes(Session& session, const std::string& text) {
    // Only one answer is scripted, so a second question would find no Yes to use.
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    prompts.answers = {Answer::Yes};
    EXPECT_EQ(test::LoadText(session, prompts, dir, "m.gsi", text).status, LoadStatus::Loaded);
    return prompts.questions.size();
}

TEST(LeicaGsi, AFileInTheOtherUnitGoesThroughTheUnitsQuestion) {
    const std::string metres = W8("110001", "+00000001") + W8("81..00", "+01000000") +
                               W8("82..00", "+02000000") + W8("83..00", "+00001000") + "\r\n";
    for (const bool english : {true, false}) {
        Session session = test::DefaultSession();
        SelectUnits(session, english);
        // A metric file asks one question in a session set to English units, and none in a metric
        // one.
        EXPECT_EQ(QuestionsLoadingAnsweredYes(session, metres), english ? 1u : 0u);
        // After the Yes, the 1000 m X is stored as 1000 * kMetresToFeet.
        EXPECT_NEAR(test::FieldShot(session, "1").X, english ? 1000 * kMetresToFeet : 1000, 1e-6);
    }
}

// A file big enough to be read in two parts at once tells its unit as a small one does: the
// word that names it may lie in either part.
TEST(LeicaGsi, ABigFileInTheOtherUnitGoesThroughTheUnitsQuestion) {
    // Lines are identical apart from the eight-digit point number, so the size grows with the line
    // count alone.
    const auto line = [](int n) {
        char number[16];
        std::snprintf(number, sizeof number, "+%08d", n);
        return W8("110001", number) + W8("81..00", "+01000000") + W8("82..00", "+02000000") +
               W8("83..00", "+00600000") + "\r\n";
    };
    for (const int lines : {3, 20000}) {
        std::string metres;
        for (int n = 1; n <= lines; ++n) metres += line(n);
        // Only the 20000-line text reaches kSplitReadingFrom, so just that case takes the split
        // path while the 3-line one stays small.
        ASSERT_EQ(lines > 3, metres.size() >= kSplitReadingFrom);
        Session session = test::DefaultSession();
        SelectUnits(session, true);
        EXPECT_EQ(QuestionsLoadingAnsweredYes(session, metres), 1u) << lines << " lines";
        // The Z word +00600000 in millimetres is 600 m, stored in feet after the Yes.
        EXPECT_NEAR(test::FieldShot(session, "1").Z, 600 * kMetresToFeet, 1e-6) << lines;
    }
}

std::string ReportBody(Session& session) {
    test::ScriptedPrompts prompts;
    RunComputation(session, prompts, "");
    const std::string& report = session.ReportText;
    // The report is kept from the end of the line holding "Files:". The file names differ between
    // the two loads, so that line and everything before it are left out of the comparison.
    return report.substr(report.find('\n', report.find("Files:")));
}

TEST(LeicaGsi, SameShotsGiveTheSameReportAsACommaFile) {
    const std::string comma =
        "101,2000.000,5000.000,800.00,IRONPIN\r\n102,2100.250,5100.500,801.10,HUB\r\n"
        "101,2000.040,5000.020,800.04,IRONPIN\r\n102,2100.210,5100.530,801.20,HUB\r\n"
        "102,2100.230,5100.560,801.30,HUB\r\n103,2200.000,5200.000,802.00,NAIL\r\n";
    test::TempDir dir;
    Session fromComma = test::DefaultSession();
    Session fromGsi = test::DefaultSession();
    test::ScriptedPrompts prompts;
    // Both sessions share one prompts object, and the comma file is written into the temporary
    // directory. The GSI file, however, is read from the test data directory.
    ASSERT_EQ(test::LoadText(fromComma, prompts, dir, "a.csv", comma).status, LoadStatus::Loaded);
    const std::string gsi = std::string(TANDREL_TEST_DATA) + "/gsi/north-ridge.gsi";
    const LoadResult read = LoadCoordinateFile(fromGsi, prompts, {gsi});
    ASSERT_EQ(read.status, LoadStatus::Loaded);
    // The six shots match the comma file's six lines, and the data file has two lines that are
    // skipped.
    EXPECT_EQ(read.summary.ShotsStored, 6);
    EXPECT_EQ(read.summary.SkippedLines, 2);
    const std::string body = ReportBody(fromComma);
    // Proves the body holds the shots' descriptions, so the equality below compares real content.
    ASSERT_NE(body.find("IRONPIN"), std::string::npos);
    EXPECT_EQ(ReportBody(fromGsi), body);
}

}  // namespace
}  // namespace tandrel
