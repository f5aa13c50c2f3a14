#include "report/computation.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "model/shot_exclusions.h"
#include "report/page_layout.h"
#include "report/point_listing.h"
#include "report/report_header.h"
#include "support/golden.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

const std::string kFixtures = std::string(TANDREL_TEST_DATA) + "/fixtures/";

class Computation : public ::testing::Test {
  protected:
    Computation() {
        session.Date = {2026, 12, 16};
        session.Options.ConversionPolicy = ConversionPolicy::Never;
    }
    void Load(const std::string& name, bool control = false) {
        ASSERT_EQ(
            LoadCoordinateFile(session, prompts, {.path = kFixtures + name, .control = control})
                .status,
            LoadStatus::Loaded)
            << name;
    }
    ComputationResult Compute(const std::string& box = "") {
        return RunComputation(session, prompts, box);
    }
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
};

TEST_F(Computation, DetailedStandardEnglishReport) {
    session.HeaderInfo.THNumber = "2611";
    session.HeaderInfo.SPNumber = "14-B";
    session.HeaderInfo.Comments = "Check shots, two crews";
    session.HeaderInfo.HorDatum = "NAD83(2011)";
    session.HeaderInfo.VerDatum = "NAVD88";
    session.Options.IncPStat = true;
    session.Options.IncLimit = true;
    Load("two-crews.csv");
    EXPECT_TRUE(Compute().composed);
    test::ExpectGolden("detailed-standard-english.txt", session.ReportText);
    EXPECT_EQ(session.Last.LimitTag, "CLSR>0.15");
    EXPECT_EQ(session.Last.HorOverLimitCount, 1);
    EXPECT_TRUE(test::FiguresNamed(session, "21").horOverLimit);
}

TEST_F(Computation, BriefPhotoMetricSplitsReport) {
    SelectUnits(session, false);
    session.Options.Detailed = false;
    session.Options.Photo = true;
    session.Options.RptMaxSp = true;
    session.Options.HorLimit = 9;  // never used by a photo report
    Load("two-crews.csv");
    Compute();
    test::ExpectGolden("brief-photo-metric-splits.txt", session.ReportText);
    EXPECT_EQ(session.Last.HorLimitInUse, 0.25);
    EXPECT_EQ(session.Last.VerLimitInUse, 0.20);
    EXPECT_EQ(session.Last.LimitTag, "CLSR>0.25");
    EXPECT_EQ(session.Options.HorLimit, 9);
}

TEST_F(Computation, DetailedControlModeReport) {
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    session.Options.IncLimit = true;
    session.Options.IncPStat = true;
    Load("two-crews.csv");
    Load("control.csv", true);
    Compute();
    test::ExpectGolden("detailed-control.txt", session.ReportText);
}

TEST_F(Computation, ReportOfSeveralPages) {
    test::TempDir dir;
    std::string text;
    for (int i = 1; i <= 40; ++i) {
        const double x = 1000 + i, y = 2000 + i, z = 800 + i;
        text += std::to_string(i) + "," + std::to_string(x) + "," + std::to_string(y) + "," +
                std::to_string(z) + ",PT " + std::to_string(i) + "\r\n";
        text += std::to_string(i) + "," + std::to_string(x + 0.03) + "," +
                std::to_string(y + 0.04) + "," + std::to_string(z + 0.02) + "\r\n";
    }
    test::LoadText(session, prompts, dir, "forty.csv", text);
    session.Files.FileListText = "Files:forty.csv";
    Compute();
    EXPECT_EQ(std::count(session.ReportText.begin(), session.ReportText.end(), '\f'), 3);
    test::ExpectGolden("detailed-four-pages.txt", session.ReportText);
}

