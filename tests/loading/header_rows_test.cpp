// Files that say what their columns are, in a header row, and files that do not: each is read by
// its names, told, or refused with the way out; never read some other way without a word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codes.h"
#include "loading/crs_conversion.h"
#include "report/computation.h"
#include "support/proj_reference.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(TANDREL_TEST_DATA) + "/headers/" + name;
}

struct Expected {
    const char* point;
    double north, east, elevation;
};

struct Loaded {
    Session session = test::DefaultSession();
    test::ScriptedPrompts prompts;
    LoadResult result;

    explicit Loaded(bool metric, const std::string& crs = {}) {
        SelectUnits(session, !metric);
        std::string problem, warning;
        if (!crs.empty()) {
            EXPECT_TRUE(ChooseTargetCrs(session, crs, problem, warning)) << problem;
        }
    }
    void Load(const std::string& name) {
        result = LoadCoordinateFile(session, prompts, LoadRequest{Fixture(name)});
    }
    std::string Told() const { return LoadSummaryText(result.summary); }
    void ExpectMeans(const std::vector<Expected>& means) {
        RunComputation(session, prompts, "");
        EXPECT_EQ(session.Store.PointCount(), static_cast<int32_t>(means.size()));
        for (const Expected& m : means) {
            const PointReference& r = test::ReferenceNamed(session, m.point);
            EXPECT_NEAR(r.Y, m.north, 1e-6) << m.point;
            EXPECT_NEAR(r.X, m.east, 1e-6) << m.point;
            EXPECT_NEAR(r.Z, m.elevation, 1e-6) << m.point;
        }
    }
};

