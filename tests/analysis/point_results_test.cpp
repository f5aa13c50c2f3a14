/*
 * Tests per-point results: shot means with and without left-out shots, each shot's offsets from
 * the mean, worst and suspect marks, the report and the results CSV, and the file line each shot
 * came from. The PointResults fixture loads coordinate files into one Session, runs the
 * computation and looks up a point's PointResult. Exclusions are set with SetExclusion between
 * computations, and results only change after the next Compute. The SuspectShots tests need no
 * session: they build PointResults with WithClosures and call MarkSuspects and WrittenResolution
 * directly.
 */
#include "analysis/point_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "export/results_csv.h"
#include "model/shot_exclusions.h"
#include "report/computation.h"
#include "support/golden.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

const std::string kTwoCrews = std::string(TANDREL_TEST_DATA) + "/fixtures/two-crews.csv";

class PointResults : public ::testing::Test {
  protected:
    // Every test starts from the same fixed date and conversion policy, so computed reports can be
    // compared with golden files.
    PointResults() {
        session.Date = {2026, 12, 16};
        session.Options.ConversionPolicy = ConversionPolicy::Never;
    }
    void Load(const std::string& path) {
        // Under gtest a failed ASSERT in a helper returns only from the helper, so the test goes
        // on after a failed load and fails later on missing points.
        ASSERT_EQ(LoadCoordinateFile(session, prompts, {path}).status, LoadStatus::Loaded) << path;
    }
    void Compute() { ASSERT_TRUE(RunComputation(session, prompts, "").composed); }
    PointResult Result(const std::string& number) {
        // Looks the point up by number with the session's own sort option, then asks for its
        // result from the last computation.
        return ResultOfPoint(session, session.Store.Find(number, session.Options.SortByPN));
    }
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
};

// Point 8 of the fixture: lines 7, 8 and 9, at (1300, 2300, 802), (1300.03, 2300.04, 802.02)
// and (1300, 2300, 802.04).
TEST_F(PointResults, MeansWithAndWithoutAnExcludedShot) {
    Load(kTwoCrews);
    Compute();
    // With all three shots, E is (1300 + 1300.03 + 1300) / 3 = 1300.01 and Z is (802 + 802.02 +
    // 802.04) / 3 = 802.02.
    PointResult eight = Result("8");
    EXPECT_EQ(eight.Shots, 3);
    EXPECT_NEAR(eight.RefE, 1300.01, 1e-9);
    EXPECT_NEAR(eight.RefN, 2300.04 / 3 + 2 * 2300.0 / 3, 1e-9);
    EXPECT_NEAR(eight.RefZ, 802.02, 1e-9);
    EXPECT_EQ(session.Last.HorClosureCount, 7);

    SetExclusion(session, kTwoCrews, 9, true, "pole bubble off");
    // Changing an exclusion makes the last report out of date until it is computed again.
    EXPECT_FALSE(ReportStands(session));
    Compute();
    eight = Result("8");
    EXPECT_EQ(eight.Shots, 2);
    EXPECT_EQ(eight.HorShots, 2);
    EXPECT_NEAR(eight.RefE, 1300.015, 1e-9);
    EXPECT_NEAR(eight.RefN, 2300.02, 1e-9);
    EXPECT_NEAR(eight.RefZ, 802.01, 1e-9);
    // Both kept shots are (0.015, 0.02) from the mean: 0.025 each; 0.01 vertically.
    EXPECT_NEAR(eight.Figures.meanHor, 0.025, 1e-9);
    // The expected value is 0.025 times the square root of 2, about 0.035355, the sd_hor shown in
    // the CSV test.
    EXPECT_NEAR(eight.Figures.sdHor, std::sqrt(2 * 0.025 * 0.025), 1e-9);
    EXPECT_NEAR(eight.Figures.meanVer, 0.01, 1e-9);
    // One shot fewer in the horizontal closure count, 7 before the exclusion.
    EXPECT_EQ(session.Last.HorClosureCount, 6);
    EXPECT_EQ(session.Last.VerClosureCount, 4);

    // Every shot is still there, in reading order, the one left out against the new mean.
    ASSERT_EQ(eight.ShotResults.size(), 3u);
    const int lines[] = {7, 8, 9};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(eight.ShotResults[i].Line, lines[i]);
        EXPECT_EQ(eight.ShotResults[i].Excluded, i == 2);
    }
    const ShotResult& out = eight.ShotResults[2];
    EXPECT_EQ(out.Reason, "pole bubble off");
    EXPECT_NEAR(out.DE, -0.015, 1e-9);
    EXPECT_NEAR(out.DN, -0.02, 1e-9);
    EXPECT_NEAR(out.DZ, 0.03, 1e-9);
    EXPECT_NEAR(out.HorClosure, 0.025, 1e-9);
    EXPECT_NEAR(eight.ShotResults[1].DE, 0.015, 1e-9);
}

