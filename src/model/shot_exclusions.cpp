/*
 * Applies the user's shot exclusions, kept by file path and line, to the stored shots.
 * ApplyExclusions first undoes the marks of the last round, then marks each matching shot. It
 * records each marked shot with its reason and rebuilds the computed point order without the
 * points left empty. SetExclusion and FindExclusion keep that list, one entry per path and line,
 * and SourcePath maps a file index back to its path.
 */
#include "model/shot_exclusions.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/session.h"

namespace tandrel {

namespace {

// The exclusions by (file index, line); one path may stand for no loaded file yet.
std::map<std::pair<int32_t, int32_t>, const ShotExclusion*> ByFileAndLine(const Session& s) {
    // A path loaded at two file indices gets an entry under each; of two exclusions for the same
    // path and line, the later one wins.
    std::map<std::pair<int32_t, int32_t>, const ShotExclusion*> found;
    const auto& paths = s.Files.Paths;
    for (const ShotExclusion& e : s.Exclusions)
        for (size_t f = 0; f < paths.size(); ++f)
            if (paths[f] == e.File) found[{static_cast<int32_t>(f), e.Line}] = &e;
    return found;
}

}  // namespace

const std::string& SourcePath(const LoadedFileList& files, int32_t fileIndex) {
    static const std::string none;
    const auto& paths = files.Paths;
    // An index outside the loaded files yields a static empty string, so the returned reference
    // stays valid.
    return fileIndex >= 0 && static_cast<size_t>(fileIndex) < paths.size()
               ? paths[static_cast<size_t>(fileIndex)]
               : none;
}

const std::string& SourcePath(const Session& session, int32_t fileIndex) {
    return SourcePath(session.Files, fileIndex);
}

void ApplyExclusions(Session& session) {
    // The marks from the previous call are cleared first; otherwise a shot whose exclusion was
    // removed would stay out.
    RestoreExcludedShots(session);
    ShotStore& store = session.Store;
    store.Prepare();
    session.Last.ComputedOrder = store.ListOrder();
    // With no exclusions, the computed order is just the store's list order.
    if (session.Exclusions.empty()) return;
    const auto wanted = ByFileAndLine(session);
    // The order is rebuilt below, keeping only points that still have a shot or a control.
    session.Last.ComputedOrder.clear();
    for (const int32_t i : store.ListOrder()) {
        int32_t kept = 0;
        for (const int32_t k : store.ShotsOf(i)) {
            StoredShot& shot = store.Shot(k);
            const auto hit = wanted.find({shot.Source.File, shot.Source.Line});
            if (hit == wanted.end()) {
                ++kept;
                continue;
            }
            // The reason is taken from the exclusion found, so ExcludedShots can report why each
            // shot was left out.
            shot.Excluded = 1;
            session.Last.ExcludedShots.push_back({k, hit->second->Reason});
        }
        // Nothing is left to list: the point stays out until its shots come back.
        if (kept > 0 || store[i].HasControl()) session.Last.ComputedOrder.push_back(i);
    }
}

void RestoreExcludedShots(Session& session) {
    for (const ExcludedShot& e : session.Last.ExcludedShots)
        session.Store.Shot(e.Shot).Excluded = 0;
    session.Last.ExcludedShots.clear();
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
    // Excluding an already excluded shot only replaces its reason; removing one that is not listed
    // does nothing.
    if (excluded && found == list.end())
        list.push_back({file, line, reason});
    else if (excluded)
        found->Reason = reason;
    else if (found != list.end())
        list.erase(found);
}

}  // namespace tandrel