TEST(HeaderRows, ReadByTheirNamesAndTold) {
    const struct {
        const char* file;
        const char* readAs;
        std::vector<std::string> told;  // each a part of the summary line
        std::vector<Expected> means;
    } cases[] = {
        {"gnss-control-list.csv",
         "header row (P=Name, E=Easting, N=Northing, Z=AdjH_m), comma, decimal point",
         {"columns not read: UTM_Zone, Release", "heights in metres (named in the header row)"},
         {{"BM7", 7327717.498, 386930.019, 12.349}, {"BM8", 7327800.2, 386990.1, 14.02}}},
        {"hae-heights.csv",
         "header row (P=NAME, N=Northing, E=Easting, Z=HAE), comma, decimal point",
         {"2 shots stored"},
         {{"101", 2131456.121, 301215.42, 38.405}}},
        {"gis-altitude.csv",
         "header row (P=ID, E=POINT_X, N=POINT_Y, Z=Altitude), comma, decimal point",
         {"2 shots stored"},
         {{"1", 4181220.43, 512301.24, 101.6}}},
        {"station-first.csv",
         "header row (P=STATION, N=Northing, E=Easting), comma, decimal point",
         {"2 shots stored"},
         {{"CP1", 4181220.46, 512301.23, 0}}},
        {"gcp-two-measurements.csv",
         "header row (P=Point, N=Northing, E=Easting, Z=Height), comma, decimal point",
         {"header row on line 2", "1 line skipped as titles or comments (first: line 1)",
          "northing read from column 2 \"Northing\", not from columns 5, 8, 11",
          "columns not read: Northing, Easting, Height, Northing, Easting, Height, Northing, "
          "Easting, Height"},
         {{"GCP1", 5401200.105, 690100.21, 251.33}, {"GCP2", 5401350.3, 690220.45, 252.1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Loaded loaded(true);
        loaded.Load(c.file);
        ASSERT_EQ(loaded.result.status, LoadStatus::Loaded);
        EXPECT_EQ(loaded.result.summary.ReadAs, c.readAs);
        for (const std::string& part : c.told)
            EXPECT_NE(loaded.Told().find(part), std::string::npos) << loaded.Told();
        EXPECT_TRUE(loaded.prompts.asked.empty());
        loaded.ExpectMeans(c.means);
    }
}

// A unit in a column's name is that column's unit: asked about when it is not the session's, and
// kept through the conversion of longitude and latitude.
TEST(HeaderRows, UnitsInNames) {
    Loaded inFeet(false);
    inFeet.Load("gnss-control-list.csv");  // heights named in metres, in a session in feet
    ASSERT_EQ(inFeet.prompts.asked, std::vector<Question>{Question::UnitsMismatch});

    // Elevations in feet beside longitude and latitude, to a grid in US survey feet: as written.
    Loaded converted(false, "EPSG:2227");
    converted.Load("bench-marks-feet.csv");
    ASSERT_EQ(converted.result.status, LoadStatus::Loaded);
    EXPECT_TRUE(converted.prompts.asked.empty());
    EXPECT_EQ(converted.result.summary.ReadAs,
              "header row (P=PID, Z=ELEV_FT, D=DESC, A=LAT_DEC, O=LONG_DEC), comma, decimal "
              "point");
    for (const char* part : {"columns not read: REF_MARK, LAT_DEG, LONG_DEG, DATE",
                             "latitude read from column 7 \"LAT_DEC\", not from column 5",
                             "converted from EPSG:4326 to EPSG:2227, heights in US survey feet"})
        EXPECT_NE(converted.Told().find(part), std::string::npos) << converted.Told();
    EXPECT_EQ(test::PointDescription(converted.session, "AB1012"), "PIN, CAPPED, IN CURB");
    auto grid = [](double lon, double lat) {
        return test::ProjectWithProj("EPSG:4326", "EPSG:2227", lon, lat);
    };
    const test::GridPoint a = grid(-121.88947222, 37.32372222), b = grid(-121.8894723, 37.3237223),
                          c = grid(-121.88404167, 37.32781111);
    converted.ExpectMeans(
        {{"AB1012", (a.northing + b.northing) / 2, (a.easting + b.easting) / 2, 152.33},
         {"AB1013", c.northing, c.easting, 160.02}});

    Loaded chosen(true, "EPSG:25833");
    chosen.session.Options.HeightUnit = LengthUnit::UsSurveyFeet;
    chosen.Load("../../../examples/river-park-gnss.csv");  // the heights name no unit
    ASSERT_EQ(chosen.result.status, LoadStatus::Loaded);
    EXPECT_NE(chosen.Told().find("heights from US survey feet to metres"), std::string::npos)
        << chosen.Told();
    EXPECT_NEAR(test::FieldShot(chosen.session, "GP1").Z, 74.512 * kFeetToMetres, 1e-9);
}

TEST(HeaderRows, RefusedOrToldWhenTheColumnsCannotBeTrusted) {
    // No column names a point: refused with the way out, nothing guessed.
    Loaded twoSystems(true);
    twoSystems.Load("two-systems.csv");
    EXPECT_EQ(twoSystems.result.status, LoadStatus::HeaderMissing);
    ASSERT_EQ(twoSystems.prompts.messages.size(), 1u);
    EXPECT_NE(twoSystems.prompts.messages[0].text.find("No column of the header row names a point"),
              std::string::npos);
    EXPECT_NE(twoSystems.prompts.messages[0].text.find(kChooseLayoutHint), std::string::npos)
        << twoSystems.prompts.messages[0].text;
    EXPECT_EQ(twoSystems.session.Files.FileCount, 0);

    // A zone read as the easting puts northings where elevations belong: told, still loaded.
    Loaded zone(true);
    zone.Load("zone-column.csv");
    ASSERT_EQ(zone.result.status, LoadStatus::Loaded);
    EXPECT_EQ(HugeElevationText(zone.result.summary),
              "elevations such as 7327717.501 (line 1) look like coordinates: check the column "
              "order");
    EXPECT_TRUE(SummaryNeedsWarning(zone.result.summary));

    // Heights named in feet beside a grid in metres: taken to metres, and told as a conversion.
    Loaded mixed(true);
    test::TempDir dir;
    mixed.result =
        test::LoadText(mixed.session, mixed.prompts, dir, "b1.csv",
                       "Pt,Northing (m),Easting (m),Elev (ft)\n1,5000.00,3000.00,100.00\n");
    ASSERT_EQ(mixed.result.status, LoadStatus::Loaded);
    EXPECT_NEAR(test::FieldShot(mixed.session, "1").Z, 100 * kFeetToMetres, 1e-9);
    EXPECT_NE(mixed.Told().find("heights converted from US survey feet to metres"),
              std::string::npos)
        << mixed.Told();
}

// Degrees are not lengths: latitude before longitude is told as well as the other order, and
// such a file is asked about before any other question.
TEST(HeaderRows, LongitudeAndLatitudeAreNeverComputedAsLengthsWithoutAWord) {
    Loaded skipped(false);
    skipped.prompts.answers = {Answer::Cancel};
    skipped.Load("latitude-first.csv");
    EXPECT_EQ(skipped.result.status, LoadStatus::Geographic);
    EXPECT_EQ(skipped.prompts.asked, std::vector<Question>{Question::GeographicCoordinates});
    EXPECT_EQ(skipped.session.Files.FileCount, 0);
    EXPECT_EQ(skipped.session.Store.ShotCount(), 0);

    // Converted to a grid chosen as the file loads, latitude first as the values say.
    Loaded gridNow(true);
    gridNow.prompts.answers = {Answer::Yes};
    gridNow.prompts.grids = {"EPSG:28356"};
    gridNow.Load("latitude-first.csv");
    ASSERT_EQ(gridNow.result.status, LoadStatus::Loaded);
    EXPECT_EQ(gridNow.session.Options.Crs, "EPSG:28356");
    EXPECT_FALSE(gridNow.result.summary.LooksGeographic);
    const test::GridPoint p = test::ProjectWithProj("EPSG:4326", "EPSG:28356", 151.5401, -24.1010);
    EXPECT_NEAR(test::FieldShot(gridNow.session, "1771").X, p.easting, 1e-6);
    EXPECT_NEAR(test::FieldShot(gridNow.session, "1771").Y, p.northing, 1e-6);

    // Read as grid coordinates on the user's word.
    Loaded asGrid(true);
    asGrid.prompts.answers = {Answer::No};
    asGrid.Load("latitude-first.csv");
    ASSERT_EQ(asGrid.result.status, LoadStatus::Loaded);
    EXPECT_EQ(test::FieldShot(asGrid.session, "1771").X, -24.1010);

    // A grid in feet cannot join files loaded in metres.
    Loaded mixed(true);
    mixed.Load("station-first.csv");
    mixed.prompts.answers = {Answer::Yes};
    mixed.prompts.grids = {"EPSG:2227"};
    mixed.Load("latitude-first.csv");
    EXPECT_EQ(mixed.result.status, LoadStatus::Geographic);
    EXPECT_TRUE(mixed.session.Options.Crs.empty());
    EXPECT_FALSE(mixed.session.Options.EnglishUnits);
    ASSERT_EQ(mixed.prompts.messages.size(), 1u);
    EXPECT_NE(mixed.prompts.messages[0].text.find("EPSG:2227 is in feet"), std::string::npos);
}

}  // namespace
}  // namespace tandrel
