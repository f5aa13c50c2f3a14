#include "analysis/point_analysis.h"

#include <cmath>

#include "model/session.h"

namespace tandrel {

namespace {

void SettleReference(PointRecord& p) {
    if (!p.HasControlHor) {
        double sumX = 0, sumY = 0;
        for (int32_t i = 1; i <= p.ShotCount; ++i) {
            if (WhatShotHas(p.XValues[i], p.YValues[i], p.ZValues[i]).horizontal) {
                sumX += p.XValues[i];
                sumY += p.YValues[i];
            }
        }
        if (p.HorShotCount > 0) {
            sumX /= p.HorShotCount;
            sumY /= p.HorShotCount;
        }
        p.XValues[0] = sumX;
        p.YValues[0] = sumY;
    }
    if (!p.HasControlVer) {
        double sumZ = 0;
        for (int32_t i = 1; i <= p.ShotCount; ++i)
            if (WhatShotHas(p.XValues[i], p.YValues[i], p.ZValues[i]).elevation)
                sumZ += p.ZValues[i];
        if (p.VerShotCount > 0) sumZ /= p.VerShotCount;
        p.ZValues[0] = sumZ;
    }
}

// The minimum starts at the first value taken, so that coordinates of any size (zone-prefixed
// eastings, large grids in feet) give their true split.
struct Range {
    bool any = false;
    double max = 0;
    double min = 0;
    void Take(double v) {
        if (v <= 0) return;
        if (!any || v > max) max = v;
        if (!any || v < min) min = v;
        any = true;
    }
    double Width() const { return max - min; }
};

void MaximumSplits(Session& session, PointRecord& p, PointFigures& f) {
    Range x, y, z;
    for (int32_t i = 1; i <= p.ShotCount; ++i) {
        x.Take(p.XValues[i]);
        y.Take(p.YValues[i]);
        z.Take(p.ZValues[i]);
    }
    if (p.HorShotCount >= 2) {
        f.hasHorSplit = true;
        f.deltaX = x.Width();
        f.deltaY = y.Width();
        f.horSplit = std::sqrt(f.deltaX * f.deltaX + f.deltaY * f.deltaY);
        if (f.horSplit > session.HorLimitInUse) {
            p.HorOverLimit = true;
            ++session.HorOverLimitCount;
            f.horSplitMark = '*';
        }
    }
    if (p.VerShotCount >= 2) {
        f.hasVerSplit = true;
        f.verSplit = z.Width();
        if (f.verSplit > session.VerLimitInUse) {
            p.VerOverLimit = true;
            ++session.VerOverLimitCount;
            f.verSplitMark = '*';
        }
    }
}

void HorizontalClosures(Session& session, PointRecord& p, PointFigures& f) {
    const bool fieldOnly = session.Options.AnalysisMode == AnalysisMode::FieldShotsOnly;
    if (p.HorShotCount <= 0 || !(p.HasControlHor || fieldOnly)) return;
    double sum = 0, squares = 0;
    int32_t n = 0;
    for (int32_t i = 1; i <= p.ShotCount; ++i) {
        if (!WhatShotHas(p.XValues[i], p.YValues[i], p.ZValues[i]).horizontal) continue;
        const double dx = p.XValues[0] - p.XValues[i];
        const double dy = p.YValues[0] - p.YValues[i];
        const double d = std::sqrt(dx * dx + dy * dy);
        sum += d;
        squares += d * d;
        ++n;
    }
    if (n == 0) return;
    session.HorClosureSum += sum;
    session.HorClosureCount += n;
    f.horClosures = n;
    f.meanHor = sum / n;
    if (!session.Options.RptMaxSp && f.meanHor > session.HorLimitInUse) {
        p.HorOverLimit = true;
        ++session.HorOverLimitCount;
        f.horClosureMark = '*';
    }
    f.sdHor = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

void VerticalClosures(Session& session, PointRecord& p, PointFigures& f) {
    const bool fieldOnly = session.Options.AnalysisMode == AnalysisMode::FieldShotsOnly;
    if (p.VerShotCount <= 0 || !(p.HasControlVer || fieldOnly)) return;
    double sum = 0, squares = 0;
    int32_t n = 0;
    for (int32_t i = 1; i <= p.ShotCount; ++i) {
        if (!WhatShotHas(p.XValues[i], p.YValues[i], p.ZValues[i]).elevation) continue;
        // Against control the sign is kept: control minus shot.
        double dz = p.ZValues[0] - p.ZValues[i];
        if (fieldOnly) dz = std::fabs(dz);
        sum += dz;
        squares += dz * dz;
        ++n;
    }
    if (n == 0) return;
    session.VerClosureSum += sum;
    session.VerClosureCount += n;
    f.verClosures = n;
    f.meanVer = sum / n;
    // Against control the mean keeps its sign; a field elevation consistently too high fails as
    // one too low does.
    if (!session.Options.RptMaxSp && std::fabs(f.meanVer) > session.VerLimitInUse) {
        p.VerOverLimit = true;
        ++session.VerOverLimitCount;
        f.verClosureMark = '*';
    }
    f.sdVer = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
}

}  // namespace

PointFigures AnalyzePoint(Session& session, int32_t index) {
    PointRecord& p = session.Store[index];
    PointFigures f;
    p.HorOverLimit = false;
    p.VerOverLimit = false;
    f.controlMissing =
        session.Options.AnalysisMode == AnalysisMode::FieldVsControl && !p.HasControl();
    f.singleStub = p.ShotCount + (p.HasControl() ? 1 : 0) == 1;
    if (f.singleStub) {
        const auto last = static_cast<size_t>(p.ShotCount);
        p.XValues[0] = p.XValues[last];
        p.YValues[0] = p.YValues[last];
        p.ZValues[0] = p.ZValues[last];
        return f;
    }
    SettleReference(p);
    if (session.Options.RptMaxSp) MaximumSplits(session, p, f);
    HorizontalClosures(session, p, f);
    VerticalClosures(session, p, f);
    return f;
}

}  // namespace tandrel
