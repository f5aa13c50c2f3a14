// Longitude and latitude converted to the grid the user names, with PROJ; the grid's units.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/crs.h"
#include "loading/crs_conversion.h"
#include "loading/file_loading.h"
#include "support/proj_reference.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

Session WithGrid(const std::string& crs) {
    Session session = test::DefaultSession();
    std::string problem, warning;
    EXPECT_TRUE(ChooseTargetCrs(session, crs, problem, warning)) << problem;
    return session;
}

struct GnssShot {
    const char* point;
    double lon, lat, height;  // degrees, metres
};

struct Conversion {
    const char* crs;
    const char* columns;  // the file's columns; with `headerRow` named by one, else the layout
    bool headerRow;
    double unitsInAMetre;
    std::vector<GnssShot> shots;
};

// The file as a GNSS rover writes it: one line a shot, columns as the case says.
std::string FileOf(const Conversion& c) {
    std::string text;
    if (c.headerRow) {
        for (const char letter : std::string(c.columns))
            text += std::string(text.empty() ? "" : ",") + (letter == 'P'   ? "Point"
                                                            : letter == 'O' ? "Longitude"
                                                            : letter == 'A' ? "Lat"
                                                                            : "Height");
        text += "\n";
    }
    for (const GnssShot& s : c.shots) {
        std::string line;
        for (const char letter : std::string(c.columns)) {
            char field[40];
            if (letter == 'P')
                std::snprintf(field, sizeof field, "%s", s.point);
            else
                std::snprintf(field, sizeof field, "%.9f",
                              letter == 'O'   ? s.lon
                              : letter == 'A' ? s.lat
                                              : s.height);
            line += (line.empty() ? "" : ",") + std::string(field);
        }
        text += line + "\n";
    }
    return text;
}

class ConvertedLoading : public ::testing::TestWithParam<Conversion> {};