// The worst shot each way: point 8's shot on line 8 is farthest horizontally, while lines 7 and 9
// are both 0.02 off in elevation (in binary, not quite: compared in millionths they tie) and the
// first read is the one marked. Point 21's two shots are equally far, and it has no elevations.
TEST_F(PointResults, WorstEachWayTiesGoToTheFirstRead) {
    Load(kTwoCrews);
    Compute();
    const PointResult eight = Result("8");
    const bool worst[] = {false, true, false}, verWorst[] = {true, false, false};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(eight.ShotResults[i].Worst, worst[i]) << i;
        EXPECT_EQ(eight.ShotResults[i].VerWorst, verWorst[i]) << i;
    }
    // Two shots always sit the same distance from their mean, so only the first read is marked.
    const PointResult twentyOne = Result("21");
    EXPECT_TRUE(twentyOne.ShotResults[0].Worst);
    EXPECT_FALSE(twentyOne.ShotResults[1].Worst);
    EXPECT_FALSE(twentyOne.ShotResults[0].VerWorst || twentyOne.ShotResults[1].VerWorst);
}

// Point 17 (lines 2 and 3) with both shots left out: no mean to measure from, so no offsets
// (never offsets from 0,0,0), and blank cells in the results file.
TEST_F(PointResults, EveryShotLeftOutLeavesNoReference) {
    Load(kTwoCrews);
    SetExclusion(session, kTwoCrews, 2, true);
    SetExclusion(session, kTwoCrews, 3, true);
    Compute();
    const PointResult seventeen = Result("17");
    EXPECT_EQ(seventeen.Shots, 0);
    EXPECT_FALSE(seventeen.HasHorReference);
    EXPECT_FALSE(seventeen.HasVerReference);
    ASSERT_EQ(seventeen.ShotResults.size(), 2u);
    for (const ShotResult& s : seventeen.ShotResults) {
        EXPECT_TRUE(s.HasHor && s.HasVer && s.Excluded);
        EXPECT_FALSE(s.HasHorOffset || s.HasVerOffset);
        EXPECT_EQ(s.HorClosure, 0);
        EXPECT_FALSE(s.Worst || s.Suspect);
    }
    // Leaving point 17 out entirely does not touch the offsets of other points.
    EXPECT_TRUE(Result("8").ShotResults[0].HasHorOffset);
    const std::string csv = ResultsCsv(session);
    // Searching from the line break anchors the match at the start of a row, so a "17," inside
    // another row's cells cannot match.
    const size_t row = csv.find("\r\n17,");
    ASSERT_NE(row, std::string::npos);
    // Cuts out the row alone, without its leading CRLF or the next one.
    const std::string line = csv.substr(row + 2, csv.find("\r\n", row + 2) - row - 2);
    // Reference and figures empty; the shot's own coordinates kept; its offsets empty.
    EXPECT_EQ(line, "17,IRON PIN,0,0,0,no,,,,,,,,,,no,no," + kTwoCrews +
                        ",2,2000.0,1000.0,800.03,,,,,yes,no,");
}

TEST_F(PointResults, TakingTheShotInAgainGivesTheSameReportAsBefore) {
    session.HeaderInfo.THNumber = "2611";
    session.HeaderInfo.SPNumber = "14-B";
    session.HeaderInfo.Comments = "Check shots, two crews";
    session.HeaderInfo.HorDatum = "NAD83(2011)";
    session.HeaderInfo.VerDatum = "NAVD88";
    session.Options.IncPStat = true;
    session.Options.IncLimit = true;
    Load(kTwoCrews);
    SetExclusion(session, kTwoCrews, 5, true);
    Compute();
    EXPECT_EQ(session.Last.HorOverLimitCount, 0);
    SetExclusion(session, kTwoCrews, 5, false);
    Compute();
    test::ExpectGolden("detailed-standard-english.txt", session.ReportText);
    // Taking the last exclusion back leaves nothing to list.
    EXPECT_TRUE(session.Last.ExcludedShots.empty());
}

