// What AddShot needs to know about the file being read, and the loaded-file bookkeeping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/codes.h"
#include "core/point_file_layout.h"
#include "core/prompts.h"

namespace tandrel {

// The answers the user gave while a file was loaded; a job keeps them so that the file is read
// again exactly so, without asking.
struct LoadAnswers {
    std::optional<Answer> Units;          // "Possible Units Problem"
    std::optional<Answer> SlashComments;  // "/" as the comment delimiter of a Geopak file
    std::optional<Answer> Geographic;     // longitude and latitude: converted, read as grid
    bool PrefixesAsked = false;
    // What was typed before "Discard Selected Prefixes"; none when every prefix was kept.
    std::optional<std::string> DiscardPrefixes;

    bool operator==(const LoadAnswers&) const = default;
};

// What one load did with the file's lines, so that nothing is dropped without a word. Line
// numbers are 1-based; 0 when there was none of that kind.
struct LoadSummary {
    // How the file was read: its format, with the column order a classic reader takes, or the
    // layout with the columns, delimiter and decimal mark it settled on.
    std::string ReadAs;
    int64_t RecordsRead = 0;  // shots stored + records without usable coordinates
    int64_t ShotsStored = 0;
    int64_t HeaderRow = 0;     // the line of the header row that named the columns; 0 none
    int64_t SkippedLines = 0;  // titles and comments
    int64_t UnusableRecords = 0;
    int64_t FirstSkippedLine = 0;
    int64_t FirstUnusableLine = 0;
    // Records with a coordinate read from the number leading its text ("12.5ft", "1_000").
    int64_t TextAfterNumberRecords = 0;
    int64_t FirstTextAfterNumberLine = 0;
    // Every coordinate pair looked like longitude and latitude.
    bool LooksGeographic = false;
    // ... and only as latitude before longitude (|easting| <= 90, |northing| <= 180).
    bool LatitudeFirst = false;
    // The file's values were in international feet, converted to US survey feet.
    bool InternationalFeet = false;
    // Longitude and latitude converted to the grid: "EPSG:4326 to EPSG:2227"; empty when not.
    std::string ConvertedFromTo;
    // Their heights taken to the grid's unit: "metres to US survey feet"; empty when not.
    std::string HeightsFromTo;
    // The units question answered by converting: "meters to feet"; empty when not.
    std::string UnitsFromTo;
    // Heights named in another unit than the grid columns, taken to theirs: "US survey feet to
    // metres"; empty when not.
    std::string NamedHeightsFromTo;
    // What a header row said that is not in ReadAs: the columns it names that were not read
    // ("UTM_Zone, Release"), which of several columns naming one coordinate was read, and the
    // units its names gave ("metres", "heights in US survey feet").
    std::string ColumnsNotRead, ColumnChoices, NamedUnits;
    // Why the first record without usable coordinates has none, where the load knows more than
    // the count ("latitude 95 is beyond 90 degrees"); empty otherwise.
    std::string FirstUnusableCause;
    // Longitude and latitude converted to a grid but lying outside the area the grid is meant
    // for: how many, the first one's line, and the grid with its area ("EPSG:2227 (longitude
    // -124.45 to -119.2, latitude 36.73 to 38.71)").
    int64_t OutsideAreaRecords = 0;
    int64_t FirstOutsideAreaLine = 0;
    std::string OutsideAreaOf;
    // The first elevation of size 40,000 or more, and its line: no relief reaches it, so the
    // columns are likely in another order.
    double HugeElevation = 0;
    int64_t HugeElevationLine = 0;
    // The text of the first line of each kind, as read (empty where there was none), so that what
    // was left out can be shown without opening the file again.
    std::string HeaderRowText, FirstSkippedText, FirstUnusableText, FirstTextAfterNumberText;
    // The questions this load asked and how they were answered.
    LoadAnswers Answers;
    // Where the bytes were read from (the file list names the file as it was asked for).
    std::string Location;

    void Skipped(int64_t line) {
        if (SkippedLines++ == 0) FirstSkippedLine = line;
    }
    void TextAfterNumber(int64_t line) {
        if (TextAfterNumberRecords++ == 0) FirstTextAfterNumberLine = line;
    }
    void Record(bool stored, int64_t line) {
        ++RecordsRead;
        if (stored)
            ++ShotsStored;
        else if (UnusableRecords++ == 0)
            FirstUnusableLine = line;
    }
};

struct LoadingContext {
    std::vector<std::string> DiscardPrefixes;  // upper case, stripped in order, at most one a shot
    // The layout as it applies to the file being read through one; afterwards the one the last
    // such file was found to use, which an export in the layout in use takes where the layout
    // leaves the columns or the delimiter automatic.
    ResolvedLayout Layout;
};

struct LoadedFileList {
    std::vector<std::string> Entries;    // list prefix + full path, in load order
    std::vector<std::string> Paths;      // each path as it was given, in load order
    std::vector<LoadSummary> Summaries;  // what each load read, in load order
    std::string FileListText = "Files:";
    int32_t FileCount = 0;
    std::string FirstFilePath;
    FormatKey FirstFileFormat;
};

}  // namespace tandrel
