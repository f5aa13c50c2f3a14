/*
 * Tests the per-point analysis. A point's shots give a reference: the control where it gives that
 * axis, else the mean of the shots. Each shot then has a closure to that reference, and the
 * analysis takes the closures' mean and spread and the splits between the extremes of each axis,
 * and checks them against the horizontal and vertical limits. The fixture analyses one point at a
 * time through AnalyzePoint, which adds to the counts and sums in session.Last, so a later call in
 * a test sees what earlier calls added. Other tests run Analyze over a list of points and check
 * its totals, also when the work is split over threads.
 */
#include "analysis/point_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "support/test_support.h"

namespace tandrel {
namespace {

using test::Shot;

// One point analysed with the session's mode, its choice of splits and the limits its results
// hold; the totals go to those results.
PointFigures AnalyzeOne(Session& s, int32_t index) {
    // The limits come from session.Last rather than Options, so a test sets HorLimitInUse and
    // VerLimitInUse directly to choose what is over.
    const AnalysisOptions options{s.Options.AnalysisMode, s.Options.RptMaxSp, s.Last.HorLimitInUse,
                                  s.Last.VerLimitInUse};
    return AnalyzePoint(s.Store, options, index, s.Last);
}

class PointAnalysis : public ::testing::Test {
  protected:
    // Analyses the point and keeps its figures where the computation keeps them.
    PointFigures Analyze(const std::string& number) {
        const int32_t i = test::IndexNamed(session, number);
        // Index 0 is taken as no such point: points are numbered from 1, so Figures needs
        // PointCount()+1 entries.
        if (i == 0) return {};
        // Resized on every call because a test may add points after an earlier Analyze; the entry
        // is then filled and a copy returned, so Figures() sees the same values.
        session.Last.Figures.resize(static_cast<size_t>(session.Store.PointCount()) + 1);
        return session.Last.Figures[static_cast<size_t>(i)] = AnalyzeOne(session, i);
    }
    const PointFigures& Figures(const std::string& number) {
        return test::FiguresNamed(session, number);
    }
    void Control(const std::string& number, double x, double y, double z) {
        test::ControlShot(session, number, x, y, z);
    }

