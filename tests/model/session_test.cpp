/*
 * Checks the session's start-up defaults, that the unit choice and the unit letter change
 * together, and that the one-letter conversion policy codes round-trip. It also checks that
 * ClearAll empties the loaded data while leaving the options alone.
 */
#include "model/session.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tandrel {
namespace {

TEST(Session, StartupDefaults) {
    Session session;
    // These three are changed first, so the check proves AssignStartupDefaults puts them back
    // rather than relying on the constructor's values.
    session.Options.Detailed = false;
    session.Options.HorLimit = 9;
    session.HeaderInfo.THNumber = "X";
    AssignStartupDefaults(session);
    const SessionOptions& o = session.Options;
    EXPECT_EQ(o.AnalysisMode, AnalysisMode::FieldShotsOnly);
    EXPECT_TRUE(o.EnglishUnits);
    // English units go with the letter f.
    EXPECT_EQ(UnitLetter(session.Options), 'f');
    EXPECT_EQ(o.ConversionPolicy, ConversionPolicy::Confirm);
    EXPECT_EQ(o.HorLimit, 0.15);
    EXPECT_EQ(o.VerLimit, 0.1);
    EXPECT_TRUE(o.Detailed);
    EXPECT_FALSE(o.Photo);
    EXPECT_TRUE(o.IncStats);
    EXPECT_TRUE(o.SortByPN);
    EXPECT_EQ(o.HDecimal, 3);
    EXPECT_EQ(o.XDecimal, 3);
    EXPECT_EQ(session.HeaderInfo.THNumber, "");
    EXPECT_TRUE(session.HeaderInfo.FileList);
}

TEST(Session, UnitsAndLetterChangeTogether) {
    Session session = test::DefaultSession();
    SelectUnits(session, false);
    EXPECT_FALSE(session.Options.EnglishUnits);
    EXPECT_EQ(UnitLetter(session.Options), 'm');
}

TEST(Session, ConversionPolicyCodes) {
    EXPECT_EQ(ConversionPolicyCode(ConversionPolicy::Confirm), 'A');
    EXPECT_EQ(ConversionPolicyCode(ConversionPolicy::Always), 'C');
    EXPECT_EQ(ConversionPolicyCode(ConversionPolicy::Never), 'I');
    for (auto p : {ConversionPolicy::Confirm, ConversionPolicy::Always, ConversionPolicy::Never})
        EXPECT_EQ(ConversionPolicyFromCode(ConversionPolicyCode(p)), p);
    EXPECT_FALSE(ConversionPolicyFromCode('x').has_value());
}

TEST(Session, ClearAllKeepsOptions) {
    Session session = test::DefaultSession();
    SelectUnits(session, false);
    session.Options.Photo = true;
    session.Options.HorLimit = 0.3;
    test::Shot(session, "1", 1, 1, 1);
    session.Files.FileCount = 1;
    session.Files.FileListText = "Files:a.txt";
    session.Loading.DiscardPrefixes = {"PT"};
    // Stamping the session makes its report stand, so the later check shows that ClearAll drops
    // it.
    session.Last.From = StampOf(session);
    ASSERT_TRUE(ReportStands(session));
    session.ReportFileName = "r.txt";
    ClearAll(session);
    EXPECT_EQ(session.Store.PointCount(), 0);
    // The file list returns to its bare Files: heading.
    EXPECT_EQ(session.Files.FileListText, "Files:");
    EXPECT_EQ(session.Files.FileCount, 0);
    EXPECT_TRUE(session.Loading.DiscardPrefixes.empty());
    EXPECT_FALSE(ReportStands(session));
    EXPECT_EQ(session.ReportFileName, "");
    // The units, the photo option and the horizontal limit set above all survive ClearAll.
    EXPECT_FALSE(session.Options.EnglishUnits);
    EXPECT_TRUE(session.Options.Photo);
    EXPECT_EQ(session.Options.HorLimit, 0.3);
}

}  // namespace
}  // namespace tandrel
