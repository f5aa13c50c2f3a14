/*
 * Checks CrsEngine against PROJ. Describe turns an EPSG code, a bare number or WKT2 text into a
 * description with its code, kind, unit and name, or fills a reason when it fails.
 * ProjectedMatching lists projected systems by name or code in order of their number. Transform
 * converts coordinate vectors in place and must agree with the test support's point-by-point
 * projection. AreaOfUse gives a longitude and latitude box whose Holds also copes with a box that
 * crosses the 180th meridian.
 */
#include "core/crs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/proj_reference.h"

namespace tandrel {
namespace {

// One expected description: the text handed to Describe, and the code, kind and unit it must
// yield.
struct Known {
    const char* text;
    const char* code;
    CrsKind kind;
    CrsUnit unit;
};

TEST(CrsEngine, DescribesSystemsWithTheirKindAndUnit) {
    // A bare number and lower-case text with spaces around it must both come back as the
    // upper-case "EPSG:n" code.
    const Known cases[] = {
        {"EPSG:2227", "EPSG:2227", CrsKind::Projected, CrsUnit::UsSurveyFoot},
        {"2227", "EPSG:2227", CrsKind::Projected, CrsUnit::UsSurveyFoot},  // bare number
        {" epsg:25833 ", "EPSG:25833", CrsKind::Projected, CrsUnit::Metre},
        {"EPSG:27700", "EPSG:27700", CrsKind::Projected, CrsUnit::Metre},
        {"EPSG:2222", "EPSG:2222", CrsKind::Projected, CrsUnit::InternationalFoot},
        {"EPSG:4326", "EPSG:4326", CrsKind::Geographic, CrsUnit::Degree},
    };
    const CrsEngine engine;
    for (const Known& k : cases) {
        SCOPED_TRACE(k.text);
        std::string why;
        // why is filled only when Describe fails, so it is streamed into the assertion message to
        // show PROJ's reason.
        const auto d = engine.Describe(k.text, why);
        ASSERT_TRUE(d) << why;
        EXPECT_EQ(d->code, k.code);
        EXPECT_EQ(d->kind, k.kind);
        EXPECT_EQ(d->unit, k.unit);
    }
    // As WKT2 text the unit has no identifier; its size tells it.
    const std::pair<std::string, CrsUnit> wkt2[] = {
        {"EPSG:25833", CrsUnit::Metre},
        {"EPSG:2227", CrsUnit::UsSurveyFoot},
        {"EPSG:2222", CrsUnit::InternationalFoot},
    };
    for (const auto& [code, unit] : wkt2) {
        SCOPED_TRACE(code + " as WKT2");
        std::string why;
        // The US survey foot and the international foot differ only slightly in size, so this loop
        // checks that the size test tells them apart.
        const auto d = engine.Describe(test::Wkt2Of(code), why);
        ASSERT_TRUE(d) << why;
        EXPECT_EQ(d->kind, CrsKind::Projected);
        EXPECT_EQ(d->unit, unit);
    }
    std::string why;
    // ca3 is used unchecked; the first loop has already asserted that this code describes
    // successfully.
    const auto ca3 = engine.Describe("EPSG:2227", why);
    EXPECT_EQ(ca3->name, "NAD83 / California zone 3 (ftUS)");
    EXPECT_EQ(ca3->NameAndCode(), "NAD83 / California zone 3 (ftUS) (EPSG:2227)");
}

TEST(CrsEngine, TextNamingNoSystemGivesPROJsReason) {
    const CrsEngine engine;
    // Each text fails in a different way: an unknown number, free text, an empty string and a PROJ
    // string with a projection that does not exist.
    for (const char* text : {"EPSG:999999", "no such grid", "", "+proj=foo"}) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(engine.Describe(text, why));
        EXPECT_FALSE(why.empty());
    }
}

TEST(CrsEngine, ListsProjectedSystemsByNameOrCode) {
    const CrsEngine engine;
    // The search ignores case, so "california ZONE 3" matches names spelled "California zone 3".
    // The same zone appears in more than one unit, so the foot version EPSG:2227 is looked for
    // among several hits.
    const auto zone3 = engine.ProjectedMatching("california ZONE 3");
    ASSERT_FALSE(zone3.empty());
    bool found2227 = false;
    for (const CrsListEntry& e : zone3) {
        EXPECT_NE(e.name.find("California zone 3"), std::string::npos) << e.name;
        found2227 = found2227 || (e.code == "EPSG:2227" && e.name.find("(ftUS)") != e.name.npos);
    }
    EXPECT_TRUE(found2227);
    // Ordered by number; geographic systems never listed.
    for (size_t i = 1; i < zone3.size(); ++i)
        EXPECT_LT(std::stol(zone3[i - 1].code.substr(5)), std::stol(zone3[i].code.substr(5)));
    const auto byCode = engine.ProjectedMatching("EPSG:2227");
    ASSERT_FALSE(byCode.empty());
    EXPECT_EQ(byCode.front().code, "EPSG:2227");
    // EPSG:4326 is geographic, so even an exact code gives nothing. An empty query matches every
    // projected system, which is more than a thousand.
    EXPECT_TRUE(engine.ProjectedMatching("EPSG:4326").empty());
    EXPECT_GT(engine.ProjectedMatching("").size(), 1000u);
}

TEST(CrsEngine, TransformsInBulkAsPROJDoesPointByPoint) {
    struct Case {
        const char* target;
        std::vector<double> lon, lat;
    };
    const Case cases[] = {
        {"EPSG:25833", {13.4050, 14.5501, 12.0}, {52.5200, 53.4285, 51.3}},  // UTM zone 33N
        {"EPSG:2227", {-122.2711, -121.8863}, {37.8044, 37.3382}},           // US survey feet
        {"EPSG:27700", {-0.1276, -3.1883}, {51.5072, 55.9533}},              // national grid
    };
    const CrsEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::vector<double> x = c.lon, y = c.lat;
        std::string why;
        // Transform works in place: x and y go in as longitudes and latitudes and come back as
        // eastings and northings.
        ASSERT_TRUE(engine.Transform("EPSG:4326", c.target, x, y, why)) << why;
        for (size_t i = 0; i < x.size(); ++i) {
            // Each point is projected on its own through the support helper, and the bulk result
            // must match it to within 0.001 of the target's unit.
            const auto expected = test::ProjectWithProj("EPSG:4326", c.target, c.lon[i], c.lat[i]);
            EXPECT_NEAR(x[i], expected.easting, 0.001);
            EXPECT_NEAR(y[i], expected.northing, 0.001);
            // Grid values, not degrees: the axes were not swapped or left alone.
            EXPECT_GT(std::fabs(x[i]), 1000);
        }
    }
}

