// Shots the user leaves out of the computation. They are taken out of their points for a
// computation, so that the listing, the summary and the exports never see them, and put back
// before anything else changes the store.
#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

struct Session;
struct PointRecord;

// Takes every shot named by Session::Exclusions out of its point into Session::ExcludedShots, in
// list order. A point left with no shot and no control leaves the list meanwhile.
void ApplyExclusions(Session& session);

// Puts every shot taken out back where it was; the store is then as loaded.
void RestoreExcludedShots(Session& session);

// The exclusion of the shot read from `file` at `line`, or null.
const struct ShotExclusion* FindExclusion(const Session& session, const std::string& file,
                                          int32_t line);

// Leaves the shot out (with `reason`) or takes it in again. The report must be computed again.
void SetExclusion(Session& session, const std::string& file, int32_t line, bool excluded,
                  const std::string& reason = {});

// The path a shot's file was loaded from.
const std::string& SourcePath(const Session& session, int32_t fileIndex);

}  // namespace tandrel
