// Shots the user leaves out of the computation. They are marked left out for a computation, so
// that the analysis, the listing, the summary and the exports pass them by, and taken in again
// before anything else changes the store.
#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

struct LoadedFileList;
struct Session;

// Marks every shot named by Session::Exclusions left out and lists it in
// Session::Last.ExcludedShots, in list order, and settles the order of the computation: a point
// left with no shot and no control is not listed meanwhile.
void ApplyExclusions(Session& session);

// Takes every shot left out in again; the store is then as loaded.
void RestoreExcludedShots(Session& session);

// The exclusion of the shot read from `file` at `line`, or null.
const struct ShotExclusion* FindExclusion(const Session& session, const std::string& file,
                                          int32_t line);

// Leaves the shot out (with `reason`) or takes it in again. A report computed before no longer
// stands (ReportStands).
void SetExclusion(Session& session, const std::string& file, int32_t line, bool excluded,
                  const std::string& reason = {});

// The path a shot's file was loaded from.
const std::string& SourcePath(const LoadedFileList& files, int32_t fileIndex);
const std::string& SourcePath(const Session& session, int32_t fileIndex);

}  // namespace tandrel