TEST(CrsEngine, PointOutOfReachBecomesNaNAndUnknownSystemsAreRefused) {
    const CrsEngine engine;
    // A latitude of 91 lies beyond the pole. The call still succeeds, and only that second point
    // becomes NaN in both x and y.
    std::vector<double> x{13.4, 13.4}, y{52.5, 91.0};
    std::string why;
    ASSERT_TRUE(engine.Transform("EPSG:4326", "EPSG:25833", x, y, why)) << why;
    EXPECT_TRUE(std::isfinite(x[0]));
    EXPECT_TRUE(std::isnan(x[1]) && std::isnan(y[1]));
    // An unknown target makes the whole call fail, and its reason must name the missing code.
    EXPECT_FALSE(engine.Transform("EPSG:4326", "EPSG:999999", x, y, why));
    EXPECT_NE(why.find("999999"), std::string::npos) << why;
}

TEST(CrsEngine, AreaOfUseHoldsItsPlacesAcrossThe180thMeridianToo) {
    const CrsEngine engine;
    const std::optional<CrsArea> zone = engine.AreaOfUse("EPSG:25833");
    ASSERT_TRUE(zone);
    EXPECT_TRUE(zone->Holds(13.4, 52.5));     // Berlin
    EXPECT_FALSE(zone->Holds(-122.4, 37.8));  // San Francisco
    EXPECT_FALSE(zone->Holds(13.4, -52.5));   // the same longitude, south
    EXPECT_FALSE(engine.AreaOfUse("not a system"));

    // The fields are west, south, east and north, as Text shows. With west 170 greater than east
    // -170, the box wraps across the 180th meridian: 175 and -175 lie inside it, while 0 lies
    // outside.
    const CrsArea pacific{170, -50, -170, -30};  // west greater than east
    EXPECT_TRUE(pacific.Holds(175, -40));
    EXPECT_TRUE(pacific.Holds(-175, -40));
    EXPECT_FALSE(pacific.Holds(0, -40));
    EXPECT_EQ(pacific.Text(), "longitude 170 to -170, latitude -50 to -30");
}

}  // namespace
}  // namespace tandrel