TEST_P(ConvertedLoading, GivesTheGridPROJGivesWithHeightsInTheGridUnit) {
    const Conversion& c = GetParam();
    Session session = WithGrid(c.crs);
    EXPECT_EQ(session.Options.EnglishUnits, c.unitsInAMetre > 1.5);  // units follow the grid
    if (!c.headerRow) session.Options.Layout = {c.columns};
    test::ScriptedPrompts prompts;
    test::TempDir dir;
    const LoadResult result = test::LoadText(session, prompts, dir, "gnss.csv", FileOf(c));
    ASSERT_EQ(result.status, LoadStatus::Loaded);
    EXPECT_TRUE(prompts.questions.empty());  // the grid decides the units: no units question
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(result.summary.LooksGeographic);
    EXPECT_EQ(result.summary.ShotsStored, static_cast<int64_t>(c.shots.size()));
    EXPECT_NE(
        LoadSummaryText(result.summary).find(std::string(", converted from EPSG:4326 to ") + c.crs),
        std::string::npos)
        << LoadSummaryText(result.summary);
    for (const GnssShot& s : c.shots) {
        SCOPED_TRACE(s.point);
        const test::FiledShot shot = test::FieldShot(session, s.point);
        const test::GridPoint grid = test::ProjectWithProj("EPSG:4326", c.crs, s.lon, s.lat);
        EXPECT_NEAR(shot.X, grid.easting, 0.001);
        EXPECT_NEAR(shot.Y, grid.northing, 0.001);
        EXPECT_NEAR(shot.Z, s.height * c.unitsInAMetre, 0.0001);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ConvertedLoading,
    ::testing::Values(
        // A UTM zone, columns named by a header row.
        Conversion{"EPSG:25833",
                   "POAH",
                   true,
                   1.0,
                   {{"B1", 13.377704, 52.516275, 34.512}, {"B2", 13.377861, 52.516301, 34.498}}},
        // A state-plane zone in US survey feet, latitude first, through the layout letters.
        Conversion{"EPSG:2227",
                   "PAOH",
                   false,
                   3937.0 / 1200.0,
                   {{"OAK1", -122.271114, 37.804363, 10.25}, {"OAK2", -122.2712, 37.8044, 0}}},
        // A national grid.
        Conversion{"EPSG:27700", "POAZ", false, 1.0, {{"TQ1", -0.127625, 51.503364, 12.0}}}));

TEST(CrsLoading, ChoosingTheGridChecksItAndSetsTheUnits) {
    struct Case {
        const char* text;
        bool accepted;
        const char* problemHas;  // or the warning, when accepted
        bool english;
    };
    const Case cases[] = {
        {"EPSG:25833", true, "", false},
        {"2227", true, "", true},
        {"EPSG:2222", true, "international feet", true},
        {"EPSG:4326", false, "EPSG:4326 (WGS 84) is not a projected", true},
        {"EPSG:999999", false, "EPSG:999999: not a coordinate reference system PROJ knows", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Session session = test::DefaultSession();
        std::string problem, warning;
        EXPECT_EQ(ChooseTargetCrs(session, c.text, problem, warning), c.accepted);
        EXPECT_NE((c.accepted ? warning : problem).find(c.problemHas), std::string::npos)
            << problem << warning;
        if (!*c.problemHas) {
            EXPECT_EQ(warning, "");
        }
        EXPECT_EQ(session.Options.EnglishUnits, c.english);
        EXPECT_EQ(session.Options.Crs.empty(), !c.accepted);
    }
    Session session = WithGrid("2227");
    EXPECT_EQ(session.Options.Crs, "EPSG:2227");  // kept by its code
    EXPECT_EQ(ProjectionText(session), "NAD83 / California zone 3 (ftUS) (EPSG:2227)");
    std::string problem, warning;
    EXPECT_TRUE(ChooseTargetCrs(session, " ", problem, warning));
    EXPECT_EQ(session.Options.Crs, "");
    session.HeaderInfo.CoordSys = "State Plane Zone 3";
    EXPECT_EQ(ProjectionText(session), "State Plane Zone 3");
    EXPECT_FALSE(ChooseSourceCrs(session, "EPSG:2227", problem));  // longitude needs geographic
    EXPECT_TRUE(ChooseSourceCrs(session, "EPSG:4269", problem)) << problem;
    EXPECT_EQ(session.Options.SourceCrs, "EPSG:4269");
}

TEST(CrsLoading, GridFilesAreReadAsTheyAreAndUnconvertiblePointsAreCounted) {
    test::ScriptedPrompts prompts;
    test::TempDir dir;
    Session session = WithGrid("EPSG:25833");
    const LoadResult grid =
        test::LoadText(session, prompts, dir, "grid.csv",
                       "Point,Easting,Northing,Elev\nA,389000.5,5819000.25,34\n");
    ASSERT_EQ(grid.status, LoadStatus::Loaded);
    EXPECT_EQ(grid.summary.ConvertedFromTo, "");
    EXPECT_EQ(test::FieldShot(session, "A").X, 389000.5);

    // A latitude beyond the pole: no grid point, the record counted as unusable, the rest kept.
    const LoadResult beyond = test::LoadText(session, prompts, dir, "beyond.csv",
                                             "Point,Lon,Lat\nB,13.4,52.5\nC,13.4,91.5\n");
    ASSERT_EQ(beyond.status, LoadStatus::Loaded);
    EXPECT_EQ(beyond.summary.ShotsStored, 1);
    EXPECT_EQ(beyond.summary.FirstUnusableLine, 3);

    // A longitude/latitude system PROJ cannot read (a settings file edited by hand): told, the
    // file not loaded.
    Session broken = WithGrid("EPSG:25833");
    broken.Options.SourceCrs = "EPSG:999999";
    prompts.messages.clear();
    EXPECT_EQ(
        test::LoadText(broken, prompts, dir, "broken.csv", "Point,Lon,Lat\nB,13.4,52.5\n").status,
        LoadStatus::NotConverted);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages[0].text.find("EPSG:999999"), std::string::npos);
    EXPECT_EQ(broken.Files.FileCount, 0);

    // Without a grid the file is asked about before anything is read; skipped by default.
    Session plain = test::DefaultSession();
    prompts.answers = {Answer::Cancel};
    const LoadResult asked =
        test::LoadText(plain, prompts, dir, "asked.csv", "Point,Lon,Lat\nB,13.4,52.5\n");
    EXPECT_EQ(asked.status, LoadStatus::Geographic);
    EXPECT_EQ(prompts.asked.back(), Question::GeographicCoordinates);
    EXPECT_EQ(plain.Files.FileCount, 0);
    EXPECT_EQ(DefaultAnswer(Question::GeographicCoordinates), Answer::Cancel);

    // Converted, a grid's loads tell no "looks like longitude and latitude".
    EXPECT_FALSE(beyond.summary.LooksGeographic);
}

// A pair that is no place on Earth is no shot, and the count says why; a place the grid is not
// meant for is converted and told, since it may land far from where it belongs.
TEST(CrsLoading, PairsThatAreNoPlaceOrOutsideTheGridsAreaAreTold) {
    struct Case {
        const char* rows;  // after the header row "Point,Lon,Lat"
        int64_t stored;
        const char* cause;  // of the first record without usable coordinates
        int64_t outside;    // of the grid's area of use
        int64_t firstOutsideLine;
    };
    const std::vector<Case> cases = {
        {"B,13.4,52.5\nC,13.4,95\n", 1, "latitude 95 is beyond 90 degrees", 0, 0},
        {"B,13.4,52.5\nC,13.4,-90.5\n", 1, "latitude -90.5 is beyond 90 degrees", 0, 0},
        {"B,13.4,52.5\nC,200,52.5\n", 1, "longitude 200 is beyond 180 degrees", 0, 0},
        {"B,13.4,52.5\nC,13.4,nan\n", 1, "a coordinate that is no usable number", 0, 0},
        {"B,13.4,52.5\nC,inf,52.5\n", 1, "a coordinate that is no usable number", 0, 0},
        // San Francisco and Boston in a zone of central Europe; Berlin inside it.
        {"B,13.4,52.5\nSF,-122.42,37.77\nBOS,-71.06,42.36\n", 3, "", 2, 3},
        {"B,13.4,52.5\nE,17.9,60\n", 2, "", 0, 0},
    };
    test::ScriptedPrompts prompts;
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        Session session = WithGrid("EPSG:25833");
        const LoadResult r = test::LoadText(session, prompts, dir, "gnss.csv",
                                            std::string("Point,Lon,Lat\n") + c.rows);
        ASSERT_EQ(r.status, LoadStatus::Loaded);
        EXPECT_EQ(r.summary.ShotsStored, c.stored);
        EXPECT_EQ(r.summary.FirstUnusableCause, c.cause);
        EXPECT_EQ(r.summary.OutsideAreaRecords, c.outside);
        EXPECT_EQ(r.summary.FirstOutsideAreaLine, c.firstOutsideLine);
        const std::string text = LoadSummaryText(r.summary);
        if (*c.cause) {
            EXPECT_NE(text.find(std::string("(first: line 3, ") + c.cause + ")"), std::string::npos)
                << text;
        }
        EXPECT_EQ(text.find("outside the area of use") != std::string::npos, c.outside > 0) << text;
        EXPECT_EQ(SummaryNeedsWarning(r.summary), *c.cause || c.outside > 0);
    }
    // The area as the register gives it, the first point outside it, and the advice.
    Session session = WithGrid("EPSG:25833");
    const LoadResult sf =
        test::LoadText(session, prompts, dir, "sf.csv", "Point,Lon,Lat\nSF,-122.42,37.77\n");
    EXPECT_EQ(OutsideAreaText(sf.summary), "1 point lies outside the area of use of EPSG:25833 (" +
                                               CrsEngine().AreaOfUse("EPSG:25833")->Text() +
                                               ") (first: line 2)");
    EXPECT_NE(LoadWarningText("sf.csv", sf.summary).find("check the grid chosen"),
              std::string::npos);
    // The place is still converted: the status and the shot stand, as the user may mean them.
    EXPECT_TRUE(std::isfinite(test::FieldShot(session, "SF").X));
}

}  // namespace
}  // namespace tandrel