    Session session = test::DefaultSession();
};

TEST_F(PointAnalysis, TwoFieldShots) {
    // With splits on, horSplit is the distance between the extremes of X and of Y: deltaX 0.06 and
    // deltaY 0.08 give 0.10.
    session.Options.RptMaxSp = true;
    Shot(session, "17", 1000.00, 2000.00, 0);
    Shot(session, "17", 1000.06, 2000.08, 0);
    const PointFigures f = Analyze("17");
    EXPECT_FALSE(f.singleStub);
    EXPECT_NEAR(Figures("17").reference.X, 1000.03, 1e-9);
    EXPECT_NEAR(Figures("17").reference.Y, 2000.04, 1e-9);
    EXPECT_EQ(f.horClosures, 2);
    // Each shot lies sqrt(0.03²+0.04²) = 0.05 from the mean (1000.03, 2000.04), so both closures
    // are 0.05.
    EXPECT_NEAR(f.meanHor, 0.05, 1e-9);
    // The spread is the root of the squared closures over n−1, not around their mean: 2×0.05²/1 =
    // 0.005, though both closures are equal.
    EXPECT_NEAR(f.sdHor, std::sqrt(0.005), 1e-9);
    EXPECT_NEAR(f.horSplit, 0.10, 1e-9);
    EXPECT_NEAR(session.Last.HorClosureSum, 0.10, 1e-9);
    EXPECT_EQ(session.Last.HorClosureCount, 2);
    EXPECT_EQ(f.verClosures, 0);
    EXPECT_FALSE(f.hasVerSplit);
}

TEST_F(PointAnalysis, VerticalClosuresSignedAgainstControlAbsoluteOtherwise) {
    // Against control a vertical closure is signed, control minus shot: (100−100.03 +
    // 100−100.01)/2 = −0.02, and (0.03²+0.01²)/1 = 0.001 under the root.
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    session.Last.VerLimitInUse = 0.001;
    Shot(session, "8", 0, 0, 100.03);
    Shot(session, "8", 0, 0, 100.01);
    Control("8", 0, 0, 100.00);
    PointFigures f = Analyze("8");
    EXPECT_NEAR(f.meanVer, -0.02, 1e-9);
    EXPECT_NEAR(f.sdVer, std::sqrt(0.001), 1e-9);
    EXPECT_EQ(f.verClosureMark, '*');  // its size is checked: too high fails as too low does
    EXPECT_TRUE(Figures("8").verOverLimit);
    EXPECT_EQ(Figures("8").reference.Z, 100.00);

    Session field = test::DefaultSession();
    // With field shots only, the reference is the mean 100.02 and closures are sizes: 0.01 each,
    // (0.01²+0.01²)/1 = 0.0002.
    Shot(field, "8", 0, 0, 100.03);
    Shot(field, "8", 0, 0, 100.01);
    f = AnalyzeOne(field, 1);
    EXPECT_NEAR(f.reference.Z, 100.02, 1e-9);
    EXPECT_NEAR(f.meanVer, 0.01, 1e-9);
    EXPECT_NEAR(f.sdVer, std::sqrt(0.0002), 1e-9);
}

// Against control the size of the mean closure meets the limit; the mean keeps its sign.
TEST_F(PointAnalysis, ControlVerticalCheckTakesTheSizeOfTheMean) {
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    session.Last.VerLimitInUse = 0.1;
    struct Case {
        const char* number;
        double field, control, mean;
        bool over;
    };
    // Points 1 and 2 give means of opposite sign and the same size, and both are over. Point 3's
    // mean has the size of the 0.1 limit and is within, and points 4 and 5 are below it.
    const Case cases[] = {
        {"1", 102.0, 100.0, -2.0, true},  {"2", 98.0, 100.0, 2.0, true},
        {"3", 100.1, 100.0, -0.1, false}, {"4", 100.05, 100.0, -0.05, false},
        {"5", 99.95, 100.0, 0.05, false},
    };
    for (const Case& c : cases) {
        Shot(session, c.number, 0, 0, c.field);
        Shot(session, c.number, 0, 0, c.field);
        Control(c.number, 0, 0, c.control);
        const PointFigures f = Analyze(c.number);
        EXPECT_NEAR(f.meanVer, c.mean, 1e-9) << c.number;
        EXPECT_EQ(f.verClosureMark, c.over ? '*' : ' ') << c.number;
        EXPECT_EQ(Figures(c.number).verOverLimit, c.over) << c.number;
    }
}

TEST_F(PointAnalysis, PointClasses) {
    Shot(session, "1", 1000, 2000, 100);  // one field shot: single stub
    Control("2", 1000, 2000, 100);        // a control alone: single stub
    Shot(session, "3", 1000.3, 2000.4, 0);
    // The single horizontal closure is the 3-4-5 distance 0.5; with one closure the spread is
    // given as 0.
    Control("3", 1000, 2000, 0);  // a control and one field shot: multi-shot
    EXPECT_TRUE(Analyze("1").singleStub);
    EXPECT_EQ(Figures("1").reference.X, 1000);
    EXPECT_TRUE(Analyze("2").singleStub);
    EXPECT_EQ(Figures("2").reference.Z, 100);
    // Single stubs add no closures to the totals.
    EXPECT_EQ(session.Last.HorClosureCount, 0);

    const PointFigures f = Analyze("3");
    EXPECT_FALSE(f.singleStub);
    EXPECT_EQ(f.horClosures, 1);
    EXPECT_NEAR(f.meanHor, 0.5, 1e-9);
    EXPECT_EQ(f.sdHor, 0);
    EXPECT_EQ(Figures("3").reference.X, 1000);  // the control stays the reference
}

TEST_F(PointAnalysis, ControlModeWithControlElevationOnly) {
    session.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    Shot(session, "4", 1000, 2000, 100.1);
    Shot(session, "4", 1000.2, 2000, 100.3);
    // A control at X and Y of 0 serves here for elevation only: the horizontal reference is the
    // field mean 1000.1 and no horizontal closures are made.
    Control("4", 0, 0, 100.0);
    const PointFigures f = Analyze("4");
    EXPECT_NEAR(Figures("4").reference.X, 1000.1, 1e-9);  // a mean, but no closures against it
    EXPECT_EQ(f.horClosures, 0);
    EXPECT_EQ(f.verClosures, 2);
    EXPECT_FALSE(f.controlMissing);

    Session noControl = test::DefaultSession();
    noControl.Options.AnalysisMode = AnalysisMode::FieldVsControl;
    Shot(noControl, "5", 1000, 2000, 100.1);
    Shot(noControl, "5", 1000.2, 2000, 100.3);
    // Against control with no control at all, the point is marked and adds no closures, but its
    // reference is still the field mean.
    const PointFigures g = AnalyzeOne(noControl, 1);
    EXPECT_TRUE(g.controlMissing);
    EXPECT_EQ(g.horClosures + g.verClosures, 0);
    EXPECT_NEAR(g.reference.Z, 100.2, 1e-9);
}

TEST_F(PointAnalysis, SplitsUseTheExtremesOfEachAxis) {
    session.Options.RptMaxSp = true;
    // The extremes of X and of Y come from different shots: the split uses the extreme of each
    // axis on its own.
    Shot(session, "6", 1000, 2000, 0);
    Shot(session, "6", 1001, 2000, 0);
    Shot(session, "6", 1000, 2001, 0);
    const PointFigures f = Analyze("6");
    EXPECT_EQ(f.deltaX, 1);
    EXPECT_EQ(f.deltaY, 1);
    EXPECT_NEAR(f.horSplit, std::sqrt(2.0), 1e-12);

    Shot(session, "7", 1000, 2000, 50);
    // Shots with X and Y of 0 give elevation only: point 7 has one horizontal value, hence no
    // horizontal split, one closure and a spread of 0, while its three elevations 50 to 52.5 give
    // a split of 2.5.
    Shot(session, "7", 0, 0, 51);
    Shot(session, "7", 0, 0, 52.5);
    const PointFigures g = Analyze("7");
    EXPECT_FALSE(g.hasHorSplit);
    EXPECT_TRUE(g.hasVerSplit);
    EXPECT_NEAR(g.verSplit, 2.5, 1e-12);
    EXPECT_EQ(g.horClosures, 1);
    EXPECT_EQ(g.sdHor, 0);
    EXPECT_EQ(g.verClosures, 3);
}

// The minimum of each axis starts at the first value, so values above 20,000,000 give true splits.
TEST_F(PointAnalysis, SplitsOfLargeCoordinates) {
    session.Options.RptMaxSp = true;
    session.Last.HorLimitInUse = 0.1;
    session.Last.VerLimitInUse = 0.1;
    Shot(session, "9", 32512345.000, 20000000.5, 25000000.0);
    Shot(session, "9", 32512345.008, 20000000.5, 25000000.3);
    const PointFigures f = Analyze("9");
    EXPECT_NEAR(f.deltaX, 0.008, 1e-6);
    EXPECT_EQ(f.deltaY, 0);
    EXPECT_NEAR(f.horSplit, 0.008, 1e-6);
    EXPECT_EQ(f.horSplitMark, ' ');
    EXPECT_NEAR(f.verSplit, 0.3, 1e-6);
    EXPECT_EQ(f.verSplitMark, '*');
    EXPECT_FALSE(Figures("9").horOverLimit);
}

// A split of 0.4 against 0.15 in the second pass marks the split and leaves the closure mark
// blank, since with splits on only splits are checked.
TEST_F(PointAnalysis, LimitChecksSplitsOrClosuresNeverBoth) {
    session.Last.HorLimitInUse = 0.15;
    session.Last.VerLimitInUse = 0.10;
    Shot(session, "9", 1000, 2000, 100);
    Shot(session, "9", 1000.4, 2000, 100.3);

    PointFigures f = Analyze("9");  // mean closures 0.2 and 0.15
    EXPECT_EQ(f.horClosureMark, '*');
    EXPECT_EQ(f.verClosureMark, '*');
    EXPECT_TRUE(Figures("9").horOverLimit);
    EXPECT_EQ(session.Last.HorOverLimitCount, 1);
    EXPECT_EQ(session.Last.VerOverLimitCount, 1);

    session.Options.RptMaxSp = true;
    // AnalyzePoint adds to the counts in session.Last, so the count is reset before the point is
    // analysed again.
    session.Last.HorOverLimitCount = 0;
    f = Analyze("9");
    EXPECT_EQ(f.horSplitMark, '*');
    EXPECT_EQ(f.horClosureMark, ' ');
    EXPECT_EQ(session.Last.HorOverLimitCount, 1);

    // Limits this large leave nothing over.
    session.Last.HorLimitInUse = 1e30;
    session.Last.VerLimitInUse = 1e30;
    f = Analyze("9");
    EXPECT_FALSE(Figures("9").horOverLimit);
    EXPECT_FALSE(Figures("9").verOverLimit);
}

TEST_F(PointAnalysis, ManyShotsCountEveryOne) {
    // Alternating X of 1000 and 1000.02 puts the mean at 1000.01, so every one of the 400 closures
    // is 0.01.
    for (int i = 0; i < 400; ++i) Shot(session, "1", 1000 + (i % 2) * 0.02, 2000, 100);
    const PointFigures f = Analyze("1");
    EXPECT_EQ(f.horClosures, 400);
    EXPECT_NEAR(f.meanHor, 0.01, 1e-9);
}

// The totals of the summary come from every shot in use of the points given, squares added before
// any rounding; against control only the parts with control take part.
TEST_F(PointAnalysis, AnalyzeReturnsTheTotalsOfEveryShot) {
    Shot(session, "1", 1000.00, 2000.00, 100.00);
    Shot(session, "1", 1000.03, 2000.04, 100.02);
    Shot(session, "2", 500.0, 600.0, 10.0);
    Shot(session, "2", 500.0, 600.1, 10.3);
    Shot(session, "2", 500.0, 600.2, 0);  // no elevation
    Shot(session, "3", 1, 1, 1);          // its own reference: adds nothing
    Shot(session, "4", 7, 7, 7);
    Shot(session, "4", 9, 9, 9);  // not among the points given
    const std::vector<int32_t> points = {test::IndexNamed(session, "1"),
                                         test::IndexNamed(session, "2"),
                                         test::IndexNamed(session, "3")};
    AnalysisOptions options;
    options.HorLimit = 0.04;
    // Point 1's closures are 0.025 each and point 2's Y values 600, 600.1 and 600.2 give 0.1, 0
    // and 0.1 about 600.1, so five closures sum to 0.25. Vertically, point 1 gives 0.01 twice and
    // point 2 gives 0.15 twice, since its third shot has no elevation.
    const ComputationResults r = tandrel::Analyze(session.Store, points, options);
    EXPECT_EQ(r.ComputedOrder, points);
    EXPECT_EQ(r.HorLimitInUse, 0.04);
    EXPECT_EQ(r.VerLimitInUse, kNoLimit);
    EXPECT_EQ(r.HorClosureCount, 5);
    EXPECT_NEAR(r.HorClosureSum, 0.05 + 0.2, 1e-9);
    EXPECT_NEAR(r.HorSquareSum, 2 * 0.025 * 0.025 + 2 * 0.1 * 0.1, 1e-12);
    EXPECT_EQ(r.VerClosureCount, 4);
    EXPECT_NEAR(r.VerSquareSum, 2 * 0.01 * 0.01 + 2 * 0.15 * 0.15, 1e-12);
    EXPECT_EQ(r.HorOverLimitCount, 1);  // point 2's mean of 0.067; point 1's 0.025 is within
    EXPECT_TRUE(r.Figures[static_cast<size_t>(points[1])].horOverLimit);
    // Figures covers every point in the store, and a point left out of the list keeps empty
    // figures.
    EXPECT_EQ(r.Figures[static_cast<size_t>(test::IndexNamed(session, "4"))].horClosures, 0);

    Control("1", 1000.00, 2000.00, 100.00);
    options.AnalysisMode = AnalysisMode::FieldVsControl;
    // Against control only point 1 has control; its shots close 0 and 0.05 horizontally and 0 and
    // 0.02 vertically, and points 2 and 3 add nothing.
    const ComputationResults c = tandrel::Analyze(session.Store, points, options);
    EXPECT_EQ(c.HorClosureCount, 2);
    EXPECT_NEAR(c.HorSquareSum, 0.05 * 0.05, 1e-12);
    EXPECT_EQ(c.VerClosureCount, 2);
    EXPECT_NEAR(c.VerSquareSum, 0.02 * 0.02, 1e-12);
}

// On two threads the analysis gives what it gives on one, to the last bit: every point's figures
// and every total (a floating sum depends on the order of its terms).
TEST_F(PointAnalysis, TwoThreadsGiveTheFiguresAndTotalsOfOne) {
    // A fixed seed makes every run build the same data; the top 53 bits of each state are scaled
    // into [0, 1).
    uint64_t state = 20261217;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<double>(state >> 11) / 9007199254740992.0;  // [0, 1)
    };
    std::vector<int32_t> points;
    for (int p = 1; p <= 300; ++p) {
        const std::string number = std::to_string(p);
        // Each point gets 1 to 6 shots; about a fifth have an elevation of 0, which means none,
        // and every seventh point has control.
        const int shots = 1 + static_cast<int>(next() * 6);
        for (int k = 0; k < shots; ++k)
            Shot(session, number, 5000 + p + next() * 0.1, 9000 + next() * 0.1,
                 next() < 0.2 ? 0 : 100 + next() * 0.05);
        if (p % 7 == 0) Control(number, 5000 + p, 9000.05, 100.02);
        points.push_back(test::IndexNamed(session, number));
    }
    // Every eleventh shot is excluded, so shots not in use are part of what must come out the
    // same.
    for (int32_t k = 0; k < session.Store.ShotCount(); k += 11) session.Store.Shot(k).Excluded = 1;
    std::reverse(points.begin() + 100, points.end());  // a list order not the order of creation

