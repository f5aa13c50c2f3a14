// The results of the last computation as data, point by point and shot by shot: what the point
// inspector shows and the results file (export/results_csv.h) holds. Built on request from the
// store and the analysis, so that a computation keeps no second copy of every shot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/point_figures.h"

namespace tandrel {

struct Session;

struct ShotResult {
    int32_t File = 0;  // index into the loaded-file list
    int32_t Line = 0;
    std::string Description;
    double N = 0, E = 0, Z = 0;
    bool HasHor = false, HasVer = false;
    // Offsets of the shot from the point's reference (shot minus reference), where the shot has
    // the coordinate and the point a reference for it: a point whose every shot is left out (and
    // that has no control) has none, and its offsets are no figures at all.
    bool HasHorOffset = false, HasVerOffset = false;
    double DN = 0, DE = 0, DZ = 0;
    double HorClosure = 0;  // the size of (DN, DE)
    bool Excluded = false;
    std::string Reason;  // typed when it was left out
    bool Suspect = false;
    // The shot farthest from the reference among those taking part: horizontally (vertically when
    // the point has no horizontal shot), and vertically. Sizes are compared in whole millionths;
    // of shots equally far, the first read is the one marked.
    bool Worst = false;
    bool VerWorst = false;
};

struct PointResult {
    int32_t Index = 0;  // in the store
    std::string Number;
    std::string Description;
    int32_t Shots = 0, HorShots = 0, VerShots = 0;  // used in the computation
    bool HasControl = false;
    // The reference the offsets are taken from: control, or the mean of the shots taking part.
    bool HasHorReference = false, HasVerReference = false;
    double RefN = 0, RefE = 0, RefZ = 0;
    PointFigures Figures;
    bool HorOverLimit = false, VerOverLimit = false;
    std::vector<ShotResult> ShotResults;  // every field shot, those left out included
};

// One point of the last computation, with its shots in the order they were read.
PointResult ResultOfPoint(const Session& session, int32_t index);

// Every point of the last computation in list order, points left with no shot last.
std::vector<int32_t> ResultPoints(const Session& session);

// Marks a shot "suspect" when it stands apart from the other shots of its point (three or more
// taking part): more than 3.5 scaled median absolute deviations from their median (horizontal
// closure, or elevation offset), and more than the resolution of the data. With limits (HasLimit)
// a shot must also be over the limit itself. Shots left out do not take part.
void MarkSuspects(PointResult& point, double horLimit, double verLimit, double horResolution,
                  double verResolution);

// The step of the last decimal the values were written with (0.01 for 1300.01 and 2300.04), at
// most six decimals: shots closer than this cannot be told apart.
double WrittenResolution(const std::vector<double>& values);

}  // namespace tandrel
