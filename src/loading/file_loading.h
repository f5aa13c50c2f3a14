// Loading one coordinate file into the store: the checks, the reading that files the shots and
// finds what the questions need, the questions (and a second reading when an answer changes the
// filing) and the loaded-file bookkeeping.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/loading_context.h"
#include "model/option_table.h"

namespace tandrel {

struct Session;
struct ShotFiling;
class Prompts;

enum class LoadStatus {
    Loaded,         // at least one shot stored; the file is listed
    AlreadyLoaded,  // the path is listed already: nothing happened
    Unrecognized,   // no data line, or no known layout
    CannotOpen,     // the file could not be opened or read
    HeaderMissing,  // print points without a column heading, SDMS without an "AC:" record, a
                    // layout of automatic columns without a header row naming them
    Cancelled,      // the units question was answered Cancel: the file is skipped
    NotConverted,   // longitude and latitude PROJ could not take to the grid named
    NothingStored,  // no record gave a usable shot: not counted, not listed
    Geographic,     // longitude and latitude with no grid to take them to: the file is skipped
    OutOfMemory,    // memory ran out part-way: every file was taken out of memory, none half kept
};

// The second line of "Unrecognized File Format in" for a text file: how to read it anyway.
inline const std::string kChooseLayoutHint =
    WithFlags("Choose its columns with File > Point File Layout (or {Columns}).");

// What a file read in the user's own columns of northing and easting is told when its values look
// like longitude and latitude.
inline const std::string kGeographicAdvice =
    "The coordinates look like longitude and latitude, not grid coordinates (northing, "
    "easting). To convert them, choose the letters O and A for their columns with File > Point "
    "File Layout and load the file again: you are then asked for the grid.";

struct LoadResult {
    LoadStatus status = LoadStatus::Unrecognized;
    // The window must enter its Loaded state (first file, or first file after a report).
    bool enterLoadedState = false;
    // The first command-line file switched the session to metric units.
    bool switchedToMetric = false;
    // What the filing did with the file's lines (Loaded and NothingStored).
    LoadSummary summary;
    // Whether the files that follow are still control files: a load that gets past the checks
    // ends the control mode; one that returns early (already loaded, cancelled, unreadable)
    // leaves it as requested.
    bool controlAfter = false;
    // AlreadyLoaded: the name the same file is listed by.
    std::string alreadyLoadedAs;
};

// One file to load, and how it comes to be loaded.
struct LoadRequest {
    std::string path;
    // Named on the command line at start-up: a file that cannot be read is not told.
    bool commandLine = false;
    // The first such file: an elevation that does not fit the units switches the session to metric
    // units, without a question.
    bool firstCommandLineFile = false;
    // The name the file is listed under (file list, report, exclusions) when it is not `path`: a
    // job lists its files as the run that saved it named them, wherever they lie now.
    std::string listedAs = {};
    // Answers given before (a job's): these questions are not asked again.
    const LoadAnswers* answers = nullptr;
    // Told now and then, during a long load, how much of it is done (0 to 1), so that a window can
    // show progress and stay responsive. May be empty.
    std::function<void(double done)> progress = nullptr;
    // A control file: every shot it holds is a control shot.
    bool control = false;
};

// Loads the requested file. A file too large to read is told and not loaded; running out of memory
// while storing it empties the store (Clear All), so no file stays half loaded.
LoadResult LoadCoordinateFile(Session& session, Prompts& prompts, const LoadRequest& request);

// One line telling what a load read, stored and skipped: "12 records read, 11 shots stored, 2
// lines skipped as titles or comments (first: line 1), 1 record without usable coordinates
// (first: line 9)".
std::string LoadSummaryText(const LoadSummary& summary);

// "day1.csv: the same file as /crew/day1.csv, already loaded, so not loaded again": a file given
// again, under its name or another spelling, is told rather than skipped without a word.
std::string AlreadyLoadedText(const std::string& path, const LoadResult& result);

// The conversions a load made, each as the summary tells it ("converted from meters to feet",
// "converted from EPSG:4326 to EPSG:2227", "heights from metres to US survey feet").
std::vector<std::string> ConversionsOf(const LoadSummary& summary);

// "elevations such as 7327717.501 (line 4) look like coordinates: check the column order", or
// nothing when no elevation is that large.
std::string HugeElevationText(const LoadSummary& summary);

// "2 points lie outside the area of use of EPSG:2227 (...) (first: line 4)": longitude and
// latitude converted to a grid not meant for them, which may lie far from where they belong.
// Empty when every point lies inside.
std::string OutsideAreaText(const LoadSummary& summary);

// Whether the summary has anything the user must be warned about: lines or records left out.
bool SummaryNeedsWarning(const LoadSummary& summary);

// The warning after a load, for the path: what was skipped, and the longitude/latitude advice.
std::string LoadWarningText(const std::string& path, const LoadSummary& summary);

// "One File in Memory, Containing 1 Unique Valid Point" and its plurals.
std::string CountLabelText(const Session& session);

// The prefix the loaded-file list shows before a path: "C-", "B-" (an "@" made a shot of the file
// a control shot), "F-" or none.
std::string ListPrefix(const Session& session, const ShotFiling& filing);

// The default report file: the first file's folder, "Tandrel", mmddyy of the session date, ".txt".
std::string AutoReportFileNameFor(const std::string& firstFilePath, const Session& session);

}  // namespace tandrel
