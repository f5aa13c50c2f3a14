#include "analysis/point_analysis.h"

#include <cmath>

#include "core/numbers.h"
#include "model/session.h"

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

void MaximumSplits(Session& session, int32_t index, PointFigures& f) {
    Range x, y, z;
    session.Store.ForEachShotInUse(index, [&](const StoredShot& s) {
        x.Take(s.X);
        y.Take(s.Y);
        z.Take(s.Z);
    });
    if (f.horShots >= 2) {
        f.hasHorSplit = true;
        f.deltaX = x.Width();
        f.deltaY = y.Width();
        f.horSplit = std::sqrt(f.deltaX * f.deltaX + f.deltaY * f.deltaY);
        if (OverLimit(f.horSplit, session.Last.HorLimitInUse)) {
            f.horOverLimit = true;
            ++session.Last.HorOverLimitCount;
            f.horSplitMark = '*';
        }
    }
    if (f.verShots >= 2) {
        f.hasVerSplit = true;
        f.verSplit = z.Width();
        if (OverLimit(f.verSplit, session.Last.VerLimitInUse)) {
            f.verOverLimit = true;
            ++session.Last.VerOverLimitCount;
            f.verSplitMark = '*';
        }
    }
}

void HorizontalClosures(Session& session, int32_t index, PointFigures& f) {
    const bool fieldOnly = session.Options.AnalysisMode == AnalysisMode::FieldShotsOnly;
    if (f.horShots <= 0 || !(session.Store[index].HasControlHor() || fieldOnly)) return;
    double sum = 0, squares = 0;
    int32_t n = 0;
    session.Store.ForEachShotInUse(index, [&](const StoredShot& s) {
        if (!s.Has().horizontal) return;
        const double dx = f.reference.X - s.X;
        const double dy = f.reference.Y - s.Y;
        const double d = std::sqrt(dx * dx + dy * dy);
        sum += d;
        squares += d * d;
        ++n;
    });
    if (n == 0) return;
    session.Last.HorClosureSum += sum;
    session.Last.HorClosureCount += n;
    f.horClosures = n;
    f.meanHor = sum / n;
    if (!session.Options.RptMaxSp && OverLimit(f.meanHor, session.Last.HorLimitInUse)) {
        f.horOverLimit = true;
        ++session.Last.HorOverLimitCount;
        f.horClosureMark = '*';
    }
    f.sdHor = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

void VerticalClosures(Session& session, int32_t index, PointFigures& f) {
    const bool fieldOnly = session.Options.AnalysisMode == AnalysisMode::FieldShotsOnly;
    if (f.verShots <= 0 || !(session.Store[index].HasControlVer() || fieldOnly)) return;
    double sum = 0, squares = 0;
    int32_t n = 0;
    session.Store.ForEachShotInUse(index, [&](const StoredShot& s) {
        if (!s.Has().elevation) return;
        // Against control the sign is kept: control minus shot.
        double dz = f.reference.Z - s.Z;
        if (fieldOnly) dz = std::fabs(dz);
        sum += dz;
        squares += dz * dz;
        ++n;
    });
    if (n == 0) return;
    session.Last.VerClosureSum += sum;
    session.Last.VerClosureCount += n;
    f.verClosures = n;
    f.meanVer = sum / n;
    // Against control the mean keeps its sign; a field elevation consistently too high fails as
    // one too low does.
    if (!session.Options.RptMaxSp && OverLimit(f.meanVer, session.Last.VerLimitInUse)) {
        f.verOverLimit = true;
        ++session.Last.VerOverLimitCount;
        f.verClosureMark = '*';
    }
    f.sdVer = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

}  // namespace

PointFigures AnalyzePoint(Session& session, int32_t index) {
    const ShotStore& store = session.Store;
    const PointRecord& p = store[index];
    PointFigures f;
    const Tally tally = TallyShots(store, index, f);
    f.reference = ControlCoordinate(store, p);
    f.controlMissing =
        session.Options.AnalysisMode == AnalysisMode::FieldVsControl && !p.HasControl();
    f.singleStub = f.shots + (p.HasControl() ? 1 : 0) == 1;
    if (f.singleStub) {
        // The only shot is its own reference.
        if (f.shots == 1) f.reference = tally.last;
        return f;
    }
    SettleReference(p, tally, f);
    if (session.Options.RptMaxSp) MaximumSplits(session, index, f);
    HorizontalClosures(session, index, f);
    VerticalClosures(session, index, f);
    return f;
}

void AnalyzeAllPoints(Session& session) {
    const double points = static_cast<double>(session.Last.ComputedOrder.size());
    session.Last.Figures.assign(static_cast<size_t>(session.Store.PointCount()) + 1,
                                PointFigures{});
    int32_t done = 0;
    for (const int32_t i : session.Last.ComputedOrder) {
        session.Last.Figures[static_cast<size_t>(i)] = AnalyzePoint(session, i);
        if (session.Progress && (++done & 0x1fff) == 0) session.Progress(0.5 * done / points);
    }
}

}  // namespace tandrel
