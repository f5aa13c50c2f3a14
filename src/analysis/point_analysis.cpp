#include "analysis/point_analysis.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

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

// The summary's totals as the points add to them, one after the other.
struct AddedTotals {
    ComputationResults& results;
    void HorSquare(double square) { results.HorSquareSum += square; }
    void HorClosures(double sum, int32_t count) {
        results.HorClosureSum += sum;
        results.HorClosureCount += count;
    }
    void VerSquare(double square) { results.VerSquareSum += square; }
    void VerClosures(double sum, int32_t count) {
        results.VerClosureSum += sum;
        results.VerClosureCount += count;
    }
    void HorOverLimit() { ++results.HorOverLimitCount; }
    void VerOverLimit() { ++results.VerOverLimitCount; }
};

// The same additions written down, by a thread that analyses the points after another's: added
// once those before them are, each sum taking its terms in list order as from one thread (a
// floating sum depends on its order).
struct WrittenTotals {
    LargeTable<double> horSquares, horSums, verSquares, verSums;
    int64_t horCount = 0;
    int32_t verCount = 0, horOver = 0, verOver = 0;
    void HorSquare(double square) { horSquares.push_back(square); }
    void HorClosures(double sum, int32_t count) {
        horSums.push_back(sum);
        horCount += count;
    }
    void VerSquare(double square) { verSquares.push_back(square); }
    void VerClosures(double sum, int32_t count) {
        verSums.push_back(sum);
        verCount += count;
    }
    void HorOverLimit() { ++horOver; }
    void VerOverLimit() { ++verOver; }
    void AddTo(ComputationResults& r) const {
        for (const double square : horSquares) r.HorSquareSum += square;
        for (const double sum : horSums) r.HorClosureSum += sum;
        for (const double square : verSquares) r.VerSquareSum += square;
        for (const double sum : verSums) r.VerClosureSum += sum;
        r.HorClosureCount += static_cast<double>(horCount);
        r.VerClosureCount += verCount;
        r.HorOverLimitCount += horOver;
        r.VerOverLimitCount += verOver;
    }
};

// The figures under way and the totals they add to.
template <typename Totals>
struct Work {
    const ShotStore& store;
    const AnalysisOptions& options;
    Totals& totals;
};

template <typename Totals>
void MaximumSplits(const Work<Totals>& w, int32_t index, PointFigures& f) {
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
            w.totals.HorOverLimit();
            f.horSplitMark = '*';
        }
    }
    if (f.verShots >= 2) {
        f.hasVerSplit = true;
        f.verSplit = z.Width();
        if (OverLimit(f.verSplit, w.options.VerLimit)) {
            f.verOverLimit = true;
            w.totals.VerOverLimit();
            f.verSplitMark = '*';
        }
    }
}

template <typename Totals>
void HorizontalClosures(const Work<Totals>& w, int32_t index, PointFigures& f) {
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
        w.totals.HorSquare(dd);
        ++n;
    });
    if (n == 0) return;
    w.totals.HorClosures(sum, n);
    f.horClosures = n;
    f.meanHor = sum / n;
    if (!w.options.MaxSplits && OverLimit(f.meanHor, w.options.HorLimit)) {
        f.horOverLimit = true;
        w.totals.HorOverLimit();
        f.horClosureMark = '*';
    }
    f.sdHor = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

template <typename Totals>
void VerticalClosures(const Work<Totals>& w, int32_t index, PointFigures& f) {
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
        w.totals.VerSquare(dz * dz);
        ++n;
    });
    if (n == 0) return;
    w.totals.VerClosures(sum, n);
    f.verClosures = n;
    f.meanVer = sum / n;
    // Against control the mean keeps its sign; a field elevation consistently too high fails as
    // one too low does.
    if (!w.options.MaxSplits && OverLimit(f.meanVer, w.options.VerLimit)) {
        f.verOverLimit = true;
        w.totals.VerOverLimit();
        f.verClosureMark = '*';
    }
    f.sdVer = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

template <typename Totals>
PointFigures AnalyzeInto(const ShotStore& store, const AnalysisOptions& options, int32_t index,
                         Totals& totals) {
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
    const Work<Totals> work{store, options, totals};
    if (options.MaxSplits) MaximumSplits(work, index, f);
    HorizontalClosures(work, index, f);
    VerticalClosures(work, index, f);
    return f;
}

// Analyses `points` in order into their figures; progress, where given, tells the share of them
// done (the thread beside this one, if any, keeps about the same pace).
template <typename Totals>
void AnalyzeRun(const ShotStore& store, std::span<const int32_t> points,
                const AnalysisOptions& options, Totals& totals, std::vector<PointFigures>& figures,
                const std::function<void(double done)>& progress) {
    const double count = static_cast<double>(points.size());
    for (size_t at = 0; at < points.size(); ++at) {
        store.FetchAhead(points, at, false);
        const int32_t i = points[at];
        figures[static_cast<size_t>(i)] = AnalyzeInto(store, options, i, totals);
        if (progress && ((at + 1) & 0x1fff) == 0)
            progress(0.5 * static_cast<double>(at + 1) / count);
    }
}

}  // namespace

PointFigures AnalyzePoint(const ShotStore& store, const AnalysisOptions& options, int32_t index,
                          ComputationResults& results) {
    AddedTotals totals{results};
    return AnalyzeInto(store, options, index, totals);
}

ComputationResults Analyze(const ShotStore& store, std::span<const int32_t> points,
                           const AnalysisOptions& options,
                           const std::function<void(double done)>& progress,
                           size_t twoThreadsFrom) {
    ComputationResults results;
    results.HorLimitInUse = options.HorLimit;
    results.VerLimitInUse = options.VerLimit;
    results.ComputedOrder.assign(points.begin(), points.end());
    ReserveInLargePages(results.Figures, static_cast<size_t>(store.PointCount()) + 1);
    results.Figures.assign(static_cast<size_t>(store.PointCount()) + 1, PointFigures{});
    AddedTotals totals{results};
    if (points.size() < twoThreadsFrom || std::thread::hardware_concurrency() < 2) {
        AnalyzeRun(store, points, options, totals, results.Figures, progress);
        return results;
    }
    // The later half on a thread of its own, its additions to the totals written down and made
    // after this thread's.
    const std::span<const int32_t> first = points.first(points.size() / 2);
    const std::span<const int32_t> later = points.subspan(first.size());
    store.Prepare();
    WrittenTotals written;
    size_t laterShots = 0;
    for (const int32_t i : later) laterShots += store.ShotsOf(i).size();
    written.horSquares.reserve(laterShots);
    written.verSquares.reserve(laterShots);
    written.horSums.reserve(later.size());
    written.verSums.reserve(later.size());
    std::future<void> other;
    try {
        other = std::async(std::launch::async, [&] {
            AnalyzeRun(store, later, options, written, results.Figures, {});
        });
    } catch (const std::system_error&) {
        // No second thread to be had: all on this one.
        AnalyzeRun(store, points, options, totals, results.Figures, progress);
        return results;
    }
    AnalyzeRun(store, first, options, totals, results.Figures, progress);
    other.get();
    written.AddTo(results);
    return results;
}

}  // namespace tandrel
