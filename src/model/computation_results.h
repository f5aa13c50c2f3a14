// What one computation found, kept as data: the analysis returns it, the report sections, the
// exports and the windows read it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/point_figures.h"

namespace tandrel {

// A shot the last computation left out: its index in the store and the reason typed.
struct ExcludedShot {
    int32_t Shot = 0;
    std::string Reason;
};

// A shot the user leaves out of the computation, named by the path of its file as it was loaded
// and its line there, so that it stays left out whatever else is loaded.
struct ShotExclusion {
    std::string File;
    int32_t Line = 0;
    std::string Reason;
    friend bool operator==(const ShotExclusion&, const ShotExclusion&) = default;
};

// What a computation was computed from: the loads of the store (by the session's count of
// them), the shots left out and every option that shapes the report, in the settings file's
// words. A report stands while the session still holds the same.
struct ReportStamp {
    bool made = false;
    uint64_t loads = 0;
    std::vector<ShotExclusion> exclusions;
    std::vector<std::string> options;
    friend bool operator==(const ReportStamp&, const ReportStamp&) = default;
};

// A limit of 1E30 checks nothing: no figure comes near it.
inline constexpr double kNoLimit = 1.0e30;
// Whether a limit in use checks anything.
inline bool HasLimit(double limit) {
    return limit < kNoLimit;
}

// The limits and report decimals the computation used, the totals of the summary, each point's
// figures, the points it listed and the shots it left out.
struct ComputationResults {
    double HorLimitInUse = kNoLimit;
    double VerLimitInUse = kNoLimit;
    std::string LimitTag;
    // The places the user asked for, and those the report shows (at least three).
    uint8_t HorDecimals = 3;
    uint8_t VerDecimals = 3;
    uint8_t HorReportDecimals = 3;
    uint8_t VerReportDecimals = 3;
    int32_t StatColumn = 58;
    // Over every closure of the computation: the sums of the closures and of their squares (the
    // squares added shot by shot in list order), and how many there were.
    double HorClosureSum = 0;
    double HorClosureCount = 0;
    double HorSquareSum = 0;
    double VerClosureSum = 0;
    int32_t VerClosureCount = 0;
    double VerSquareSum = 0;
    int32_t HorOverLimitCount = 0;
    int32_t VerOverLimitCount = 0;
    // The analysis of each point by store index (index 0 unused): references, closures, splits.
    std::vector<PointFigures> Figures;
    // The points of the last computation in list order; a point whose every shot was left out,
    // and that has no control, is not among them.
    std::vector<int32_t> ComputedOrder;

    // The shots left out, in list order, each point's shots in filing order.
    std::vector<ExcludedShot> ExcludedShots;

    // What the report of these results was composed from; not made while none is.
    ReportStamp From;
};

// The results for point `index`: its reference, counts and figures (none: all empty).
inline const PointFigures& FiguresOf(const ComputationResults& results, int32_t index) {
    static const PointFigures none;
    const auto i = static_cast<size_t>(index);
    return i < results.Figures.size() ? results.Figures[i] : none;
}

// Starts fetching the figures of the point eight places after points[at]: a point's figures lie
// by its index, not in list order.
inline void FetchFiguresAhead(const ComputationResults& results, std::span<const int32_t> points,
                              size_t at) {
    if (at + 8 < points.size()) __builtin_prefetch(&FiguresOf(results, points[at + 8]));
}

}  // namespace tandrel
