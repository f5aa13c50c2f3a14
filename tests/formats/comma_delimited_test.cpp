/*
 * Tests the comma delimited reader in two ways. One way loads text into a session and checks the
 * points, the list head and the per-point record text. The other way reads a string straight into
 * a collecting sink and checks each record, title and line number the reader hands on. Fields run
 * in a fixed order: number, X, Y, Z, description, feature code, and anything after that is kept as
 * record text.
 */
#include "formats/comma_delimited.h"

#include <gtest/gtest.h>

#include "support/collecting_sink.h"
#include "support/scripted_prompts.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

using test::FieldShot;
using test::PointDescription;
using test::PointNamed;

TEST(ReadCommaDelimited, FieldsAndRecordText) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    // The first five lines end in CRLF, the fifth in LF alone, and the last has no ending; the two
    // "$" lines come before any record.
    const std::string text =
        "$ first header\r\n$ second header  \r\n\r\n"
        "101,5000.123,6000.456,900.789, IRON PIN ,IP\r\n"
        "102,5000,6000\r\n"
        "103\r\n"
        "104,5000,6000,900,desc,FC, extra,more \r\n"
        "105,\"1,234.5\",6000,900\n"
        "106,5100,6100,910,last line without an ending";
    ASSERT_EQ(test::LoadText(session, prompts, dir, "f.csv", text).status, LoadStatus::Loaded);
    // The later "$" line is the one kept, with its trailing blanks trimmed.
    EXPECT_EQ(session.Store.Head().RecordText, "$ second header");
    // Six numbered lines store five points: "103", which has no comma, stores none.
    EXPECT_EQ(session.Store.PointCount(), 5);

    const PointRecord& p101 = PointNamed(session, "101");
    EXPECT_EQ(FieldShot(session, "101").X, 5000.123);
    EXPECT_EQ(FieldShot(session, "101").Y, 6000.456);
    EXPECT_EQ(FieldShot(session, "101").Z, 900.789);
    EXPECT_EQ(FieldShot(session, "101").Description, "IRON PIN");
    EXPECT_EQ(p101.FeatureCode, "IP");
    // Nothing follows the feature code, so no record text is kept.
    EXPECT_EQ(p101.RecordText, "");

    const PointRecord& p102 = PointNamed(session, "102");
    EXPECT_EQ(FieldShot(session, "102").Z, 0);
    // With no third coordinate, Z is 0 and the point gets no vertical shot.
    EXPECT_EQ(p102.VerShotCount, 0);
    EXPECT_EQ(FieldShot(session, "102").Description, "");

    // Fields after the sixth stay joined with their commas, and only the outer blanks are trimmed:
    // " extra,more " gives "extra,more".
    EXPECT_EQ(PointNamed(session, "104").RecordText, "extra,more");
    // No quoting: a comma always separates, so the quoted number splits.
    EXPECT_EQ(FieldShot(session, "105").X, 0);
    EXPECT_EQ(FieldShot(session, "106").Description, "last line without an ending");
}

TEST(ReadCommaDelimited, LoneCarriageReturnsEndLines) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    // A lone CR ends a line just as LF or CRLF does, so this text holds two records.
    test::LoadText(session, prompts, dir, "cr.csv", "1,5000,6000,900\r2,5100,6100,910\r");
    EXPECT_EQ(session.Store.PointCount(), 2);
}

TEST(ReadCommaDelimited, HeaderOnlyFromTheFirstFile) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    // "$ late" follows a record and "$ B" comes from a second file, so neither one replaces "$ A".
    test::LoadText(session, prompts, dir, "a.csv", "$ A\n1,5000,6000,900\n$ late\n");
    test::LoadText(session, prompts, dir, "b.csv", "$ B\n2,5000,6000,900\n");
    EXPECT_EQ(session.Store.Head().RecordText, "$ A");
}

using test::Collected;
using test::Rec;

// The records, titles and line numbers a reader gives its sink, on a string.
TEST(ReadCommaDelimited, IntoASink) {
    const std::string text =
        "$ first  \r\n\r\n101,5000.5,6000.25,900, IRON PIN ,IP, rest , more \r\n"
        "NOCOMMA\n$ second\r102,,6000\n,5000,6000,900\n103,1,2,3,d,f";
    test::CollectingSink sink;
    ASSERT_EQ(test::ReadText("comma", text, sink), ReadOutcome::Read);
    // A line with no comma is still a record, named by its whole text. An empty field reads as 0,
    // and an empty first field leaves the number empty.
    EXPECT_EQ(sink.Of(Collected::Kind::Record),
              (std::vector<Collected>{
                  Rec(3, "101", 5000.5, 6000.25, 900, "IRON PIN", "IP", "rest , more"),
                  Rec(4, "NOCOMMA", 0, 0, 0),
                  Rec(6, "102", 0, 6000, 0),
                  Rec(7, "", 5000, 6000, 900),
                  Rec(8, "103", 1, 2, 3, "d", "f"),
              }));
    // Both "$" lines reach the sink as titles, even the one after a record, and each is trimmed of
    // trailing blanks.
    ASSERT_EQ(sink.Of(Collected::Kind::Title).size(), 2u);
    EXPECT_EQ(sink.Of(Collected::Kind::Title)[0].text, "$ first");
    EXPECT_EQ(sink.LinesOf(Collected::Kind::Title), (std::vector<int32_t>{1, 5}));
    EXPECT_TRUE(sink.Of(Collected::Kind::Skipped).empty());

    // Scanning wants numbers and elevations only: the rest is left unread.
    test::CollectingSink scan(false);
    test::ReadText("comma", text, scan);
    ASSERT_EQ(scan.Of(Collected::Kind::Record).size(), 5u);
    // X, Y, description, feature code and record text stay empty or zero, and only the number and
    // Z are filled.
    EXPECT_EQ(scan.Of(Collected::Kind::Record)[0], Rec(3, "101", 0, 0, 900));
}

}  // namespace
}  // namespace tandrel