    for (const AnalysisMode mode : {AnalysisMode::FieldShotsOnly, AnalysisMode::FieldVsControl}) {
        for (const bool splits : {false, true}) {
            const AnalysisOptions options{mode, splits, 0.05, 0.02};
            // The two runs differ only in the last argument to Analyze.
            const ComputationResults one =
                tandrel::Analyze(session.Store, points, options, {}, points.size() + 1);
            const ComputationResults two = tandrel::Analyze(session.Store, points, options, {}, 1);
            // Bit patterns are compared, so the two results must be identical, not merely close.
            const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
            EXPECT_TRUE(same(one.HorClosureSum, two.HorClosureSum));
            EXPECT_TRUE(same(one.HorSquareSum, two.HorSquareSum));
            EXPECT_TRUE(same(one.VerClosureSum, two.VerClosureSum));
            EXPECT_TRUE(same(one.VerSquareSum, two.VerSquareSum));
            EXPECT_EQ(one.HorClosureCount, two.HorClosureCount);
            EXPECT_EQ(one.VerClosureCount, two.VerClosureCount);
            EXPECT_EQ(one.HorOverLimitCount, two.HorOverLimitCount);
            EXPECT_EQ(one.VerOverLimitCount, two.VerOverLimitCount);
            // The limits must flag some points, or the equal over-limit counts would prove
            // nothing.
            EXPECT_GT(one.HorOverLimitCount + one.VerOverLimitCount, 0);
            ASSERT_EQ(one.Figures.size(), two.Figures.size());
            // Index 0 is unused, so the figures are compared from 1.
            for (size_t i = 1; i < one.Figures.size(); ++i) {
                const PointFigures& a = one.Figures[i];
                const PointFigures& b = two.Figures[i];
                EXPECT_TRUE(same(a.reference.X, b.reference.X) &&
                            same(a.reference.Z, b.reference.Z) && same(a.meanHor, b.meanHor) &&
                            same(a.sdHor, b.sdHor) && same(a.meanVer, b.meanVer) &&
                            same(a.sdVer, b.sdVer) && same(a.horSplit, b.horSplit) &&
                            same(a.verSplit, b.verSplit) && a.shots == b.shots &&
                            a.horOverLimit == b.horOverLimit && a.verOverLimit == b.verOverLimit &&
                            a.horClosureMark == b.horClosureMark)
                    << "point " << i;
            }
        }
    }
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

// Below the datum and on local grids coordinates are negative: they are measured like any other.
TEST(PointAnalysisSigns, NegativeValuesAreAveragedSplitAndClosed) {
    Session s = test::DefaultSession();
    s.Options.RptMaxSp = true;
    test::Shot(s, "5", -250.10, -120.00, -0.092);
    test::Shot(s, "5", -250.04, -120.08, 0.600);
    const PointFigures f = AnalyzeOne(s, 1);
    EXPECT_EQ(f.horShots, 2);
    EXPECT_EQ(f.verShots, 2);
    EXPECT_NEAR(f.reference.X, -250.07, 1e-9);
    EXPECT_NEAR(f.reference.Y, -120.04, 1e-9);
    EXPECT_NEAR(f.reference.Z, 0.254, 1e-9);
    // The mean Z is (−0.092+0.600)/2 = 0.254; the split 0.692 is the full difference and each
    // closure half of it.
    EXPECT_NEAR(f.deltaX, 0.06, 1e-9);  // the extremes start at the first value, not at 0
    EXPECT_NEAR(f.deltaY, 0.08, 1e-9);
    EXPECT_NEAR(f.verSplit, 0.692, 1e-9);
    EXPECT_NEAR(f.meanVer, 0.346, 1e-9);
}

// The same 0.012 between two shots, wherever on the grid: the mean closure of 0.006 meets a 0.006
// limit and the split of 0.012 a 0.012 limit, at every northing; a millionth more is over.
TEST(PointAnalysisSigns, ALimitCheckIsNotDecidedByNoise) {
    for (const double north : {100.0, 1000.0, 5000.0, 91515.0, 538542.0, 1803222.0}) {
        for (const bool splits : {false, true}) {
            for (const double extra : {0.0, 0.000002}) {
                Session s = test::DefaultSession();
                s.Options.RptMaxSp = splits;
                s.Last.HorLimitInUse = splits ? 0.012 : 0.006;
                s.Last.VerLimitInUse = splits ? 0.012 : 0.006;
                // At northings as large as 1803222 the difference of the two coordinates is not
                // exactly 0.012 in floating point. The at-limit case must still come out within,
                // and the 0.000002 extra must come out over.
                test::Shot(s, "1", 5000.0, north, north);
                test::Shot(s, "1", 5000.0, north + 0.012 + extra, north + 0.012 + extra);
                const PointFigures f = AnalyzeOne(s, 1);
                const bool over = extra > 0;
                EXPECT_EQ(f.horOverLimit, over) << north << (splits ? " split" : " closure");
                EXPECT_EQ(f.verOverLimit, over) << north << (splits ? " split" : " closure");
                // When over, the point counts once horizontally and once vertically.
                EXPECT_EQ(s.Last.HorOverLimitCount + s.Last.VerOverLimitCount, over ? 2 : 0);
            }
        }
    }
}

}  // namespace
}  // namespace tandrel
