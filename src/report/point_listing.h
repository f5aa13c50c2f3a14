// The point listing of the report: shot lines, reference, split, closure and deviation lines of
// the detailed report, one line a point in the brief report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/point_figures.h"
#include "model/shot_store.h"

namespace tandrel {

struct Session;

// One 80-column shot line with its CR LF: number, description, X, Y, elevation.
std::string FormatShotLine(const Session& session, const StoredShot& shot);
// The same line written at the end of `out`.
void AppendShotLine(std::string& out, const Session& session, const StoredShot& shot);
// A shot line of the point with this description and these coordinates.
void AppendShotLine(std::string& out, const Session& session, const PointRecord& point,
                    std::string_view description, const PointReference& at);

// Analyses every point of the computation in list order and appends its listing to the report,
// whose decimals and statistics column it settles first.
void AnalyzePoints(Session& session);

// Appends the listing of one analysed point, starting a new page first when it is full.
void AppendPointListing(Session& session, int32_t index, const PointFigures& figures);

}  // namespace tandrel
