/*
 * Checks how AddShot files one reading into a session's store. It covers how a point number
 * becomes a key: leading zeros and at most one listed prefix are dropped, and the last nine
 * characters sort as unsigned bytes with letters folded. It also covers when a reading counts as
 * horizontal, as elevation or is refused, and how control shots under FieldVsControl stand beside
 * field shots. Tests build a DefaultSession and file readings through the Shot and ControlShot
 * helpers, or through AddShot with a ShotFiling. They read the results back through Store,
 * ListOrder and FieldShot, with points counted from 1 and shots from 0.
 */
#include "model/add_shot.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace tandrel {
namespace {

using test::DefaultSession;
using test::FieldShot;
using test::Shot;

// Maps the store's list order, a run of 1-based point indices, to the point numbers as stored.
std::vector<std::string> ListedNumbers(const Session& session) {
    std::vector<std::string> numbers;
    for (int32_t i : session.Store.ListOrder()) numbers.push_back(session.Store[i].PointNumber);
    return numbers;
}

TEST(AddShot, SortedOrderUsesNineCharacterKeys) {
    Session session = DefaultSession();
    for (const char* number : {"100", "12", "7", "B5", "A12"}) Shot(session, number, 1, 1, 1);
    // Length decides before bytes: two-character B5 comes before three-character 100, and among
    // equal lengths digits come before capitals, so 12 precedes B5 and 100 precedes A12.
    EXPECT_EQ(ListedNumbers(session), (std::vector<std::string>{"7", "12", "B5", "100", "A12"}));
}

// Keys compare as unsigned bytes: Latin-1 letters (folded to capitals) come after digits and ASCII.
TEST(AddShot, LatinOneLettersSortAfterDigitsAndAsciiLetters) {
    Session session = DefaultSession();
    // Six numbers, two of them differing only in the case of their first letter, give five points.
    for (const char* number : {"\xC9"
                               "1",
                               "1",
                               "\xE9"
                               "1",
                               "Z1",
                               "\xFE"
                               "2",
                               "A1"})
        Shot(session, number, 1, 1, 1);
    EXPECT_EQ(ListedNumbers(session), (std::vector<std::string>{"1", "A1", "Z1",
                                                                "\xC9"
                                                                "1",
                                                                "\xFE"
                                                                "2"}));
    EXPECT_EQ(test::PointNamed(session,
                               "\xC9"
                               "1")
                  .ShotCount,
              2);  // "\xE9" "1" folds to it
}

TEST(AddShot, UnsortedKeepsOrderOfFirstReading) {
    Session session = DefaultSession();
    // With sorting off, repeats still merge into the point first read; only the list order
    // changes.
    session.Options.SortByPN = false;
    for (const char* number : {"100", "12", "7", "12", "B5", "100"}) Shot(session, number, 1, 1, 1);
    EXPECT_EQ(ListedNumbers(session), (std::vector<std::string>{"100", "12", "7", "B5"}));
    // Point 1 is 100, which was read twice.
    EXPECT_EQ(session.Store[1].ShotCount, 2);
}

TEST(AddShot, EqualKeysKeepCreationOrder) {
    // Both numbers end in the same nine characters, so they sort as equals.
    Session session = DefaultSession();
    Shot(session, "XX123456789", 1, 1, 1);
    Shot(session, "5", 1, 1, 1);
    Shot(session, "YY123456789", 1, 1, 1);
    // The tie leaves XX before YY, the order they were created in, with 5 ahead of both.
    EXPECT_EQ(ListedNumbers(session),
              (std::vector<std::string>{"5", "XX123456789", "YY123456789"}));
}

TEST(AddShot, LetterCaseMattersOnlyWhenUnsorted) {
    Session sorted = DefaultSession();
    Shot(sorted, "a1", 1, 1, 1);
    // Sorted, A1 folds onto the existing a1: no second point is made, the first spelling is kept
    // and the count reaches 2.
    Shot(sorted, "A1", 2, 2, 2);
    ASSERT_EQ(sorted.Store.PointCount(), 1);
    EXPECT_EQ(sorted.Store[1].PointNumber, "a1");
    EXPECT_EQ(sorted.Store[1].ShotCount, 2);

    Session unsorted = DefaultSession();
    unsorted.Options.SortByPN = false;
    Shot(unsorted, "a1", 1, 1, 1);
    Shot(unsorted, "A1", 2, 2, 2);
    // Unsorted, the two spellings stay two points.
    EXPECT_EQ(ListedNumbers(unsorted), (std::vector<std::string>{"a1", "A1"}));
}

TEST(AddShot, LeadingZerosAreDropped) {
    Session session = DefaultSession();
    // All three spellings strip to 12 and merge into one point.
    for (const char* number : {"0012", "012", "12"}) Shot(session, number, 1, 1, 1);
    ASSERT_EQ(session.Store.PointCount(), 1);
    EXPECT_EQ(session.Store[1].PointNumber, "12");
    EXPECT_EQ(session.Store[1].ShotCount, 3);

    ReadShot zeros;
    zeros.PointNumber = "000";
    zeros.X = zeros.Y = zeros.Z = 1;
    // Unlike an empty number given outright, which is refused, 000 strips to empty and is still
    // filed as point 2; AddShot also writes the stripped number back into the caller's ReadShot.
    EXPECT_TRUE(AddShot(session, zeros));
    EXPECT_EQ(session.Store[2].PointNumber, "");
    EXPECT_EQ(zeros.PointNumber, "");
}

TEST(AddShot, ValidityNeedsAHorizontalPairOrAnElevation) {
    Session session = DefaultSession();
    EXPECT_FALSE(Shot(session, "", 1, 1, 1));
    // A lone X with no Y gives no horizontal pair, and a zero Z gives no elevation, so nothing is
    // filed.
    EXPECT_FALSE(Shot(session, "1", -5, 0, 0));
    EXPECT_FALSE(Shot(session, "1", 0, 0, 0));
    EXPECT_EQ(session.Store.PointCount(), 0);

    // A Y without an X is dropped: the stored shot keeps only Z, with X and Y zeroed.
    ASSERT_TRUE(Shot(session, "1", 0, 1000, 250));
    const PointRecord& point = session.Store[1];
    EXPECT_EQ(point.VerShotCount, 1);
    EXPECT_EQ(point.HorShotCount, 0);
    EXPECT_EQ(FieldShot(session, "1").X, 0);
    EXPECT_EQ(FieldShot(session, "1").Y, 0);
    EXPECT_EQ(FieldShot(session, "1").Z, 250);

    // Negative values are measured: below the datum, or on a local grid.
    ASSERT_TRUE(Shot(session, "1", -5, 100, -1));
    EXPECT_EQ(point.VerShotCount, 2);
    EXPECT_EQ(point.HorShotCount, 1);
    EXPECT_EQ(FieldShot(session, "1", 2).X, -5);
    EXPECT_EQ(FieldShot(session, "1", 2).Z, -1);
}

// A value of 1E15 or more is not measured, like 0: no survey value comes near it.
TEST(AddShot, HugeValuesAreNotMeasured) {
    struct Case {
        double x, y, z;
        bool stored, hor, ver;
    };
    // A value of 1E15 or more in magnitude, -1e300 included, loses its part; losing both parts, as
    // in the fifth row, refuses the shot, while 999999999999999.9 stays just under the limit.
    const Case cases[] = {
        {1.7e308, 6000, 900, true, false, true}, {5000, 1e15, 900, true, false, true},
        {5000, 6000, 1e15, true, true, false},   {5000, 6000, -1e300, true, true, false},
        {1e16, 6000, 2e20, false, false, false}, {999999999999999.9, 6000, 0, true, true, false},
    };
    for (const Case& c : cases) {
        Session session = DefaultSession();
        EXPECT_EQ(Shot(session, "4", c.x, c.y, c.z), c.stored) << c.x << " " << c.y << " " << c.z;
        if (!c.stored) continue;
        const PointRecord& p = session.Store[1];
        EXPECT_EQ(p.HorShotCount, c.hor ? 1 : 0) << c.x << " " << c.y;
        EXPECT_EQ(p.VerShotCount, c.ver ? 1 : 0) << c.z;
        EXPECT_EQ(FieldShot(session, "4").X, c.hor ? c.x : 0);
        EXPECT_EQ(FieldShot(session, "4").Z, c.ver ? c.z : 0);
    }
    // Nor is one that conversion takes to 1E15 or more.
    Session session = DefaultSession();
    ShotFiling feet;
    feet.ConversionFactor = 3.2808333;
    ReadShot huge;
    huge.PointNumber = "5";
    huge.Z = 9e14;
    // 9e14 times 3.2808333 is about 2.95e15, past the limit, so the elevation is dropped, and with
    // no horizontal pair the shot is refused.
    EXPECT_FALSE(AddShot(session, huge, feet));
}

TEST(AddShot, AtMarkerIsControlOnlyAgainstControl) {
    auto at12 = [] {
        ReadShot shot;
        shot.PointNumber = "@12";
        shot.X = 5;
        shot.Y = 6;
        shot.Z = 7;
        return shot;
    };
    Session field = DefaultSession();
    ShotFiling fieldFiling;
    ReadShot shot = at12();
    // In field-only mode @12 is an ordinary number and files as a field shot.
    AddShot(field, shot, fieldFiling);
    EXPECT_EQ(field.Store[1].PointNumber, "@12");
    EXPECT_EQ(field.Store[1].ShotCount, 1);
    EXPECT_FALSE(fieldFiling.ControlMarkerFound);

    Session control = DefaultSession();
    control.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    ShotFiling controlFiling;
    shot = at12();
    // Under FieldVsControl the @ is stripped and the reading becomes shot 0, the control of point
    // 12, setting both control parts and ControlMarkerFound.
    AddShot(control, shot, controlFiling);
    const PointRecord& point = control.Store[1];
    EXPECT_EQ(point.PointNumber, "12");
    EXPECT_EQ(point.ShotCount, 0);
    EXPECT_TRUE(point.HasControlHor());
    EXPECT_TRUE(point.HasControlVer());
    EXPECT_TRUE(control.Store.ShotsOf(1).empty());  // a control is no field shot
    EXPECT_EQ(control.Store.ControlOf(1), 0);
    EXPECT_TRUE(control.Store.Shot(0).Control);
    EXPECT_TRUE(controlFiling.ControlMarkerFound);
}

TEST(AddShot, ControlShotsStandApartAndASecondOneReplacesWhatItMeasured) {
    Session session = DefaultSession();
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    Shot(session, "7", 10, 20, 30, "FIELD");
    test::ControlShot(session, "7", 11, 21, 31, "CTRL");
    test::ControlShot(session, "7", 12, 22, 0, "CTRL2");  // horizontal only
    const ShotStore& store = session.Store;
    const PointRecord& point = store[1];
    EXPECT_EQ(point.ShotCount, 1);
    EXPECT_EQ(point.HorShotCount, 1);
    // ControlOf gives the latest control, shot 2, whose horizontal part replaced the first
    // control's, while the elevation still points at shot 1.
    EXPECT_EQ(store.ControlOf(1), 2);
    EXPECT_EQ(store.Shot(point.ControlHor).X, 12);
    EXPECT_EQ(store.Shot(point.ControlHor).Y, 22);
    EXPECT_EQ(store.Shot(point.ControlVer).Z, 31);  // kept: the second control had no elevation
    ASSERT_EQ(store.ShotsOf(1).size(), 1u);
    EXPECT_EQ(FieldShot(session, "7").X, 10);
    // The point's description follows the latest control, while the field shot keeps its own.
    EXPECT_EQ(store.DescriptionOfPoint(1), "CTRL2");
    EXPECT_EQ(FieldShot(session, "7").Description, "FIELD");
    // The table keeps every shot as filed, in filing order.
    ASSERT_EQ(store.ShotCount(), 3);
    EXPECT_EQ(store.Shot(1).X, 11);
    EXPECT_EQ(store.DescriptionOf(store.Shot(1)), "CTRL");
}

TEST(AddShot, DiscardsAtMostOneListedPrefix) {
    Session session = DefaultSession();
    session.Options.SortByPN = false;
    session.Loading.DiscardPrefixes = {"PT", "P"};
    // Matching ignores case and looks only at the start: pt105 and P7 lose theirs, XPT5 keeps its
    // inner PT, and PTP9 loses just PT, not the P after it.
    for (const char* number : {"pt105", "P7", "XPT5", "PTP9"}) Shot(session, number, 1, 1, 1);
    EXPECT_EQ(ListedNumbers(session), (std::vector<std::string>{"105", "7", "XPT5", "P9"}));

    Session empty = DefaultSession();
    // With an empty entry listed ahead of A, A1 is kept whole.
    empty.Loading.DiscardPrefixes = {"", "A"};
    Shot(empty, "A1", 1, 1, 1);
    EXPECT_EQ(empty.Store[1].PointNumber, "A1");
}

TEST(AddShot, DescriptionsFeatureAndRecordText) {
    Session session = DefaultSession();
    Shot(session, "5", 1, 1, 1, "", "");
    // Only the shot that creates the point gives its record text.
    ReadShot later;
    later.PointNumber = "5";
    later.X = later.Y = later.Z = 1;
    later.Description = "IRON PIN";
    later.FeatureCode = "IP";
    later.RecordText = "ignored later";
    // Filed through AddShot directly so that RecordText can be set; the point already exists, so
    // that text is not taken.
    AddShot(session, later);
    Shot(session, "5", 1, 1, 1, "REBAR", "RB");
    const PointRecord& point = session.Store[1];
    // The point's own: the first field shot's that had one.
    EXPECT_EQ(session.Store.DescriptionOfPoint(1), "IRON PIN");
    EXPECT_EQ(FieldShot(session, "5", 1).Description, "");
    EXPECT_EQ(FieldShot(session, "5", 2).Description, "IRON PIN");
    EXPECT_EQ(FieldShot(session, "5", 3).Description, "REBAR");
    // The first shot's empty feature code gives way to IP, and the later RB does not replace it.
    EXPECT_EQ(point.FeatureCode, "IP");
    EXPECT_EQ(point.RecordText, "");
}

TEST(AddShot, ConversionFactorScalesEveryComponent) {
    Session session = DefaultSession();
    ShotFiling toFeet;
    toFeet.ConversionFactor = kMetresToFeet;
    ReadShot metres;
    metres.PointNumber = "1";
    metres.X = 100;
    metres.Y = 200;
    metres.Z = 300;
    AddShot(session, metres, toFeet);
    // 100 and 300 come out as 328.0833... and 984.25, a factor of about 3.2808333 on each
    // component.
    EXPECT_DOUBLE_EQ(FieldShot(session, "1").X, 328.08333333333333);
    EXPECT_DOUBLE_EQ(FieldShot(session, "1").Z, 984.25);
}

TEST(AddShot, CountsAreWide) {
    Session session = DefaultSession();
    // 40000 is past 32767, the largest 16-bit signed value, so the counts must be wider than that.
    for (int i = 0; i < 40000; ++i) Shot(session, "1", 1, 1, 1);
    EXPECT_EQ(session.Store[1].ShotCount, 40000);
    EXPECT_EQ(session.Store[1].HorShotCount, 40000);
}

}  // namespace
}  // namespace tandrel
