// Point files in the layouts surveyors and other programs write, read through a chosen layout.
#include <gtest/gtest.h>

#include <cmath>

#include "report/computation.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// Each Family::file is joined after this directory, so every fixture is read from the same
// test-data folder.
const std::string kLayouts = std::string(TANDREL_TEST_DATA) + "/layouts/";

// The expected reference coordinates of one point after the computation, and how many shots went
// into them.
struct Mean {
    const char* point;
    double north, east, elevation;
    // The counts 2 + 3 + 1 make the six shots each fixture must store. For example, if a mean is a
    // plain average, point 101's shot at north 5000.000 needs a second shot at 5000.020 to give
    // 5000.010.
    int shots;
};

// Worked by hand from the shots every fixture holds.
const Mean kMeans[] = {
    {"101", 5000.010, 2000.020, 800.020, 2},
    {"102", 5100.530, 2100.230, 801.200, 3},
    {"103", 5200.000, 2200.000, 802.000, 1},
};

// One fixture file read under one layout, with the load-summary counts that layout must produce.
// skipped and unusable are line counts, and the first* fields are the line numbers where each kind
// first occurs.
struct Family {
    const char* file;
    PointFileLayout layout;
    int64_t skipped, firstSkipped, unusable, firstUnusable;
    const char* description102;
    // A value of 0 means no header row was used; only AUTO layouts set this field.
    int64_t headerRow = 0;  // the header row automatic columns were named by
};

// The test runs once for each Family listed in the INSTANTIATE_TEST_SUITE_P call below.
class LayoutFamilies : public ::testing::TestWithParam<Family> {};

TEST_P(LayoutFamilies, LoadToTheHandComputedMeans) {
    const Family& f = GetParam();
    Session session = test::DefaultSession();
    // The date is fixed, as in ReportOf, so nothing the computation writes depends on the day the
    // test runs.
    session.Date = {2026, 12, 16};
    session.Options.Layout = f.layout;
    test::ScriptedPrompts prompts;
    const LoadResult result = LoadCoordinateFile(session, prompts, {kLayouts + f.file});
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    // A chosen layout must load without any message or question; the scripted prompts would record
    // either one.
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(result.summary.ShotsStored, 6);
    // Records read are the stored shots plus the unusable records. pnezd-header.csv gives 6 + 1 =
    // 7.
    EXPECT_EQ(result.summary.RecordsRead, 6 + f.unusable);
    EXPECT_EQ(result.summary.SkippedLines, f.skipped);
    EXPECT_EQ(result.summary.HeaderRow, f.headerRow);
    EXPECT_EQ(result.summary.FirstSkippedLine, f.firstSkipped);
    EXPECT_EQ(result.summary.UnusableRecords, f.unusable);
    EXPECT_EQ(result.summary.FirstUnusableLine, f.firstUnusable);

    // The computation merges the shots of each point, so the six shots become the three points in
    // kMeans.
    RunComputation(session, prompts, "");
    EXPECT_EQ(session.Store.PointCount(), 3);
    for (const Mean& m : kMeans) {
        const PointRecord& p = test::PointNamed(session, m.point);
        EXPECT_EQ(p.ShotCount, m.shots) << m.point;
        // Y holds north, X holds east and Z holds elevation.
        EXPECT_NEAR(test::ReferenceNamed(session, m.point).Y, m.north, 1e-9) << m.point;
        EXPECT_NEAR(test::ReferenceNamed(session, m.point).X, m.east, 1e-9) << m.point;
        EXPECT_NEAR(test::ReferenceNamed(session, m.point).Z, m.elevation, 1e-9) << m.point;
    }
    EXPECT_EQ(test::FieldShot(session, "102").Description, f.description102);
}

const PointFileLayout kPnezd{"PNEZD"};
INSTANTIATE_TEST_SUITE_P(
    Fixtures, LayoutFamilies,
    ::testing::Values(Family{"pnezd-header.csv", kPnezd, 2, 1, 1, 7, "HUB"},
                      Family{"pnezd-header.csv", PointFileLayout{"AUTO"}, 1, 1, 1, 7, "HUB", 2},
                      Family{"penzd.csv", PointFileLayout{"PENZD"}, 0, 0, 0, 0, "HUB"},
                      Family{"tab-header.txt", PointFileLayout{"AUTO"}, 0, 0, 0, 0, "HUB", 1},
                      Family{"blanks.txt", PointFileLayout{"PNEZD", FieldDelimiter::Blanks}, 3, 1,
                             0, 0, "HUB"},
                      Family{"semicolon-decimal-comma.txt", kPnezd, 1, 1, 0, 0, "HUB"},
                      Family{"semicolon-decimal-comma.txt",
                             PointFileLayout{"AUTO", FieldDelimiter::Semicolon, DecimalMark::Comma},
                             0, 0, 0, 0, "HUB", 1},
                      Family{"quoted.csv", kPnezd, 0, 0, 0, 0, "HUB \"A\""},
                      Family{"bom-header.csv", kPnezd, 1, 1, 0, 0, "HUB"},
                      Family{"bom-header.csv", PointFileLayout{"AUTO"}, 0, 0, 0, 0, "HUB", 1}));

