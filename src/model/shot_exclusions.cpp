#include "model/shot_exclusions.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/session.h"

namespace tandrel {

namespace {

// The exclusions by (file index, line); one path may stand for no loaded file yet.
std::map<std::pair<int32_t, int32_t>, const ShotExclusion*> ByFileAndLine(const Session& s) {
    std::map<std::pair<int32_t, int32_t>, const ShotExclusion*> found;
    const auto& paths = s.Files.Paths;
    for (const ShotExclusion& e : s.Exclusions)
        for (size_t f = 0; f < paths.size(); ++f)
            if (paths[f] == e.File) found[{static_cast<int32_t>(f), e.Line}] = &e;
    return found;
}

void RecountShots(PointRecord& p) {
    p.HorShotCount = 0;
    p.VerShotCount = 0;
    for (int32_t i = 1; i <= p.ShotCount; ++i) {
        const auto k = static_cast<size_t>(i);
        if (p.XValues[k] > 0 && p.YValues[k] > 0) ++p.HorShotCount;
        if (p.ZValues[k] > 0) ++p.VerShotCount;
    }
}

void EraseShot(PointRecord& p, size_t k) {
    const auto at = static_cast<std::ptrdiff_t>(k);
    p.Descriptions.erase(p.Descriptions.begin() + at);
    p.XValues.erase(p.XValues.begin() + at);
    p.YValues.erase(p.YValues.begin() + at);
    p.ZValues.erase(p.ZValues.begin() + at);
    p.Sources.erase(p.Sources.begin() + at);
    --p.ShotCount;
}

void InsertShot(PointRecord& p, const ExcludedShot& e) {
    const auto at = static_cast<std::ptrdiff_t>(e.Slot);
    p.Descriptions.insert(p.Descriptions.begin() + at, e.Description);
    p.XValues.insert(p.XValues.begin() + at, e.X);
    p.YValues.insert(p.YValues.begin() + at, e.Y);
    p.ZValues.insert(p.ZValues.begin() + at, e.Z);
    p.Sources.insert(p.Sources.begin() + at, e.Source);
    ++p.ShotCount;
}

}  // namespace

const std::string& SourcePath(const Session& session, int32_t fileIndex) {
    static const std::string none;
    const auto& paths = session.Files.Paths;
    return fileIndex >= 0 && static_cast<size_t>(fileIndex) < paths.size()
               ? paths[static_cast<size_t>(fileIndex)]
               : none;
}

void ApplyExclusions(Session& session) {
    RestoreExcludedShots(session);
    if (session.Exclusions.empty()) return;
    const auto wanted = ByFileAndLine(session);
    ShotStore& store = session.Store;
    int32_t previous = 0;
    for (int32_t i = store.Head().NextIndex; i != 0;) {
        PointRecord& p = store[i];
        const int32_t next = p.NextIndex;
        int32_t slot = 0;  // among all the point's shots, those already taken out included
        bool lost = false;
        for (int32_t k = 1; k <= p.ShotCount;) {
            ++slot;
            const ShotSource source = p.Sources[static_cast<size_t>(k)];
            const auto hit = wanted.find({source.File, source.Line});
            if (hit == wanted.end()) {
                ++k;
                continue;
            }
            const auto at = static_cast<size_t>(k);
            session.ExcludedShots.push_back({i, slot, p.Descriptions[at], p.XValues[at],
                                             p.YValues[at], p.ZValues[at], source,
                                             hit->second->Reason, false, 0});
            EraseShot(p, at);
            lost = true;
        }
        if (lost) RecountShots(p);
        if (lost && p.ShotCount == 0 && !p.HasControl()) {
            // Nothing is left to list: the point leaves the list until its shots come back.
            store[previous].NextIndex = next;
            session.ExcludedShots.back().Unlinked = true;
            session.ExcludedShots.back().Previous = previous;
        } else {
            previous = i;
        }
        i = next;
    }
}

void RestoreExcludedShots(Session& session) {
    auto& taken = session.ExcludedShots;
    // Backwards: each point gets its shots back in ascending order of their place, and a point
    // taken out of the list goes back after a point that is in the list again.
    for (auto e = taken.rbegin(); e != taken.rend(); ++e) {
        PointRecord& p = session.Store[e->Point];
        if (e->Unlinked) {
            PointRecord& before = session.Store[e->Previous];
            p.NextIndex = before.NextIndex;
            before.NextIndex = e->Point;
        }
    }
    for (const ExcludedShot& e : taken) InsertShot(session.Store[e.Point], e);
    for (const ExcludedShot& e : taken) RecountShots(session.Store[e.Point]);
    taken.clear();
}

const ShotExclusion* FindExclusion(const Session& session, const std::string& file, int32_t line) {
    for (const ShotExclusion& e : session.Exclusions)
        if (e.Line == line && e.File == file) return &e;
    return nullptr;
}

void SetExclusion(Session& session, const std::string& file, int32_t line, bool excluded,
                  const std::string& reason) {
    auto& list = session.Exclusions;
    const auto found = std::find_if(list.begin(), list.end(), [&](const ShotExclusion& e) {
        return e.Line == line && e.File == file;
    });
    if (excluded && found == list.end())
        list.push_back({file, line, reason});
    else if (excluded)
        found->Reason = reason;
    else if (found != list.end())
        list.erase(found);
    session.ReportComputed = false;
}

}  // namespace tandrel