TEST_F(Computation, LimitsInUseAndTheirTag) {
    Load("two-crews.csv");
    const struct {
        bool photo, splits, limits;
        double userH;
        double h, v;
        std::string tag;
    } cases[] = {
        {true, true, true, 0.3, 0.25, 0.20, "CLSR>0.25"},
        {true, false, true, 0.3, 0.15, 0.10, "CLSR>0.15"},
        {false, false, true, 0.1, 0.1, 0.1, "CLSR>0.1"},
        {false, true, false, 0.1, 1e30, 1e30, ""},
    };
    for (const auto& c : cases) {
        session.Last.From = {};
        session.Options.Photo = c.photo;
        session.Options.RptMaxSp = c.splits;
        session.Options.IncLimit = c.limits;
        session.Options.HorLimit = c.userH;
        session.Options.VerLimit = c.userH;
        Compute();
        EXPECT_EQ(session.Last.HorLimitInUse, c.h);
        EXPECT_EQ(session.Last.VerLimitInUse, c.v);
        EXPECT_EQ(session.Last.LimitTag, c.tag);
        if (!c.limits) {
            EXPECT_EQ(session.Last.HorOverLimitCount + session.Last.VerOverLimitCount, 0);
        }
    }
}

TEST_F(Computation, SecondComputeShowsTheSameReportAndWritesNothing) {
    test::TempDir dir;
    const std::string file = (dir.path() / "report.txt").string();
    Load("two-crews.csv");
    EXPECT_TRUE(Compute("  " + file + "  ").reportFileWritten);
    EXPECT_EQ(session.ReportFileName, file);
    const std::string report = session.ReportText;
    const ComputationResult again = Compute((dir.path() / "other.txt").string());
    EXPECT_FALSE(again.composed);
    EXPECT_FALSE(again.reportFileWritten);
    EXPECT_EQ(session.ReportText, report);
    EXPECT_EQ(test::ReadBytes(file), "\r\n" + report + "\r\n");

    // A further file clears the report; a blank box keeps the name used before.
    test::LoadText(session, prompts, dir, "more.csv", "30,1000,2000,800\r\n");
    EXPECT_TRUE(Compute("   ").reportFileWritten);
    EXPECT_EQ(test::ReadBytes(file), "\r\n" + report + "\r\n\f\r\n" + session.ReportText + "\r\n");
}

TEST_F(Computation, ReportFileFailureIsToldAndTheReportStands) {
    Load("two-crews.csv");
    const ComputationResult result = Compute("/nonexistent-folder/report.txt");
    EXPECT_TRUE(result.composed);
    EXPECT_TRUE(result.reportFileFailed);
    EXPECT_TRUE(ReportStands(session));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Error");
    EXPECT_NE(prompts.messages[0].text.find("/nonexistent-folder/report.txt"), std::string::npos);
}

TEST_F(Computation, RecomputingAfterAFurtherFileMatchesOneComputation) {
    Load("two-crews.csv");
    Compute();
    LoadCoordinateFile(session, prompts, {std::string(TANDREL_EXAMPLES) + "/north-ridge-day1.csv"});
    Compute();

    Session once = test::DefaultSession();
    once.Date = session.Date;
    once.Options.ConversionPolicy = ConversionPolicy::Never;
    for (const std::string& path :
         {kFixtures + "two-crews.csv", std::string(TANDREL_EXAMPLES) + "/north-ridge-day1.csv"}) {
        LoadCoordinateFile(once, prompts, {path});
    }
    RunComputation(once, prompts, "");
    EXPECT_EQ(once.ReportText, session.ReportText);
}

// A report of many points has its listing formatted on two threads: the same bytes as on one,
// and the window still hears how far the work is, always forwards and only on its own thread.
TEST_F(Computation, ListingOnTwoThreadsTellsItsProgress) {
    for (int i = 1; i <= kTwoThreadListingPoints + 5000; ++i) {
        test::Shot(session, std::to_string(i), 1000 + i, 2000, 100);
        test::Shot(session, std::to_string(i), 1000.01 + i, 2000.02, 100.03);
    }
    std::vector<double> seen;
    bool otherThread = false;
    const std::thread::id self = std::this_thread::get_id();
    RunComputation(session, prompts, "", [&](double done) {
        seen.push_back(done);
        otherThread = otherThread || std::this_thread::get_id() != self;
    });
    EXPECT_FALSE(otherThread);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0);
    EXPECT_LE(seen.front(), 0.5);  // the analysis
    EXPECT_GT(seen.back(), 0.5);   // the listing
    EXPECT_LE(seen.back(), 1.0);

    std::string oneThread;
    ReportPages pages(oneThread, BuildReportHeader(HeaderSourcesOf(session)));
    pages.NewPage(true);
    AppendPointListings(ListingSourcesOf(session), pages, std::numeric_limits<int32_t>::max());
    ASSERT_GT(session.ReportText.size(), oneThread.size());
    EXPECT_TRUE(session.ReportText.compare(0, oneThread.size(), oneThread) == 0);
}

