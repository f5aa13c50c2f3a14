#include "analysis/point_results.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "core/numbers.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "model/shot_exclusions.h"

namespace tandrel {

namespace {

ShotResult MakeShot(const PointResult& point, const ShotStore& store, const StoredShot& shot) {
    ShotResult r;
    r.File = shot.Source.File;
    r.Line = shot.Source.Line;
    r.Description = store.DescriptionOf(shot);
    r.E = shot.X;
    r.N = shot.Y;
    r.Z = shot.Z;
    const ShotParts has = shot.Has();
    r.HasHor = has.horizontal;
    r.HasVer = has.elevation;
    r.HasHorOffset = r.HasHor && point.HasHorReference;
    r.HasVerOffset = r.HasVer && point.HasVerReference;
    if (r.HasHorOffset) {
        r.DN = r.N - point.RefN;
        r.DE = r.E - point.RefE;
        r.HorClosure = std::sqrt(r.DN * r.DN + r.DE * r.DE);
    }
    if (r.HasVerOffset) r.DZ = r.Z - point.RefZ;
    return r;
}

double Median(std::vector<double> values) {
    const size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half),
                     values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1) return upper;
    const double lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half));
    return (lower + upper) / 2;
}

// Marks the shots whose value stands apart from the others of their point: more than 3.5 scaled
// median absolute deviations from the median, and more than `floor` (the last decimal the data
// were written with, below which shots cannot be told apart). With a limit, a shot is suspect
// only when it is also over the limit itself (`size` against `limit`): a shot within the limits
// is no blunder to look for, however it compares with very close neighbours. With fewer than three
// shots no value stands apart from a group. A value that is a distance (`upperOnly`) stands apart
// only above the others: a shot closer to the reference than the rest is no blunder.
template <typename Value, typename Size>
void MarkAxis(std::vector<ShotResult>& shots, Value value, Size size, double limit, double floor,
              bool upperOnly) {
    std::vector<ShotResult*> taking;
    std::vector<double> values;
    for (ShotResult& s : shots) {
        if (s.Excluded || !value(s)) continue;
        taking.push_back(&s);
        values.push_back(*value(s));
    }
    if (taking.size() < 3) return;
    const double median = Median(values);
    std::vector<double> deviations;
    for (double v : values) deviations.push_back(std::fabs(v - median));
    // 1.4826 scales the median absolute deviation to a standard deviation for normal errors. The
    // floor is widened by a hair so that a difference of exactly one unit, carried in binary, does
    // not count as more than one.
    const double threshold = std::max(3.5 * 1.4826 * Median(deviations), floor * (1 + 1e-6));
    for (size_t i = 0; i < taking.size(); ++i) {
        const double apart = upperOnly ? values[i] - median : std::fabs(values[i] - median);
        if (apart > threshold && (!HasLimit(limit) || OverLimit(size(*taking[i]), limit)))
            taking[i]->Suspect = true;
    }
}

// The shot of the largest size on one axis among those taking part, or none. Sizes are counted in
// whole millionths, as the limit check counts them, so that shots the report shows equally far
// are equal here, and the first read of them is taken.
ShotResult* Farthest(PointResult& point, bool hor) {
    ShotResult* worst = nullptr;
    long long worstSize = -1;
    for (ShotResult& s : point.ShotResults) {
        if (s.Excluded || !(hor ? s.HasHorOffset : s.HasVerOffset)) continue;
        const long long size = std::llround((hor ? s.HorClosure : std::fabs(s.DZ)) * 1e6);
        if (size > worstSize) {
            worst = &s;
            worstSize = size;
        }
    }
    return worst;
}

void MarkWorst(PointResult& point) {
    if (point.Shots < 2 && !point.HasControl) return;
    if (ShotResult* worst = Farthest(point, point.HorShots > 0)) worst->Worst = true;
    if (ShotResult* worst = Farthest(point, false)) worst->VerWorst = true;
}

