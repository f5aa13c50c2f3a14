// The sample files shipped in examples/ load cleanly, together, in both analysis modes.
#include <gtest/gtest.h>

#include "formats/format_table.h"
#include "loading/crs_conversion.h"
#include "loading/file_loading.h"
#include "loading/format_detection.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// The files are in the same order as the keys in formats below; index i pairs each file with its
// expected key.
const char* kFieldFiles[] = {"north-ridge-day1.csv", "north-ridge-day2.gpk", "north-ridge-day3.dat",
                             "north-ridge-listing.txt", "north-ridge-day4.sdm"};

TEST(Examples, AllFormatsLoadTogether) {
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    const FormatKey formats[] = {"comma", "geopak", "brevane80", "print-points", "sdms"};
    for (size_t i = 0; i < std::size(kFieldFiles); ++i) {
        const std::string path = std::string(TANDREL_EXAMPLES) + "/" + kFieldFiles[i];
        test::ScriptedPrompts probe;
        // Detection gets its own probe prompts, so anything it shows stays out of the prompts
        // checked after the loop.
        const auto detected = DetectFileFormat(probe, path);
        ASSERT_TRUE(detected && detected->format) << path;
        EXPECT_EQ(detected->format->key, formats[i]) << path;
        EXPECT_EQ(LoadCoordinateFile(session, prompts, {path}).status, LoadStatus::Loaded) << path;
    }
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_TRUE(prompts.prefixDialogs.empty());
    // The same session holds all five files, so a point's shot count adds up over the files that
    // contain it.
    EXPECT_EQ(session.Files.FileCount, 5);
    EXPECT_EQ(test::PointNamed(session, "101").ShotCount, 7);
    EXPECT_EQ(test::PointNamed(session, "120").ShotCount, 4);
    EXPECT_EQ(test::PointNamed(session, "130").ShotCount, 1);
}

// The exchange formats' examples: detected with no option, asking nothing, the same points as
// the crews' other days.
TEST(Examples, ExchangeFormatsLoadWithTheFieldFiles) {
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    const std::pair<const char*, FormatKey> files[] = {{"north-ridge-day1.csv", "comma"},
                                                       {"north-ridge-day5.xml", "landxml"},
                                                       {"north-ridge-day6.gsi", "gsi"}};
    // Day 1 is loaded first here too, so its shots are among those counted below.
    for (const auto& [name, key] : files) {
        const std::string path = std::string(TANDREL_EXAMPLES) + "/" + name;
        test::ScriptedPrompts probe;
        const auto detected = DetectFileFormat(probe, path);
        ASSERT_TRUE(detected && detected->format) << path;
        EXPECT_EQ(detected->format->key, key) << path;
        EXPECT_EQ(LoadCoordinateFile(session, prompts, {path}).status, LoadStatus::Loaded) << path;
    }
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.questions.empty());
    // Day 1's shots, one from each of the others where it has the point.
    EXPECT_EQ(test::PointNamed(session, "101").ShotCount, 4 + 1 + 1);
    EXPECT_EQ(test::PointNamed(session, "106").ShotCount, 2 + 0 + 1);
    EXPECT_EQ(test::PointNamed(session, "103").ShotCount, 3 + 1 + 1);
    EXPECT_EQ(test::PointNamed(session, "105").ShotCount, 1 + 1);  // no elevation in LandXML
}

// Repeated GNSS observations of control, longitude and latitude: converted to the grid named.
TEST(Examples, GnssListConvertsToItsGrid) {
    Session session = test::DefaultSession();
    std::string problem, warning;
    // The target grid is chosen before loading; the longitude and latitude in the file are then
    // converted as they are read.
    ASSERT_TRUE(ChooseTargetCrs(session, "EPSG:25833", problem, warning)) << problem;
    test::ScriptedPrompts prompts;
    const LoadResult result = LoadCoordinateFile(
        session, prompts, {std::string(TANDREL_EXAMPLES) + "/river-park-gnss.csv"});
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(result.summary.ConvertedFromTo, "EPSG:4326 to EPSG:25833");
    EXPECT_EQ(session.Store.PointCount(), 3);
    // Three points in all, with three shots of GP1.
    EXPECT_EQ(test::PointNamed(session, "GP1").ShotCount, 3);
    // Grid metres in zone 33 north, not degrees.
    EXPECT_GT(test::FieldShot(session, "GP2").X, 300000);
    EXPECT_GT(test::FieldShot(session, "GP2").Y, 5800000);
}

TEST(Examples, ControlFileAgainstFieldFiles) {
    Session session = test::DefaultSession();
    // In FieldVsControl mode, the second load is marked as control by its control field.
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    test::ScriptedPrompts prompts;
    LoadCoordinateFile(session, prompts, {std::string(TANDREL_EXAMPLES) + "/north-ridge-day1.csv"});
    EXPECT_EQ(
        LoadCoordinateFile(
            session, prompts,
            {.path = std::string(TANDREL_EXAMPLES) + "/north-ridge-control.csv", .control = true})
            .status,
        LoadStatus::Loaded);
    // Point 101 gains horizontal control but keeps its 4 field shots from day 1, so the control
    // file adds no shot.
    EXPECT_TRUE(test::PointNamed(session, "101").HasControlHor());
    EXPECT_EQ(test::PointNamed(session, "101").ShotCount, 4);
    // Files are listed in load order, with F- for field and C- for control.
    EXPECT_EQ(session.Files.FileListText, "Files:F-north-ridge-day1.csv+C-north-ridge-control.csv");
}

}  // namespace
}  // namespace tandrel
