// The batch front end with coordinate reference systems: --crs, --source-crs, --list-crs.
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_run.h"
#include "support/proj_reference.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Cli;
using test::CliRun;

// The results file's cells of the row of `point`: the field shot's n and e.
std::pair<double, double> ShotNorthEast(const std::string& csv, const std::string& point) {
    std::istringstream rows(csv);
    std::string row, header;
    std::getline(rows, header);
    std::vector<std::string> names;
    for (std::istringstream cells(header); std::getline(cells, row, ',');) names.push_back(row);
    while (std::getline(rows, row)) {
        std::vector<std::string> cells;
        std::istringstream split(row);
        for (std::string cell; std::getline(split, cell, ',');) cells.push_back(cell);
        if (cells.empty() || cells[0] != point) continue;
        auto at = [&](const char* name) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == name) return std::stod(cells.at(i));
            return 0.0;
        };
        return {at("n"), at("e")};
    }
    ADD_FAILURE() << "no row for " << point;
    return {0, 0};
}

TEST(CliCrs, SystemsPROJDoesNotKnowOrOfTheWrongKindAreUsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--crs", "EPSG:999999", "a.csv"}, "EPSG:999999"},
        {{"--crs", "EPSG:4326", "a.csv"}, "not a projected"},
        {{"--crs=nowhere grid", "a.csv"}, "nowhere grid"},
        {{"--source-crs", "EPSG:2227", "--crs", "EPSG:2227", "a.csv"}, "not a geographic"},
        {{"--crs"}, "--crs needs a value"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.status, 2) << c.named;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(CliCrs, ListsProjectedSystemsByCodeOrName) {
    const CliRun zone3 = Cli({"--list-crs", "California zone 3"});
    EXPECT_EQ(zone3.status, 0) << zone3.err;
    EXPECT_NE(zone3.out.find("EPSG:2227  NAD83 / California zone 3 (ftUS)\n"), std::string::npos);
    std::istringstream lines(zone3.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find("California zone 3"), std::string::npos) << line;
    const CliRun byCode = Cli({"--list-crs=EPSG:25833"});
    EXPECT_EQ(byCode.out.substr(0, 34), "EPSG:25833  ETRS89 / UTM zone 33N\n");
    const CliRun none = Cli({"--list-crs", "no such zone anywhere"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("no such zone anywhere"), std::string::npos);
}

TEST(CliCrs, LongitudeAndLatitudeConvertedToTheGridInItsUnits) {
    test::TempDir dir;
    const std::string gnss = dir.Write("gnss.csv",
                                       "Point,Lon,Lat,Height\n"
                                       "B1,13.377704,52.516275,34.512\n"
                                       "B1,13.377705,52.516276,34.502\n"
                                       "B2,13.3779,52.5163,34.4\n");
    const std::string results = (dir.path() / "results.csv").string();
    const CliRun run = Cli({"--date", "2026-12-17", "--units", "english", "--crs", "EPSG:25833",
                            "--results-csv", results, gnss});
    ASSERT_EQ(run.status, 0) << run.err;
    // Metres, whatever --units said; the report names the grid and the heights' datum.
    EXPECT_NE(run.out.find("Metric Report"), std::string::npos);
    EXPECT_NE(run.out.find("Coordinate System:ETRS89 / UTM zone 33N (EPSG:25833)"
                           " Vertical:ellipsoidal heights"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("converted from EPSG:4326 to EPSG:25833, heights in metres\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("look like longitude"), std::string::npos);
    const auto [north, east] = ShotNorthEast(test::ReadBytes(results), "B2");
    const test::GridPoint grid = test::ProjectWithProj("EPSG:4326", "EPSG:25833", 13.3779, 52.5163);
    EXPECT_NEAR(east, grid.easting, 0.001);
    EXPECT_NEAR(north, grid.northing, 0.001);

    // A file of grid coordinates is read as it is: the grid only names the projection and units.
    const std::string grid2227 = dir.Write("grid.csv", "1,6050000.12,2120000.34,10.0\n");
    const CliRun asIs = Cli({"--units", "metric", "--crs", "2227", grid2227});
    EXPECT_EQ(asIs.status, 0) << asIs.err;
    EXPECT_NE(asIs.out.find("English Report"), std::string::npos);
    EXPECT_NE(asIs.out.find("6050000.120"), std::string::npos) << asIs.out;
    EXPECT_EQ(asIs.err.find("converted"), std::string::npos);
}

TEST(CliCrs, TheGridIsSavedAtTheEndOfTheSettingsOnlyWhenNamed) {
    test::TempDir dir;
    const std::string file = dir.Write("a.csv", "1,6050000.12,2120000.34,10.0\n");
    const std::string plain = (dir.path() / "plain.ini").string();
    const std::string named = (dir.path() / "named.ini").string();
    ASSERT_EQ(Cli({"--quiet", "--write-settings", plain, file}).status, 0);
    ASSERT_EQ(Cli({"--quiet", "--crs", "EPSG:2227", "--source-crs", "EPSG:4269", "--write-settings",
                   named, file})
                  .status,
              0);
    const std::string plainText = test::ReadBytes(plain);
    const std::string namedText = test::ReadBytes(named);
    EXPECT_EQ(plainText.find("CRS"), std::string::npos);
    const std::string tail = "\r\n[CRS]\r\n  CRS=EPSG:2227\r\n  SourceCRS=EPSG:4269\r\n";
    ASSERT_GT(namedText.size(), tail.size());
    EXPECT_EQ(namedText.substr(namedText.size() - tail.size()), tail);
    // Otherwise the same file.
    EXPECT_EQ(namedText.substr(0, namedText.size() - tail.size() + 2), plainText);
    // Read back, it names the grid again (and its units); a key PROJ cannot read is told.
    const CliRun again = Cli({"--settings", named, file});
    EXPECT_NE(again.out.find("NAD83 / California zone 3 (ftUS) (EPSG:2227)"), std::string::npos);
    const std::string bad = dir.Write("bad.ini", "[CRS]\r\n  CRS=EPSG:4326\r\n");
    const CliRun told = Cli({"--settings", bad, file});
    EXPECT_EQ(told.status, 0);
    EXPECT_NE(told.err.find("CRS=EPSG:4326 (WGS 84) is not a projected"), std::string::npos)
        << told.err;
    EXPECT_EQ(told.out.find("WGS 84"), std::string::npos);
    // A system PROJ does not know stops the run: grid values would be taken for degrees.
    const std::string typo = dir.Write("typo.ini", "[CRS]\r\n  CRS=EPSG:25383x\r\n");
    const CliRun stopped = Cli({"--settings", typo, "--check", file});
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_NE(stopped.err.find("Tandrel Error: Unknown Coordinate Reference System In The "
                               "Settings File"),
              std::string::npos)
        << stopped.err;
}

// Places that are no place, or that the grid is not meant for, are told; the run goes on.
TEST(CliCrs, PointsOutsideTheGridsAreaOrNoPlaceAreTold) {
    test::TempDir dir;
    const std::string gnss = dir.Write(
        "gnss.csv", "Point,Lon,Lat,Height\nB,13.4,52.5,34\nB,13.4,52.5,34.01\n"
                    "SF,-122.42,37.77,10\nNP,13.4,95,10\n");
    const CliRun run = Cli({"--crs", "EPSG:25833", gnss});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Tandrel Warning: " + gnss +
                           ": 1 point lies outside the area of use of EPSG:25833 ("),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("(first: line 4)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 record without usable coordinates (first: line 5, latitude 95 is "
                           "beyond 90 degrees)"),
              std::string::npos)
        << run.err;
}

// Heights beside longitude and latitude take the unit chosen for files that do not name it; a
// word that names no unit is a usage error.
TEST(CliCrs, HeightsTakeTheUnitChosenForThem) {
    test::TempDir dir;
    const std::string gnss =
        dir.Write("gnss.csv", "Point,Lon,Lat,Height\nB1,13.377704,52.516275,100\n");
    const std::string results = (dir.path() / "results.csv").string();
    const CliRun run =
        Cli({"--crs", "EPSG:25833", "--height-unit", "ftUS", "--results-csv", results, gnss});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("heights from US survey feet to metres"), std::string::npos) << run.err;
    EXPECT_NE(test::ReadBytes(results).find("30.480"), std::string::npos);
    EXPECT_EQ(Cli({"--height-unit", "yards", gnss}).status, 2);

    // Latitude before longitude, with nothing to say they are degrees: refused, not computed.
    const std::string latFirst = dir.Write("lat.csv", "1770,-24.0932,151.5313\n");
    const CliRun refused = Cli({latFirst});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("look like longitude and latitude"), std::string::npos);
    // With the grid named, only the columns are asked for.
    const CliRun named = Cli({"--crs", "EPSG:28356", latFirst});
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.err.find("name their columns with --columns (letters O and A"),
              std::string::npos)
        << named.err;
    EXPECT_EQ(named.err.find("name the grid"), std::string::npos);

    // A zone column read as the easting: loaded, and told.
    const std::string zone = dir.Write("zone.csv", "1770,56,386930.017,7327717.501\n");
    const CliRun told = Cli({"--quiet", zone});
    EXPECT_EQ(told.status, 0) << told.err;
    EXPECT_NE(told.err.find("Tandrel Warning: " + zone +
                            ": elevations such as 7327717.501 (line 1) look like coordinates: "
                            "check the column order\n"),
              std::string::npos)
        << told.err;
}

}  // namespace
}  // namespace tandrel