TEST_F(PointResults, ReportListsTheShotsLeftOutAfterTheSummary) {
    session.Options.IncPStat = true;
    session.Options.IncLimit = true;
    Load(kTwoCrews);
    SetExclusion(session, kTwoCrews, 5, true, "wrong prism height");  // 21: one shot left
    SetExclusion(session, kTwoCrews, 6, true);                        // 5: its only shot
    SetExclusion(session, kTwoCrews, 9, true, "pole bubble off");     // 8: two shots left
    // This line number is beyond the fixture; the golden file settles how the report treats it.
    SetExclusion(session, kTwoCrews, 40, true);                       // no such line
    Compute();
    test::ExpectGolden("detailed-excluded-shots.txt", session.ReportText);
    // Point 5 has nothing left to list; it is back once its shot is.
    EXPECT_EQ(session.Last.ComputedOrder.size(), 3u);
    EXPECT_EQ(session.Store.ListOrder().size(), 4u);  // the store itself keeps it
    // ResultPoints still gives point 5, as its last entry, even though the computation skipped it.
    EXPECT_EQ(ResultPoints(session).size(), 4u);
    EXPECT_EQ(ResultPoints(session).back(), test::IndexNamed(session, "5"));
    SetExclusion(session, kTwoCrews, 6, false);
    Compute();
    EXPECT_EQ(session.Last.ComputedOrder.size(), 4u);
}

TEST_F(PointResults, ShotsLeftOutAreListedWithTheirLineAndFiguresWhole) {
    test::TempDir dir;
    const std::string path = dir.Write("north-ridge-crew2-final-retrace.csv",
                                       "8,1300,2300,802\r\n8,12345678901.5,2300.04,802.02\r\n"
                                       "8,1300,2300,802.04\r\n");
    Load(path);
    SetExclusion(session, path, 2, true);
    Compute();
    // The shot is named as file name, a colon and line number, and its easting is written whole to
    // three decimals.
    EXPECT_NE(session.ReportText.find("\r\n       8          north-ridge-crew2-final-retrace.csv:2 "
                                      "12345678901.500     2300.040   802.020\r\n"),
              std::string::npos)
        << session.ReportText;
}

TEST_F(PointResults, ExclusionsOutliveLoadsAndGoWithClearAll) {
    test::TempDir dir;
    Load(kTwoCrews);
    SetExclusion(session, kTwoCrews, 8, true);
    Compute();
    // A later file adds a shot to point 8 after all of its shots, the one left out included.
    Load(dir.Write("more.csv", "8,1300.01,2300.01,802.01\r\n"));
    Compute();
    PointResult eight = Result("8");
    ASSERT_EQ(eight.ShotResults.size(), 4u);
    EXPECT_TRUE(eight.ShotResults[1].Excluded);
    EXPECT_EQ(eight.ShotResults[3].File, 1);
    EXPECT_EQ(eight.ShotResults[3].Line, 1);
    EXPECT_EQ(eight.Shots, 3);
    EXPECT_NEAR(eight.RefE, (1300 + 1300 + 1300.01) / 3, 1e-9);

    // ClearAll drops both the exclusions and the list of shots left out in the last computation.
    ClearAll(session);
    EXPECT_TRUE(session.Exclusions.empty());
    EXPECT_TRUE(session.Last.ExcludedShots.empty());
}

TEST_F(PointResults, EveryShotKnowsTheLineItWasReadFrom) {
    const char* files[] = {"north-ridge-day1.csv", "north-ridge-day2.gpk", "north-ridge-day3.dat",
                           "north-ridge-listing.txt", "north-ridge-day4.sdm"};
    // One example file of each of five formats, so every reader's line numbering is covered.
    for (const char* name : files) Load(std::string(TANDREL_EXAMPLES) + "/" + name);
    std::vector<std::vector<std::string>> lines;
    for (const std::string& path : session.Files.Paths) {
        // Binary mode keeps the bytes as written. getline splits on '\n', so a trailing CR stays
        // in the text, which the find below does not mind.
        std::ifstream in(path, std::ios::binary);
        // Slot 0 is filler so 1-based line numbers index the vector directly.
        std::vector<std::string> text(1);  // line 0 does not exist
        for (std::string line; std::getline(in, line);) text.push_back(line);
        lines.push_back(text);
    }
    int checked = 0;
    for (int32_t i : session.Store.ListOrder()) {
        const PointRecord& p = session.Store[i];
        for (const int32_t k : session.Store.ShotsOf(i)) {
            const ShotSource s = session.Store.Shot(k).Source;
            ASSERT_LT(static_cast<size_t>(s.File), lines.size());
            ASSERT_LT(static_cast<size_t>(s.Line), lines[static_cast<size_t>(s.File)].size());
            // Line numbers start at 1; a 0 would only hit the filler slot.
            ASSERT_GT(s.Line, 0);
            const auto& text = lines[static_cast<size_t>(s.File)];
            const std::string& where = session.Files.Paths[static_cast<size_t>(s.File)];
            std::string record = text[static_cast<size_t>(s.Line)];
            // An SDMS record is the "AC" line that starts it and the lines up to the next one.
            if (where.ends_with(".sdm")) {
                EXPECT_EQ(record.rfind("AC", 0), 0u) << where << ":" << s.Line;
                for (size_t n = static_cast<size_t>(s.Line) + 1;
                     n < text.size() && text[n].rfind("AC", 0) != 0; ++n)
                    record += "|" + text[n];
            }
            // The point number must appear in the text at the shot's line, or in the joined record
            // for SDMS files.
            EXPECT_NE(record.find(p.PointNumber), std::string::npos) << where << ":" << s.Line;
            ++checked;
        }
    }
    // Guards against a pass with nothing checked, for example if no files were loaded.
    EXPECT_GT(checked, 20);
}

