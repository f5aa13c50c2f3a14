// The point listing of the report: shot lines, reference, split, closure and deviation lines of
// the detailed report, one line a point in the brief report.
#pragma once

#include <cstdint>
#include <string>

#include "model/point_figures.h"

namespace tandrel {

struct Session;

// One 80-column shot line with its CR LF: number, description, X, Y, elevation.
std::string FormatShotLine(const Session& session, int32_t pointIndex, int32_t shotIndex);
// The same line written at the end of `out`.
void AppendShotLine(std::string& out, const Session& session, int32_t pointIndex,
                    int32_t shotIndex);

// Analyses every point in list order and appends its listing to the report, whose decimals and
// statistics column it settles first.
void AnalyzePoints(Session& session);

// Appends the listing of one analysed point, starting a new page first when it is full.
void AppendPointListing(Session& session, int32_t index, const PointFigures& figures);

}  // namespace tandrel
