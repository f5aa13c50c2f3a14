// The per-point analysis: reference coordinates, splits, closures, deviations, limit checks.
#pragma once

#include <cstdint>

#include "model/point_figures.h"

namespace tandrel {

struct Session;

// The analysis of one point: its reference, counts, figures and over-limit flags; the session's
// accumulators updated. The store is only read. The listing is the report's business.
PointFigures AnalyzePoint(Session& session, int32_t index);

// Analyses every point of the computation (Session::Last.ComputedOrder, which ApplyExclusions
// settles) in list order and keeps its figures in Session::Last.Figures, for the report and the
// results as data. Progress is told from 0 to one half: the report's listing tells the rest.
void AnalyzeAllPoints(Session& session);

}  // namespace tandrel