// A report held whole is reserved at once: the room covers the text, page headers included, so
// the text is never copied as it grows, and is not far beyond it (a few pages at least). Points of
// many shots leave pages short (a block goes to a new page by its shot count) and a long header
// leaves room for a block or two a page: both take more pages, each with its header.
TEST_F(Computation, ReportHeldWholeFitsTheRoomReservedForIt) {
    const struct {
        bool detailed;
        int shots;
        int points;
        size_t fileList;  // characters of the header's file list
    } cases[] = {{false, 1, 3000, 0},  {false, 2, 3000, 0},   {false, 5, 3000, 0},
                 {false, 25, 3000, 0}, {false, 40, 3000, 0},  {true, 1, 3000, 0},
                 {true, 2, 3000, 0},   {true, 5, 3000, 0},    {true, 25, 3000, 0},
                 {true, 40, 3000, 0},  {false, 3, 300, 4000}, {true, 3, 300, 4000}};
    for (const auto& c : cases) {
        Session s = test::DefaultSession();
        s.Options.Detailed = c.detailed;
        s.Options.IncPStat = true;
        s.Options.IncLimit = true;
        s.HeaderInfo.THNumber = "2611";
        s.HeaderInfo.Comments = "Check shots, two crews";
        s.HeaderInfo.HorDatum = "NAD83(2011)";
        s.Files.FileListText = "Files:" + std::string(c.fileList, 'f');
        for (int i = 1; i <= c.points; ++i)
            for (int k = 0; k < c.shots; ++k)
                test::Shot(s, std::to_string(i), 1000 + i + 0.01 * k, 2000, 100 + 0.02 * k);
        // A hundred shots left out, listed after the summary.
        s.Files.Paths = {"field.csv"};
        for (int32_t k = 0; k < s.Store.ShotCount(); ++k) s.Store.Shot(k).Source = {0, k + 1};
        for (int line = 1; line <= 200; line += 2) SetExclusion(s, "field.csv", line, true);
        RunComputation(s, prompts, "");
        ASSERT_EQ(s.Last.ExcludedShots.size(), 100u);
        const size_t room = EstimatedReportSize(s, BuildReportHeader(HeaderSourcesOf(s)));
        SCOPED_TRACE((c.detailed ? "detailed, " : "brief, ") + std::to_string(c.shots) +
                     " shots, file list " + std::to_string(c.fileList));
        EXPECT_LE(s.ReportText.size(), room);
        EXPECT_LE(room, std::max<size_t>(s.ReportText.size() * 3 / 2, 1 << 16));
    }
}

// A batch report written page by page as it is composed: the file gets the bytes of the report
// held whole, over several chunks and with the excluded shots' section after them; a failure to
// write leaves nothing behind.
TEST_F(Computation, ReportWrittenAsComposedMatchesTheWholeText) {
    test::TempDir dir;
    std::string text;
    for (int i = 1; i <= 6000; ++i) {
        const std::string number = std::to_string(i);
        text += number + "," + std::to_string(1000 + i) + ",2000.5,800.25,PT " + number + "\r\n";
        text += number + "," + std::to_string(1000.03 + i) + ",2000.54,800.27\r\n";
    }
    const std::string field = (dir.path() / "big.csv").string();
    test::LoadText(session, prompts, dir, "big.csv", text);
    for (const int32_t line : {2, 5000, 11999}) SetExclusion(session, field, line, true, "check");
    ASSERT_TRUE(Compute().composed);
    const std::string whole = session.ReportText;
    ASSERT_GT(whole.size(), size_t{2} << 20);  // more than one piece handed on

    const std::string file = (dir.path() / "report.txt").string();
    std::ofstream(file, std::ios::binary) << "an earlier report";
    session.Last.From = {};
    const ComputationResult streamed =
        RunComputation(session, prompts, file, {}, ReportKeeping::FileOnly);
    EXPECT_TRUE(streamed.reportFileWritten);
    EXPECT_TRUE(session.ReportText.empty());
    EXPECT_EQ(test::ReadBytes(file), "an earlier report\r\n\f\r\n" + whole + "\r\n");

    session.Last.From = {};
    const std::string nowhere = (dir.path() / "missing" / "report.txt").string();
    EXPECT_TRUE(
        RunComputation(session, prompts, nowhere, {}, ReportKeeping::FileOnly).reportFileFailed);
    ASSERT_FALSE(prompts.messages.empty());
    EXPECT_NE(prompts.messages.back().text.find(nowhere), std::string::npos);
}