// The values of one axis of the point's shots that take part.
std::vector<double> AxisValues(const PointResult& point, bool horizontal) {
    std::vector<double> values;
    for (const ShotResult& s : point.ShotResults) {
        if (s.Excluded) continue;
        if (horizontal && s.HasHor) values.insert(values.end(), {s.N, s.E});
        if (!horizontal && s.HasVer) values.push_back(s.Z);
    }
    return values;
}

}  // namespace

double WrittenResolution(const std::vector<double>& values) {
    constexpr int kMostDecimals = 6;
    int decimals = 0;
    for (const double v : values) {
        // The fewest decimals that give the value back, to the precision a double carries.
        for (int d = decimals; d <= kMostDecimals; ++d) {
            const double scaled = v * std::pow(10.0, d);
            const double noise =
                std::max(1e-7, 64 * std::numeric_limits<double>::epsilon() * std::fabs(scaled));
            decimals = d;
            if (std::fabs(scaled - std::round(scaled)) <= noise) break;
        }
    }
    return std::pow(10.0, -decimals);
}

void MarkSuspects(PointResult& point, double horLimit, double verLimit, double horResolution,
                  double verResolution) {
    std::vector<ShotResult>& shots = point.ShotResults;
    MarkAxis(
        shots,
        [](const ShotResult& s) { return s.HasHor ? std::optional(s.HorClosure) : std::nullopt; },
        [](const ShotResult& s) { return s.HorClosure; }, horLimit, horResolution, true);
    MarkAxis(
        shots, [](const ShotResult& s) { return s.HasVer ? std::optional(s.DZ) : std::nullopt; },
        [](const ShotResult& s) { return std::fabs(s.DZ); }, verLimit, verResolution, false);
}

PointResult ResultOfPoint(const Session& session, int32_t index) {
    const ShotStore& store = session.Store;
    const PointRecord& p = store[index];
    const PointFigures& f = FiguresOf(session, index);
    PointResult r;
    r.Index = index;
    r.Number = p.PointNumber;
    r.Description = store.DescriptionOfPoint(index);
    r.Shots = f.shots;
    r.HorShots = f.horShots;
    r.VerShots = f.verShots;
    r.HasControl = p.HasControl();
    r.HasHorReference = r.HorShots > 0 || r.HasControl;
    r.HasVerReference = r.VerShots > 0 || r.HasControl;
    r.RefE = f.reference.X;
    r.RefN = f.reference.Y;
    r.RefZ = f.reference.Z;
    r.Figures = f;
    r.HorOverLimit = f.horOverLimit;
    r.VerOverLimit = f.verOverLimit;

    // Every field shot in filing order, those left out with the reason typed.
    for (const int32_t k : store.ShotsOf(index)) {
        const StoredShot& shot = store.Shot(k);
        ShotResult s = MakeShot(r, store, shot);
        if (shot.Excluded) {
            s.Excluded = true;
            for (const ExcludedShot& e : session.Last.ExcludedShots)
                if (e.Shot == k) s.Reason = e.Reason;
        }
        r.ShotResults.push_back(std::move(s));
    }
    MarkSuspects(r, session.Last.HorLimitInUse, session.Last.VerLimitInUse,
                 WrittenResolution(AxisValues(r, true)), WrittenResolution(AxisValues(r, false)));
    MarkWorst(r);
    return r;
}

std::vector<int32_t> ResultPoints(const Session& session) {
    std::vector<int32_t> points = session.Last.ComputedOrder;
    // The points whose every shot was left out, in list order after the others.
    std::vector<bool> listed(static_cast<size_t>(session.Store.PointCount()) + 1);
    for (const int32_t i : points) listed[static_cast<size_t>(i)] = true;
    for (const ExcludedShot& e : session.Last.ExcludedShots) {
        const int32_t i = session.Store.Shot(e.Shot).Point;
        if (!listed[static_cast<size_t>(i)]) {
            listed[static_cast<size_t>(i)] = true;
            points.push_back(i);
        }
    }
    return points;
}

}  // namespace tandrel
