/*
 * Checks the Geopak point printout reader, both through a full load into a session's store and
 * straight into a collecting sink. The shared listing has digit-group commas, Feature and
 * Description follow-up lines, a page marker followed by a repeated heading, and a combined
 * feature-and-description line. Listings with no heading, no dashed rule, or whose only data line
 * ends the file are refused with one message and nothing stored. A heading that names X and Y
 * instead of North and East changes which column becomes the easting.
 */
#include "formats/geopak_print_points.h"

#include <gtest/gtest.h>

#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

const char* kListing =
    "GEOPAK COGO  Copyright (c) Example Co.   Page 1\n"
    "Job 42 points\n"
    "\n"
    "  Point      North          East         Station        Elev\n"
    "---------- -------------- -------------- -------------- ----------\n"
    "-----------\n"
    "\n"
    "  101      6,000.456      5,000.123      10+00.00       900.789\n"
    "           Feature: MH\n"
    "           Description: RIM N SIDE\n"
    "  102      6100.000       1,234,567.890                 910.000\n"
    "*** page 2 ***\n"
    "  Point      North          East         Station        Elev\n"
    "-----------------------------------------------------------------\n"
    "  103      6200.000       5200.000                      920.000\n"
    "----------- Feature and Description: X\n"
    "  104      6300.000       5300.000                      930.000\n";

TEST(ReadGeopakPrintPoints, ColumnsFollowUpsAndPageBreaks) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    ASSERT_EQ(test::LoadText(session, prompts, dir, "p.txt", kListing).status, LoadStatus::Loaded);
    // Four points, one per data line: the title, heading, rules, page marker and follow-up lines
    // add none.
    ASSERT_EQ(session.Store.PointCount(), 4);

    const PointRecord& p101 = test::PointNamed(session, "101");
    // North is printed first but is stored as Y, and East as X. The commas in 6,000.456 and
    // 5,000.123 group digits, so they read as 6000.456 and 5000.123.
    EXPECT_EQ(test::FieldShot(session, "101").X, 5000.123);
    EXPECT_EQ(test::FieldShot(session, "101").Y, 6000.456);
    EXPECT_EQ(test::FieldShot(session, "101").Z, 900.789);
    // The two follow-up lines under 101 attach to it: MH becomes the point's feature code, RIM N
    // SIDE the shot's description, and no raw record text is kept.
    EXPECT_EQ(p101.FeatureCode, "MH");
    EXPECT_EQ(test::FieldShot(session, "101").Description, "RIM N SIDE");
    EXPECT_EQ(p101.RecordText, "");

    // 1,234,567.890 holds two group commas and reads as 1234567.89 even with the Station column
    // blank.
    EXPECT_EQ(test::FieldShot(session, "102").X, 1234567.89);
    EXPECT_EQ(test::PointNamed(session, "102").FeatureCode, "");
    // 103 comes after the page marker and a second heading, so reading it shows that the columns
    // were picked up again.
    EXPECT_EQ(test::FieldShot(session, "103").Z, 920);
    // A follow-up line naming both sets the feature only.
    EXPECT_EQ(test::PointNamed(session, "103").FeatureCode, "X");
    EXPECT_EQ(test::FieldShot(session, "103").Description, "");
    EXPECT_EQ(test::FieldShot(session, "104").X, 5300);
}

// Here the second heading column is X and the third Y, so 5000.000 becomes X and 6000.000 becomes
// Y, unlike the North-then-East order of the shared listing.
TEST(ReadGeopakPrintPoints, HeadingWithXSwapsTheColumns) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    const std::string text =
        "Copyright\n"
        "  Point      X              Y            Station        Elev\n"
        "---------- -------------- -------------- -------------- ----------\n"
        "  7        5000.000       6000.000                      900.000\n"
        "\n";
    test::LoadText(session, prompts, dir, "x.txt", text);
    ASSERT_EQ(session.Store.PointCount(), 1);
    EXPECT_EQ(test::FieldShot(session, "7").X, 5000);
    EXPECT_EQ(test::FieldShot(session, "7").Y, 6000);
}

TEST(ReadGeopakPrintPoints, RefusedWithoutPoints) {
    const char* cases[] = {
        "Copyright\nno heading\n",
        "Copyright\n  Point  North  East  Station  Elev\n",
        // The only data line is the last line of the file.
        "Copyright\n  Point  North  East  Station  Elev\n---- ---- ---- ---- --\n  7  6000  5000  "
        "900",
    };
    for (const char* text : cases) {
        test::TempDir dir;
        test::ScriptedPrompts prompts;
        Session session = test::DefaultSession();
        EXPECT_EQ(test::LoadText(session, prompts, dir, "p.txt", text).status,
                  LoadStatus::HeaderMissing);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // rfind at position 0 only matches when the message begins with this text.
        EXPECT_EQ(prompts.messages[0].text.rfind("No Geopak Points Found in\r\n", 0), 0u);
        EXPECT_EQ(session.Store.PointCount(), 0);
    }
}

using test::Collected;
using test::Rec;

// Reads the listing into a sink with no session, so each record and the line it came from can be
// compared directly.
TEST(ReadGeopakPrintPoints, IntoASink) {
    test::CollectingSink sink;
    ASSERT_EQ(test::ReadText("print-points", kListing, sink), ReadOutcome::Read);
    // Each record on the line of its data line; page breaks and follow-ups give none.
    EXPECT_EQ(sink.calls, (std::vector<Collected>{
                              Rec(8, "101", 5000.123, 6000.456, 900.789, "RIM N SIDE", "MH"),
                              Rec(11, "102", 1234567.89, 6100, 910),
                              Rec(15, "103", 5200, 6200, 920, "", "X"),
                              Rec(17, "104", 5300, 6300, 930),
                          }));
    test::CollectingSink scan(false);
    test::ReadText("print-points", kListing, scan);
    EXPECT_EQ(scan.LinesOf(Collected::Kind::Record), (std::vector<int32_t>{8, 11, 15, 17}));
    EXPECT_EQ(scan.calls[0], Rec(8, "101", 0, 0, 900.789));
}

}  // namespace
}  // namespace tandrel