// Work done while the report file is written still runs, and the report is still written whole,
// when no second thread can be started.
TEST_F(Computation, ReportFileWrittenWhenNoSecondThreadCanBeHad) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    Load("two-crews.csv");
    test::TempDir dir;
    const std::string file = (dir.path() / "report.txt").string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // In a process of its own: every new thread asks for more address space than it may take.
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, size_t{1} << 40);
        pthread_setattr_default_np(&attributes);
        std::ifstream state("/proc/self/status");
        size_t used = 0;
        for (std::string line; std::getline(state, line);)
            if (line.rfind("VmSize:", 0) == 0) used = std::stoul(line.substr(7)) * 1024;
        const rlimit limit{used + (size_t{1} << 30), used + (size_t{1} << 30)};
        setrlimit(RLIMIT_AS, &limit);
        try {
            std::thread([] {}).join();
            _exit(10);  // a thread could still be had: the run below would prove nothing
        } catch (const std::system_error&) {
        }
        bool worked = false;
        const ComputationResult result = RunComputation(
            session, prompts, file, {}, ReportKeeping::FileOnly, [&worked] { worked = true; });
        _exit(result.reportFileWritten && worked ? 0 : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(Compute().composed);
    EXPECT_EQ(test::ReadBytes(file), "\r\n" + session.ReportText + "\r\n");
#endif
}

TEST_F(Computation, PointStatisticsOnlyWithADetailedStatisticsReport) {
    Load("two-crews.csv");
    const struct {
        bool detailed, stats, kept;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        session.Options.IncPStat = true;
        session.Options.Detailed = c.detailed;
        session.Options.IncStats = c.stats;
        EXPECT_TRUE(Compute().composed);
        EXPECT_EQ(session.Options.IncPStat, c.kept) << c.detailed << c.stats;
    }
}

// Whether the report still stands is the engine's answer: it follows the options that shape the
// report, the shots left out and the loads, and nothing else.
TEST_F(Computation, ReportStandsUntilWhatItWasComputedFromChanges) {
    EXPECT_FALSE(ReportStands(session));
    Load("two-crews.csv");
    EXPECT_FALSE(ReportStands(session));
    EXPECT_TRUE(Compute().composed);
    EXPECT_TRUE(ReportStands(session));
    EXPECT_FALSE(Compute().composed);  // shown again, nothing composed

    session.Options.XDecimal = 5;  // the exports' places: not the report's business
    EXPECT_TRUE(ReportStands(session));
    session.Options.HorLimit = 0.2;
    EXPECT_FALSE(ReportStands(session));
    session.Options.HorLimit = 0.15;
    EXPECT_TRUE(ReportStands(session));  // put back as it was
    session.HeaderInfo.Comments = "Second look";
    EXPECT_FALSE(ReportStands(session));
    EXPECT_TRUE(Compute().composed);

    const StoredShot& first =
        session.Store.Shot(session.Store.ShotsOf(session.Last.ComputedOrder[0])[0]);
    SetExclusion(session, SourcePath(session, first.Source.File), first.Source.Line, true);
    EXPECT_FALSE(ReportStands(session));
    SetExclusion(session, SourcePath(session, first.Source.File), first.Source.Line, false);
    EXPECT_TRUE(ReportStands(session));

    LoadCoordinateFile(session, prompts, {std::string(TANDREL_EXAMPLES) + "/north-ridge-day1.csv"});
    EXPECT_FALSE(ReportStands(session));
    EXPECT_TRUE(Compute().composed);
    ClearAll(session);
    EXPECT_FALSE(ReportStands(session));
}

}  // namespace
}  // namespace tandrel
