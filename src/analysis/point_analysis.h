// The per-point analysis: reference coordinates, splits, closures, deviations, limit checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "core/codes.h"
#include "model/computation_results.h"
#include "model/point_figures.h"

namespace tandrel {

class ShotStore;

// What the analysis checks the shots against.
struct AnalysisOptions {
    tandrel::AnalysisMode AnalysisMode = AnalysisMode::FieldShotsOnly;
    bool MaxSplits = false;  // limits check the maximum splits instead of the mean closures
    double HorLimit = kNoLimit;
    double VerLimit = kNoLimit;
};

// The analysis of one point: its reference, counts, figures and over-limit flags. The totals of
// `results` (sums, squared sums, counts) take in its closures. The listing is the report's
// business.
PointFigures AnalyzePoint(const ShotStore& store, const AnalysisOptions& options, int32_t index,
                          ComputationResults& results);

// From this many points the analysis takes two threads (when the machine has two cores).
inline constexpr size_t kTwoThreadAnalysisPoints = 20000;

// Analyses `points` of the store in that order (the list order of the computation): each point's
// figures by store index, the limits in use, the totals of the summary. Progress, where given, is
// told from 0 to one half: the report's listing tells the rest. The totals are the same to the
// last bit on one thread or two: each sum takes its terms in list order.
ComputationResults Analyze(const ShotStore& store, std::span<const int32_t> points,
                           const AnalysisOptions& options,
                           const std::function<void(double done)>& progress = {},
                           size_t twoThreadsFrom = kTwoThreadAnalysisPoints);

}  // namespace tandrel
