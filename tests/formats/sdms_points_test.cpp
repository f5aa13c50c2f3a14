/*
 * Checks the SDMS point reader, whose input is lines of a two-letter key, a colon and a value. A
 * record starts at each AC line; lines before the first AC become the header or title text, and
 * each line's text is joined with a trailing backquote. The tests load into a session to check
 * stored shots, feature codes and record text, and keep the header from the first file only. A
 * file with no usable record is refused with HeaderMissing. The reader is also fed straight into a
 * collecting sink, both normally and in scanning mode, where one record comes out for each
 * elevation line.
 */
#include "formats/sdms_points.h"

#include <gtest/gtest.h>

#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(ReadSdmsPoints, RecordsHeaderAndMeanLines) {
    // Point 1002's line has surrounding spaces and is followed by an empty line. The expected
    // record text shows the value trimmed and the empty line dropped.
    const std::string text =
        "JN:NORTH RIDGE\r\nUN:FEET\r\n"
        "AC:SS\r\nPN:1001\r\nXC:5000.123\r\nYC:6000.456\r\nZC:900.789\r\nFE:MH\r\nPD:RIM\r\n"
        "AC:SS\r\n  PN:1002 \r\n\r\nXX:5000.1\r\nXC:5000.2\r\nYC:6000.2\r\nYY:6000.1\r\n"
        "AC:SS\r\nPN:1003\r\nXC:5300\r\nYC:6300\r\nZZ:930\r\nNO:kept text";
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    ASSERT_EQ(test::LoadText(session, prompts, dir, "s.sdm", text).status, LoadStatus::Loaded);
    // Each header line keeps its full text and is ended by a backquote.
    EXPECT_EQ(session.Store.Head().RecordText, "JN:NORTH RIDGE`UN:FEET`");

    const PointRecord& p1 = test::PointNamed(session, "1001");
    EXPECT_EQ(test::FieldShot(session, "1001").X, 5000.123);
    EXPECT_EQ(test::FieldShot(session, "1001").Y, 6000.456);
    EXPECT_EQ(test::FieldShot(session, "1001").Z, 900.789);
    EXPECT_EQ(p1.FeatureCode, "MH");
    EXPECT_EQ(test::FieldShot(session, "1001").Description, "RIM");
    // The record text keeps every line of the record in order, including FE and PD.
    EXPECT_EQ(p1.RecordText, "AC:SS`PN:1001`XC:5000.123`YC:6000.456`ZC:900.789`FE:MH`PD:RIM`");

    const PointRecord& p2 = test::PointNamed(session, "1002");
    EXPECT_EQ(test::FieldShot(session, "1002").X, 5000.2);  // XC wins over XX, before or after it
    EXPECT_EQ(test::FieldShot(session, "1002").Y, 6000.2);
    EXPECT_EQ(p2.RecordText, "AC:SS`PN:1002`XX:5000.1`XC:5000.2`YC:6000.2`YY:6000.1`");

    const PointRecord& p3 = test::PointNamed(session, "1003");
    // With no ZC line, the ZZ value 930 gives the elevation.
    EXPECT_EQ(test::FieldShot(session, "1003").Z, 930);
    EXPECT_EQ(p3.RecordText, "AC:SS`PN:1003`XC:5300`YC:6300`ZZ:930`NO:kept text`");
}

TEST(ReadSdmsPoints, HeaderKeptOnceAndOnlyFromTheFirstFile) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    test::LoadText(session, prompts, dir, "a.sdm", "HD:A\nAC:SS\nPN:1\nXC:5000\nYC:6000\n");
    test::LoadText(session, prompts, dir, "b.sdm", "HD:B\nAC:SS\nPN:2\nXC:5000\nYC:6000\n");
    // The second file's HD line is not kept, although its point is loaded.
    EXPECT_EQ(session.Store.Head().RecordText, "HD:A`");
    EXPECT_EQ(session.Store.PointCount(), 2);
}

