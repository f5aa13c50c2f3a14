#include "formats/comma_delimited.h"

#include <gtest/gtest.h>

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
    const std::string text =
        "$ first header\r\n$ second header  \r\n\r\n"
        "101,5000.123,6000.456,900.789, IRON PIN ,IP\r\n"
        "102,5000,6000\r\n"
        "103\r\n"
        "104,5000,6000,900,desc,FC, extra,more \r\n"
        "105,\"1,234.5\",6000,900\n"
        "106,5100,6100,910,last line without an ending";
    ASSERT_EQ(test::LoadText(session, prompts, dir, "f.csv", text).status, LoadStatus::Loaded);
    EXPECT_EQ(session.Store.Head().RecordText, "$ second header");
    EXPECT_EQ(session.Store.PointCount(), 5);

    const PointRecord& p101 = PointNamed(session, "101");
    EXPECT_EQ(FieldShot(session, "101").X, 5000.123);
    EXPECT_EQ(FieldShot(session, "101").Y, 6000.456);
    EXPECT_EQ(FieldShot(session, "101").Z, 900.789);
    EXPECT_EQ(FieldShot(session, "101").Description, "IRON PIN");
    EXPECT_EQ(p101.FeatureCode, "IP");
    EXPECT_EQ(p101.RecordText, "");

    const PointRecord& p102 = PointNamed(session, "102");
    EXPECT_EQ(FieldShot(session, "102").Z, 0);
    EXPECT_EQ(p102.VerShotCount, 0);
    EXPECT_EQ(FieldShot(session, "102").Description, "");

    EXPECT_EQ(PointNamed(session, "104").RecordText, "extra,more");
    // No quoting: a comma always separates, so the quoted number splits.
    EXPECT_EQ(FieldShot(session, "105").X, 0);
    EXPECT_EQ(FieldShot(session, "106").Description, "last line without an ending");
}

TEST(ReadCommaDelimited, LoneCarriageReturnsEndLines) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    test::LoadText(session, prompts, dir, "cr.csv", "1,5000,6000,900\r2,5100,6100,910\r");
    EXPECT_EQ(session.Store.PointCount(), 2);
}

TEST(ReadCommaDelimited, HeaderOnlyFromTheFirstFile) {
    test::TempDir dir;
    test::ScriptedPrompts prompts;
    Session session = test::DefaultSession();
    test::LoadText(session, prompts, dir, "a.csv", "$ A\n1,5000,6000,900\n$ late\n");
    test::LoadText(session, prompts, dir, "b.csv", "$ B\n2,5000,6000,900\n");
    EXPECT_EQ(session.Store.Head().RecordText, "$ A");
}

}  // namespace
}  // namespace tandrel
