// What the per-point analysis settles for one point, handed to its listing.
#pragma once

#include <cstdint>

namespace tandrel {

struct PointFigures {
    bool singleStub = false;
    bool controlMissing = false;

    bool hasHorSplit = false;
    double horSplit = 0, deltaX = 0, deltaY = 0;
    bool hasVerSplit = false;
    double verSplit = 0;

    int32_t horClosures = 0;  // closures computed against the reference
    double meanHor = 0, sdHor = 0;
    int32_t verClosures = 0;
    double meanVer = 0, sdVer = 0;

    char horSplitMark = ' ', verSplitMark = ' ';
    char horClosureMark = ' ', verClosureMark = ' ';
};

}  // namespace tandrel