TEST(ReadSdmsPoints, RefusedWithoutARecord) {
    // Each text gives HeaderMissing: one has no AC line, and two have an AC line with nothing
    // after it, one with a final newline and one without.
    for (const char* text : {"PN:1\nXC:5\n", "PN:1\nAC:SS\n", "PN:1\nAC:SS"}) {
        test::TempDir dir;
        test::ScriptedPrompts prompts;
        Session session = test::DefaultSession();
        EXPECT_EQ(test::LoadText(session, prompts, dir, "s.sdm", text).status,
                  LoadStatus::HeaderMissing);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // rfind with position 0 tests that the message starts with this text.
        EXPECT_EQ(prompts.messages[0].text.rfind("No SDMS AC: Code Found in\r\n", 0), 0u);
    }
}

TEST(ReadSdmsPoints, ScanningLooksAtElevationLines) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    session.Options.ConversionPolicy = ConversionPolicy::Always;
    // One scripted answer, nullopt, for the one prefix dialog expected.
    prompts.prefixes = {std::nullopt};
    // Only the point with an elevation line is scanned for its prefix.
    test::LoadText(session, prompts, dir, "s.sdm",
                   "AC:SS\nPN:PT1\nXC:50\nYC:60\nZC:90\nAC:SS\nPN:CP2\nXC:50\nYC:60\n");
    ASSERT_EQ(prompts.prefixDialogs.size(), 1u);
    // Only PT1 has a ZC line, so CP2's prefix never appears in the dialog.
    EXPECT_EQ(prompts.prefixDialogs[0], (std::vector<std::string>{"PT"}));
    // Under ConversionPolicy::Always, the stored X is 50 * kMetresToFeet.
    EXPECT_DOUBLE_EQ(test::FieldShot(session, "PT1").X, 50 * kMetresToFeet);
}

using test::Collected;
using test::Rec;

TEST(ReadSdmsPoints, IntoASink) {
    const std::string text =
        "JN:NORTH RIDGE\r\nUN:FEET\r\n"
        "AC:SS\r\nPN:1001\r\nXC:5000.5\r\nZC:900.25\r\nFE:MH\r\nPD:RIM\r\n"
        "AC:SS\r\n  PN:1002 \r\n\r\nXX:5000.1\r\nXC:5000.2\r\nYY:6000.1\r\n"
        "AC:SS\r\nPN:1003\r\nZZ:930\r\nZC:931\r\nNO:kept text";
    test::CollectingSink sink;
    // Lines count from 1: the AC lines are 3, 9 and 15, so these are the record lines. Record 1002
    // has no YC line, so its Y comes from YY, and record 1003's ZC of 931 wins over ZZ.
    // Coordinates with no line at all are 0.
    ASSERT_EQ(test::ReadText("sdms", text, sink), ReadOutcome::Read);
    EXPECT_EQ(sink.calls,
              (std::vector<Collected>{
                  [] {
                      Collected title;
                      title.kind = Collected::Kind::Title;
                      title.line = 1;
                      title.text = "JN:NORTH RIDGE`UN:FEET`";
                      return title;
                  }(),
                  // Each record on the line of its "AC" line.
                  Rec(3, "1001", 5000.5, 0, 900.25, "RIM", "MH",
                      "AC:SS`PN:1001`XC:5000.5`ZC:900.25`FE:MH`PD:RIM`"),
                  Rec(9, "1002", 5000.2, 6000.1, 0, "", "",
                      "AC:SS`PN:1002`XX:5000.1`XC:5000.2`YY:6000.1`"),
                  Rec(15, "1003", 0, 0, 931, "", "", "AC:SS`PN:1003`ZZ:930`ZC:931`NO:kept text`"),
              }));

    // Scanning: a record for each elevation line, under the number last named.
    test::CollectingSink scan(false);
    test::ReadText("sdms", text, scan);
    EXPECT_EQ(scan.Of(Collected::Kind::Record),
              (std::vector<Collected>{Rec(6, "1001", 0, 0, 900.25), Rec(17, "1003", 0, 0, 930),
                                      Rec(18, "1003", 0, 0, 931)}));

    // No record: what came before is still the title.
    test::CollectingSink missing;
    // JN and PN come before any AC line, so both end up in the one title call.
    EXPECT_EQ(test::ReadText("sdms", "JN:X\nPN:1\n", missing), ReadOutcome::HeaderMissing);
    ASSERT_EQ(missing.calls.size(), 1u);
    EXPECT_EQ(missing.calls[0].text, "JN:X`PN:1`");
}

}  // namespace
}  // namespace tandrel
