// Loading one coordinate file into the store: the checks, the scanning pass, the questions, the
// storing pass and the loaded-file bookkeeping.
#pragma once

#include <string>

namespace tandrel {

struct Session;
class Prompts;

enum class LoadStatus {
    Loaded,         // at least one shot stored; the file is listed
    AlreadyLoaded,  // the path is listed already: nothing happened
    Unrecognized,   // no data line, or no known layout
    CannotOpen,     // the file could not be opened or read
    HeaderMissing,  // print points without a column heading, SDMS without an "AC:" record
    Cancelled,      // the units question was answered Cancel: the file is skipped
    NothingStored,  // no record gave a usable shot: not counted, not listed
};

struct LoadResult {
    LoadStatus status = LoadStatus::Unrecognized;
    // The window must enter its Loaded state (first file, or first file after a report).
    bool enterLoadedState = false;
    // The first command-line file switched the session to metric units.
    bool switchedToMetric = false;
};

// Loads Session::FileToLoad. With Session::Loading.ControlFileMode every shot is a control shot;
// the mode is cleared again at the end of every load that gets past the checks.
LoadResult LoadCoordinateFile(Session& session, Prompts& prompts);

// "One File in Memory, Containing 1 Unique Valid Point" and its plurals.
std::string CountLabelText(const Session& session);

// The prefix the loaded-file list shows before a path: "C-", "B-", "F-" or none.
std::string ListPrefix(const Session& session);

// The default report file: the first file's folder, "Tandrel", mmddyy of the session date, ".txt".
std::string AutoReportFileNameFor(const std::string& firstFilePath, const Session& session);

}  // namespace tandrel