// Shot i gets a horizontal closure if i < hor.size() and an elevation offset if i < dz.size().
// With hor of size 0 and dz of size 5, all five shots are vertical only; missing values are 0.
PointResult WithClosures(const std::vector<double>& hor, const std::vector<double>& dz) {
    PointResult p;
    for (size_t i = 0; i < std::max(hor.size(), dz.size()); ++i) {
        ShotResult s;
        s.HasHor = i < hor.size();
        s.HorClosure = s.HasHor ? hor[i] : 0;
        s.HasVer = i < dz.size();
        s.DZ = s.HasVer ? dz[i] : 0;
        p.ShotResults.push_back(s);
    }
    return p;
}

// With limits a shot is suspect only when it stands apart from the others and is itself over the
// limit; without, standing apart by more than the data's last decimal is enough. Two shots never
// stand apart from a group.
TEST(SuspectShots, StandingApartAndOverTheLimit) {
    // Used as both limits in the cases named "no limits".
    constexpr double kNone = 1.0e30;
    struct Case {
        const char* what;
        double horLimit, verLimit;
        std::vector<double> hor, dz;
        std::vector<bool> suspect;
    };
    const Case cases[] = {
        {"one blunder among five",
         0.15,
         0.10,
         {0.010, 0.012, 0.011, 0.009, 0.300},
         {},
         {0, 0, 0, 0, 1}},
        {"five that agree", 0.15, 0.10, {0.010, 0.012, 0.011, 0.009, 0.013}, {}, {0, 0, 0, 0, 0}},
        {"one right on the mean",
         0.15,
         0.10,
         {0.010, 0.011, 0.012, 0.010, 0.0005},
         {},
         {0, 0, 0, 0, 0}},
        {"an elevation high", 0.15, 0.10, {}, {0.01, -0.01, 0.00, 0.02, 0.20}, {0, 0, 0, 0, 1}},
        {"an elevation low", 0.15, 0.10, {}, {0.01, -0.01, 0.00, 0.02, -0.20}, {0, 0, 0, 0, 1}},
        {"three, one apart and over", 0.15, 0.10, {0.02, 0.03, 0.20}, {}, {0, 0, 1}},
        {"three, elevation apart and over", 0.15, 0.10, {}, {0.05, 0.05, -0.11}, {0, 0, 1}},
        {"three all over, none apart", 0.15, 0.10, {0.20, 0.21, 0.22}, {}, {0, 0, 0}},
        {"0.004 apart, well inside", 0.15, 0.10, {0.010, 0.011, 0.010, 0.014}, {}, {0, 0, 0, 0}},
        {"apart but within the limit", 0.15, 0.10, {0.010, 0.010, 0.010, 0.120}, {}, {0, 0, 0, 0}},
        {"two, both over the limit", 0.15, 0.10, {0.16, 0.16}, {}, {0, 0}},
        {"two, one far off", 0.15, 0.10, {0.01, 0.90}, {0.0, 0.9}, {0, 0}},
        {"a single shot", 0.15, 0.10, {0.9}, {0.9}, {0}},
        {"no limits: apart at the last place",
         kNone,
         kNone,
         {0.0100, 0.0100, 0.0100, 0.0130},
         {},
         {0, 0, 0, 1}},
        {"no limits: within the last place",
         kNone,
         kNone,
         {0.0101, 0.0101, 0.0101, 0.0104},
         {},
         {0, 0, 0, 0}},
        {"no limits: one unit off", kNone, kNone, {0.010, 0.010, 0.010, 0.011}, {}, {0, 0, 0, 0}},
        {"no limits: a blunder",
         kNone,
         kNone,
         {},
         {0.01, -0.01, 0.00, 0.02, 0.20},
         {0, 0, 0, 0, 1}},
        {"no limits: two shots", kNone, kNone, {0.0, 0.5}, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        PointResult p = WithClosures(c.hor, c.dz);
        // The last two arguments act as the data's last decimal in the no-limit cases. 0.0130
        // against 0.0100 (0.003 apart) is marked, but 0.011 against 0.010 (exactly 0.001) and
        // 0.0104 against 0.0101 are not.
        MarkSuspects(p, c.horLimit, c.verLimit, 0.001, 0.001);
        // Only the expected marks are checked; the case vectors have as many entries as shots.
        for (size_t i = 0; i < c.suspect.size(); ++i)
            EXPECT_EQ(p.ShotResults[i].Suspect, c.suspect[i]) << c.what << ", shot " << i;
    }
}

// The finest decimal written across all values wins, so 2000000.123 and 5000.5 give 0.001. 0.1 +
// 0.2 still counts as one decimal, not its binary tail; 1.23456789 stops at 1e-6; and no values
// give 1.
TEST(SuspectShots, ResolutionIsTheLastDecimalWritten) {
    const struct {
        std::vector<double> values;
        double resolution;
    } cases[] = {
        {{1300.01, 2300.04}, 0.01},
        {{1300, 2300}, 1},
        {{2000000.123, 5000.5}, 0.001},
        {{0.1 + 0.2}, 0.1},
        {{802.02, 802.0, 802.04}, 0.01},
        {{1.23456789}, 1e-6},
        {{}, 1},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(WrittenResolution(c.values), c.resolution) << c.values.size();
}

TEST(SuspectShots, ShotsLeftOutTakeNoPart) {
    PointResult p = WithClosures({0.010, 0.012, 0.011, 0.300, 0.009}, {});
    // Leaving out the first shot does not mark it, and the blunder still stands apart among the
    // four left.
    p.ShotResults[0].Excluded = true;  // four left: 0.012, 0.011, 0.300, 0.009
    MarkSuspects(p, 0.15, 0.10, 0.001, 0.001);
    EXPECT_FALSE(p.ShotResults[0].Suspect);
    EXPECT_TRUE(p.ShotResults[3].Suspect);
    // With the blunder left out, the four close closures have nothing standing apart.
    p = WithClosures({0.010, 0.012, 0.011, 0.300, 0.009}, {});
    p.ShotResults[3].Excluded = true;
    MarkSuspects(p, 0.15, 0.10, 0.001, 0.001);
    for (const ShotResult& s : p.ShotResults) EXPECT_FALSE(s.Suspect);
}

TEST_F(PointResults, ResultsFileHasOneRowAShot) {
    session.Options.IncLimit = true;
    Load(kTwoCrews);
    // A reason with a comma and quotes, to check CSV quoting.
    SetExclusion(session, kTwoCrews, 9, true, "bubble, \"off\"");
    Compute();
    const std::string csv = ResultsCsv(session);
    const std::string head =
        "point,description,shots,hor_shots,ver_shots,control,ref_n,ref_e,ref_z,mean_hor_closure,"
        "mean_ver_closure,sd_hor,sd_ver,max_split_hor,max_split_ver,hor_over_limit,"
        "ver_over_limit,file,line,n,e,z,dn,de,dz,hor_closure,excluded,suspect,reason\r\n";
    ASSERT_EQ(csv.substr(0, head.size()), head);
    // Every row ends in CRLF, so counting '\n' counts the header plus eight shot rows.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 8);
    // sd_ver 0.014142 is 0.01 times the square root of 2, the vertical twin of sd_hor. The empty
    // cells are the max-split columns.
    const std::string eight =
        "8,HUB,2,2,2,no,2300.02,1300.015,802.01,0.025,0.01,0.035355,0.014142,,,"
        "no,no," +
        kTwoCrews + ",";
    EXPECT_NE(csv.find(eight + "7,2300.0,1300.0,802.0,-0.02,-0.015,-0.01,0.025,no,no,\r\n"),
              std::string::npos)
        << csv;
    // The reason is quoted because of its comma, with each inner quote doubled.
    EXPECT_NE(csv.find(eight + "9,2300.0,1300.0,802.04,-0.02,-0.015,0.03,0.025,yes,no,"
                               "\"bubble, \"\"off\"\"\"\r\n"),
              std::string::npos)
        << csv;
    // Point 21 has no elevation: its vertical figures stay empty.
    EXPECT_NE(csv.find("21,NAIL,2,2,0,no,2500.2,1500.15,,0.25,,0.353553,,,,yes,no,"),
              std::string::npos);
}

}  // namespace
}  // namespace tandrel
