#include "model/shot_store.h"

#include <gtest/gtest.h>

namespace tandrel {
namespace {

TEST(WhatShotHas, BothCoordinatesForAPositionAnyElevationAboveZero) {
    const struct {
        double x, y, z;
        bool horizontal, elevation;
    } cases[] = {
        {5000, 6000, 900, true, true}, {5000, 0, 900, false, true},
        {0, 6000, 0, false, false},    {5000, -1, -2, false, false},
        {5000, 6000, 0, true, false},  {1e-300, 1e-300, 1e-300, true, true},
    };
    for (const auto& c : cases) {
        const ShotParts has = WhatShotHas(c.x, c.y, c.z);
        EXPECT_EQ(has.horizontal, c.horizontal) << c.x << " " << c.y;
        EXPECT_EQ(has.elevation, c.elevation) << c.z;
    }
}

}  // namespace
}  // namespace tandrel
