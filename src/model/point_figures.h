// What the per-point analysis settles for one point: its reference, closures and splits, kept
// apart from the shots it was computed from.
#pragma once

#include <cstdint>

namespace tandrel {

// The coordinate the shots of a point are measured against: the fixed control coordinate, the
// mean of the field shots, or the only shot.
struct PointReference {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

struct PointFigures {
    PointReference reference;
    // The field shots that took part (those left out do not), and those with each part.
    int32_t shots = 0, horShots = 0, verShots = 0;
    bool horOverLimit = false, verOverLimit = false;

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
