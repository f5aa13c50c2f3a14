// The per-point analysis: reference coordinates, splits, closures, deviations, limit checks.
#pragma once

#include <cstdint>

#include "analysis/point_figures.h"

namespace tandrel {

struct Session;

// Walks the store in list order, writes each point's reference to index 0 and its over-limit
// flags, adds to the accumulators and appends the point listing to the report.
void AnalyzePoints(Session& session);

// The analysis of one point (records and accumulators updated), without its listing.
PointFigures AnalyzePoint(Session& session, int32_t index);

}  // namespace tandrel
