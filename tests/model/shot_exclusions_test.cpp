#include "model/shot_exclusions.h"

#include <gtest/gtest.h>

#include "model/session.h"
#include "support/test_support.h"

namespace tandrel {
namespace {

// Point 1: three field shots (lines 1, 2, 4); point 2: one (line 3); point 3: a control and one
// field shot (line 5). All from "a.csv".
Session ThreePoints() {
    Session s = test::DefaultSession();
    s.Files.Paths = {"a.csv"};
    ShotStore& store = s.Store;
    const int32_t one = store.Create("1", true), two = store.Create("2", true);
    const int32_t three = store.Create("3", true);
    store.AddShot(one, 5000, 6000, 900, "", {0, 1}, false);
    store.AddShot(one, 5000.1, 6000, 900, "", {0, 2}, false);
    store.AddShot(two, 5100, 6100, 910, "", {0, 3}, false);
    store.AddShot(one, 5000.2, 6000, 900, "", {0, 4}, false);
    store.AddShot(three, 5200, 6200, 920, "", {0, 5}, false);
    store.AddShot(three, 5200, 6200, 920, "CTRL", {0, 6}, true);
    return s;
}

std::vector<bool> Flags(const Session& s) {
    std::vector<bool> flags;
    for (int32_t k = 0; k < s.Store.ShotCount(); ++k) flags.push_back(s.Store.Shot(k).Excluded);
    return flags;
}

TEST(ShotExclusions, FlagsTheNamedShotsAndSettlesTheOrderOfTheComputation) {
    const struct {
        std::vector<int32_t> lines;        // excluded
        std::vector<bool> flags;           // by shot index
        std::vector<int32_t> order;        // the points of the computation
        std::vector<int32_t> listedShots;  // ExcludedShots, in list order
    } cases[] = {
        {{}, {false, false, false, false, false, false}, {1, 2, 3}, {}},
        {{4, 1}, {true, false, false, true, false, false}, {1, 2, 3}, {0, 3}},
        // Point 2 loses its only shot and has no control: it leaves the computation.
        {{3, 2}, {false, true, true, false, false, false}, {1, 3}, {1, 2}},
        // Point 3 keeps its control; a control itself is never left out.
        {{5, 6}, {false, false, false, false, true, false}, {1, 2, 3}, {4}},
        {{1, 2, 4}, {true, true, false, true, false, false}, {2, 3}, {0, 1, 3}},
    };
    for (const auto& c : cases) {
        Session s = ThreePoints();
        for (const int32_t line : c.lines) SetExclusion(s, "a.csv", line, true, "why");
        ApplyExclusions(s);
        EXPECT_EQ(Flags(s), c.flags) << c.lines.size();
        EXPECT_EQ(s.Last.ComputedOrder, c.order) << c.lines.size();
        std::vector<int32_t> listed;
        for (const ExcludedShot& e : s.Last.ExcludedShots) {
            listed.push_back(e.Shot);
            EXPECT_EQ(e.Reason, "why");
        }
        EXPECT_EQ(listed, c.listedShots);
        // The shots never move: each point keeps all of them, flagged or not.
        EXPECT_EQ(s.Store.ShotsOf(1).size(), 3u);
        EXPECT_EQ(s.Store.ListOrder().size(), 3u);

        RestoreExcludedShots(s);
        EXPECT_EQ(Flags(s), std::vector<bool>(6, false));
        EXPECT_TRUE(s.Last.ExcludedShots.empty());
    }
}

// Applying again starts from the store as loaded: an exclusion taken back leaves no flag.
TEST(ShotExclusions, ApplyingAgainForgetsWhatWasTakenBack) {
    Session s = ThreePoints();
    SetExclusion(s, "a.csv", 3, true);
    ApplyExclusions(s);
    EXPECT_EQ(s.Last.ComputedOrder, (std::vector<int32_t>{1, 3}));
    SetExclusion(s, "a.csv", 3, false);
    SetExclusion(s, "a.csv", 2, true);
    ApplyExclusions(s);
    EXPECT_EQ(Flags(s), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(s.Last.ComputedOrder, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(s.Last.ExcludedShots.size(), 1u);
    EXPECT_EQ(s.Last.ExcludedShots[0].Shot, 1);
}

}  // namespace
}  // namespace tandrel