// A comma inside a quoted field stays in the description instead of splitting the record.
TEST(LayoutLoading, QuotedDescriptionsKeepTheirCommas) {
    Session session = test::DefaultSession();
    session.Options.Layout = {"PNEZD"};
    test::ScriptedPrompts prompts;
    ASSERT_EQ(LoadCoordinateFile(session, prompts, {kLayouts + "quoted.csv"}).status,
              LoadStatus::Loaded);
    EXPECT_EQ(test::FieldShot(session, "101").Description, "IRON PIN, CAPPED");
    EXPECT_EQ(test::FieldShot(session, "103").Description, "NAIL, PK");
}

// Returns the report text for one file under one layout. The load is checked with EXPECT rather
// than ASSERT, so a failed load still returns a report, and that report then fails the comparison.
std::string ReportOf(const std::string& file, const PointFileLayout& layout) {
    Session session = test::DefaultSession();
    session.Date = {2026, 12, 16};
    session.Options.Layout = layout;
    test::ScriptedPrompts prompts;
    EXPECT_EQ(LoadCoordinateFile(session, prompts, {kLayouts + file}).status, LoadStatus::Loaded)
        << file;
    RunComputation(session, prompts, "");
    return session.ReportText;
}

// The body: everything after the header's file list, which names the file.
std::string Body(const std::string& report) {
    // The header names the source file, which differs between fixtures, so only the text after
    // that line is compared.
    const size_t files = report.find("Files:");
    EXPECT_NE(files, std::string::npos);
    return report.substr(report.find('\n', files));
}

TEST(LayoutLoading, SameShotsGiveTheSameReportAsAClassicFile) {
    const std::string classic = ReportOf("classic-comma.csv", {});
    // Two empty reports would compare equal, so the baseline must first be shown to contain point
    // 101.
    ASSERT_NE(classic.find("101"), std::string::npos);
    EXPECT_EQ(Body(ReportOf("penzd.csv", {"PENZD"})), Body(classic));
    EXPECT_EQ(Body(ReportOf("tab-header.txt", {"AUTO"})), Body(classic));
    EXPECT_EQ(Body(ReportOf("semicolon-decimal-comma.txt", {"PNEZD"})), Body(classic));
}

// AUTO needs a header row to name its columns. A file without one is refused with a single error
// that quotes its first record, and no file is registered.
TEST(LayoutLoading, AutomaticColumnsWithoutAHeaderRowAreRefused) {
    Session session = test::DefaultSession();
    session.Options.Layout = {"AUTO"};
    test::ScriptedPrompts prompts;
    EXPECT_EQ(LoadCoordinateFile(session, prompts, {kLayouts + "penzd.csv"}).status,
              LoadStatus::HeaderMissing);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Tandrel Error");
    EXPECT_NE(prompts.messages[0].text.find("101,2000.000,5000.000,800.00,IRON PIN"),
              std::string::npos);
    EXPECT_EQ(session.Files.FileCount, 0);
}

TEST(LayoutLoading, LongitudeAndLatitudeAreTold) {
    // Columns named by a header row: asked about, skipped unless the user says otherwise.
    Session session = test::DefaultSession();
    session.Options.Layout = {"AUTO"};
    test::ScriptedPrompts prompts;
    // Cancel is the answer to the longitude/latitude question, so the AUTO load stops with status
    // Geographic.
    prompts.answers = {Answer::Cancel};
    const LoadResult skipped = LoadCoordinateFile(session, prompts, {kLayouts + "geographic.csv"});
    EXPECT_EQ(skipped.status, LoadStatus::Geographic);
    EXPECT_EQ(prompts.asked, std::vector<Question>{Question::GeographicCoordinates});
    EXPECT_EQ(session.Files.FileCount, 0);

    // Columns the user named northing and easting: read as grid coordinates, and told. West
    // longitudes are negative: stored.
    session.Options.Layout = {"PNEZD"};
    // The same prompts object is reused here, so asked.size() staying 1 shows that a layout naming
    // N and E asks nothing more, only flagging the file in the summary.
    const LoadResult result = LoadCoordinateFile(session, prompts, {kLayouts + "geographic.csv"});
    EXPECT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(result.summary.LooksGeographic);
    EXPECT_EQ(result.summary.ShotsStored, 3);
    EXPECT_NE(LoadWarningText("g.csv", result.summary).find("look like longitude and latitude"),
              std::string::npos);

    // One shot beyond 180/90 and the file is grid coordinates; within, whatever the decimals, told.
    test::TempDir dir;
    Session grid = test::DefaultSession();
    grid.Options.Layout = {"PNE"};
    // 95.123456 as a northing is beyond 90, so the whole file counts as grid even though its first
    // row would fit.
    EXPECT_FALSE(
        test::LoadText(grid, prompts, dir, "a.csv", "1,45.12345,120.12345\n2,95.123456,1.123456\n")
            .summary.LooksGeographic);
    // Two decimals or six make no difference: values within range are flagged either way.
    EXPECT_TRUE(
        test::LoadText(grid, prompts, dir, "b.csv", "1,45.12,120.25\n").summary.LooksGeographic);
    EXPECT_TRUE(test::LoadText(grid, prompts, dir, "c.csv", "1,45.123456,120.123456\n")
                    .summary.LooksGeographic);
}

}  // namespace
}  // namespace tandrel
