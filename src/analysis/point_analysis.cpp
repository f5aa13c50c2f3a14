#include "analysis/point_analysis.h"

#include <cmath>

#include "core/large_pages.h"
#include "core/numbers.h"
#include "model/shot_store.h"

namespace tandrel {

namespace {

// One pass over the shots in use: their counts, the sums of each part, the last of them.
struct Tally {
    double sumX = 0, sumY = 0, sumZ = 0;
    PointReference last;
};

Tally TallyShots(const ShotStore& store, int32_t index, PointFigures& f) {
    Tally t;
    store.ForEachShotInUse(index, [&](const StoredShot& s) {
        const ShotParts has = s.Has();
        ++f.shots;
        if (has.horizontal) {
            ++f.horShots;
            t.sumX += s.X;
            t.sumY += s.Y;
        }
        if (has.elevation) {
            ++f.verShots;
            t.sumZ += s.Z;
        }
        t.last = {s.X, s.Y, s.Z};
    });
    return t;
}

// The fixed control coordinate: each part from the last control shot that measured it.
PointReference ControlCoordinate(const ShotStore& store, const PointRecord& p) {
    PointReference r;
    if (p.HasControlHor()) {
        r.X = store.Shot(p.ControlHor).X;
        r.Y = store.Shot(p.ControlHor).Y;
    }
    if (p.HasControlVer()) r.Z = store.Shot(p.ControlVer).Z;
    return r;
}

// The control where there is one, else the mean of the shots that measured that part.
void SettleReference(const PointRecord& p, const Tally& t, PointFigures& f) {
    if (!p.HasControlHor()) {
        f.reference.X = f.horShots > 0 ? t.sumX / f.horShots : t.sumX;
        f.reference.Y = f.horShots > 0 ? t.sumY / f.horShots : t.sumY;
    }
    if (!p.HasControlVer()) f.reference.Z = f.verShots > 0 ? t.sumZ / f.verShots : t.sumZ;
}

// The minimum starts at the first value taken, so that coordinates of any size (zone-prefixed
// eastings, large grids in feet) give their true split.
struct Range {
    bool any = false;
    double max = 0;
    double min = 0;
    void Take(double v) {
        if (!IsMeasured(v)) return;
        if (!any || v > max) max = v;
        if (!any || v < min) min = v;
        any = true;
    }
    double Width() const { return max - min; }
};

// The figures under way and the totals they add to.
struct Work {
    const ShotStore& store;
    const AnalysisOptions& options;
    ComputationResults& results;
};

void MaximumSplits(const Work& w, int32_t index, PointFigures& f) {
    Range x, y, z;
    w.store.ForEachShotInUse(index, [&](const StoredShot& s) {
        x.Take(s.X);
        y.Take(s.Y);
        z.Take(s.Z);
    });
    if (f.horShots >= 2) {
        f.hasHorSplit = true;
        f.deltaX = x.Width();
        f.deltaY = y.Width();
        f.horSplit = std::sqrt(f.deltaX * f.deltaX + f.deltaY * f.deltaY);
        if (OverLimit(f.horSplit, w.options.HorLimit)) {
            f.horOverLimit = true;
            ++w.results.HorOverLimitCount;
            f.horSplitMark = '*';
        }
    }
    if (f.verShots >= 2) {
        f.hasVerSplit = true;
        f.verSplit = z.Width();
        if (OverLimit(f.verSplit, w.options.VerLimit)) {
            f.verOverLimit = true;
            ++w.results.VerOverLimitCount;
            f.verSplitMark = '*';
        }
    }
}

void HorizontalClosures(const Work& w, int32_t index, PointFigures& f) {
    const bool fieldOnly = w.options.AnalysisMode == AnalysisMode::FieldShotsOnly;
    if (f.horShots <= 0 || !(w.store[index].HasControlHor() || fieldOnly)) return;
    double sum = 0, squares = 0;
    int32_t n = 0;
    w.store.ForEachShotInUse(index, [&](const StoredShot& s) {
        if (!s.Has().horizontal) return;
        const double dx = f.reference.X - s.X;
        const double dy = f.reference.Y - s.Y;
        const double dd = dx * dx + dy * dy;
        const double d = std::sqrt(dd);
        sum += d;
        squares += d * d;
        // The summary's deviation is taken over every shot at once, from the unrounded squares.
        w.results.HorSquareSum += dd;
        ++n;
    });
    if (n == 0) return;
    w.results.HorClosureSum += sum;
    w.results.HorClosureCount += n;
    f.horClosures = n;
    f.meanHor = sum / n;
    if (!w.options.MaxSplits && OverLimit(f.meanHor, w.options.HorLimit)) {
        f.horOverLimit = true;
        ++w.results.HorOverLimitCount;
        f.horClosureMark = '*';
    }
    f.sdHor = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

void VerticalClosures(const Work& w, int32_t index, PointFigures& f) {
    const bool fieldOnly = w.options.AnalysisMode == AnalysisMode::FieldShotsOnly;
    if (f.verShots <= 0 || !(w.store[index].HasControlVer() || fieldOnly)) return;
    double sum = 0, squares = 0;
    int32_t n = 0;
    w.store.ForEachShotInUse(index, [&](const StoredShot& s) {
        if (!s.Has().elevation) return;
        // Against control the sign is kept: control minus shot.
        double dz = f.reference.Z - s.Z;
        if (fieldOnly) dz = std::fabs(dz);
        sum += dz;
        squares += dz * dz;
        w.results.VerSquareSum += dz * dz;
        ++n;
    });
    if (n == 0) return;
    w.results.VerClosureSum += sum;
    w.results.VerClosureCount += n;
    f.verClosures = n;
    f.meanVer = sum / n;
    // Against control the mean keeps its sign; a field elevation consistently too high fails as
    // one too low does.
    if (!w.options.MaxSplits && OverLimit(f.meanVer, w.options.VerLimit)) {
        f.verOverLimit = true;
        ++w.results.VerOverLimitCount;
        f.verClosureMark = '*';
    }
    f.sdVer = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

}  // namespace

PointFigures AnalyzePoint(const ShotStore& store, const AnalysisOptions& options, int32_t index,
                          ComputationResults& results) {
    const PointRecord& p = store[index];
    PointFigures f;
    const Tally tally = TallyShots(store, index, f);
    f.reference = ControlCoordinate(store, p);
    f.controlMissing = options.AnalysisMode == AnalysisMode::FieldVsControl && !p.HasControl();
    f.singleStub = f.shots + (p.HasControl() ? 1 : 0) == 1;
    if (f.singleStub) {
        // The only shot is its own reference.
        if (f.shots == 1) f.reference = tally.last;
        return f;
    }
    SettleReference(p, tally, f);
    const Work work{store, options, results};
    if (options.MaxSplits) MaximumSplits(work, index, f);
    HorizontalClosures(work, index, f);
    VerticalClosures(work, index, f);
    return f;
}

ComputationResults Analyze(const ShotStore& store, std::span<const int32_t> points,
                           const AnalysisOptions& options,
                           const std::function<void(double done)>& progress) {
    ComputationResults results;
    results.HorLimitInUse = options.HorLimit;
    results.VerLimitInUse = options.VerLimit;
    results.ComputedOrder.assign(points.begin(), points.end());
    ReserveInLargePages(results.Figures, static_cast<size_t>(store.PointCount()) + 1);
    results.Figures.assign(static_cast<size_t>(store.PointCount()) + 1, PointFigures{});
    const double count = static_cast<double>(points.size());
    int32_t done = 0;
    for (size_t at = 0; at < points.size(); ++at) {
        store.FetchAhead(points, at, false);
        const int32_t i = points[at];
        results.Figures[static_cast<size_t>(i)] = AnalyzePoint(store, options, i, results);
        if (progress && (++done & 0x1fff) == 0) progress(0.5 * done / count);
    }
    return results;
}

}  // namespace tandrel
