#include "loading/file_loading.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>

#include "core/file_io.h"
#include "core/line_cursor.h"
#include "core/output_clash.h"
#include "core/prompts.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "formats/delimited_layout.h"
#include "formats/format_table.h"
#include "loading/format_detection.h"
#include "loading/load_answers.h"
#include "loading/load_sinks.h"
#include "loading/prefixes.h"
#include "loading/split_reading.h"
#include "model/session.h"
#include "model/shot_exclusions.h"

namespace tandrel {

namespace {

// The name a file is listed by when it is loaded already: listed by the same name, or the same
// file under another spelling ("day1.csv", "./day1.csv", a link), by the test that keeps an output
// off an input. Loaded twice, every shot would count twice.
std::optional<std::string> AlreadyLoaded(const Session& session, const std::string& path,
                                         const std::string& listedAs) {
    const LoadedFileList& files = session.Files;
    const bool prefixed = session.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    for (size_t i = 0; i < files.Entries.size(); ++i) {
        const std::string& entry = files.Entries[i];
        const std::string_view listed =
            prefixed ? std::string_view(entry).substr(std::min<size_t>(2, entry.size()))
                     : std::string_view(entry);
        const std::string& readFrom =
            i < files.Summaries.size() && !files.Summaries[i].Location.empty()
                ? files.Summaries[i].Location
            : i < files.Paths.size() ? files.Paths[i]
                                     : entry;
        if (listed == listedAs || SameFile(readFrom, path)) return std::string(listed);
    }
    return std::nullopt;
}

// Not told for a file named at start-up. `after`: lines that follow the path.
void ReportFileError(const LoadRequest& request, Prompts& prompts, const char* text,
                     const std::string& path, const std::string& after = {}) {
    if (request.commandLine) return;
    prompts.ShowMessage(kErrorTitle, std::string(text) + "\r\n" + QuotedText(path) + after,
                        MessageIcon::Critical);
}

// The units question between the passes. False when the user cancels the file.
bool SettleUnits(Session& session, Prompts& prompts, const LoadRequest& request, bool declaresFeet,
                 LoadResult& result, ShotFiling& filing) {
    const std::string& path = request.path;
    if (request.firstCommandLineFile && !declaresFeet) {
        // The first file named at start-up tells the units of the job: no question. (Switching
        // to metric cannot suit a file that says it is in feet: that one is asked about.)
        SelectUnits(session, false);
        result.switchedToMetric = true;
        return true;
    }
    const ConversionPolicy policy = session.Options.ConversionPolicy;
    if (policy == ConversionPolicy::Never) return true;

    const bool english = session.Options.EnglishUnits;
    filing.ConversionFactor = english ? kMetresToFeet : kFeetToMetres;
    if (policy == ConversionPolicy::Always) return true;

    const std::string from = english ? "meters" : "feet";
    const std::string to = english ? "feet" : "meters";
    const std::string unitsName = english ? "English" : "Metric";
    const std::string text =
        "The units in " + QuotedText(path) + "\r\nmay not match the specified " + unitsName +
        " units.\r\n\r\nConvert this file's coordinates from " + from + " to " + to +
        "?\r\n(Yes = convert. No = read as is. Cancel = skip file.)";
    switch (prompts.Ask(Question::UnitsMismatch, text)) {
        case Answer::Yes:
            return true;
        case Answer::No:
            filing.ConversionFactor = 1.0;
            return true;
        case Answer::Cancel:
            break;
    }
    return false;
}

// Room for about a record a line: the line ends of the text's first 64 KB, in proportion to its
// size, and a quarter more, but never more than a record every eight bytes (a file that opens
// with blank lines would otherwise ask for many times its size). A store that still runs out of
// room (a file whose later lines are shorter, or of bare carriage returns) grows as it files.
int64_t LinesAbout(std::string_view text) {
    const std::string_view sample = text.substr(0, size_t{64} << 10);
    const auto ends = static_cast<double>(std::count(sample.begin(), sample.end(), '\n'));
    const double perByte = sample.empty() ? 0 : std::min(ends / sample.size(), 1.0 / 8);
    return static_cast<int64_t>(perByte * static_cast<double>(text.size()) * 1.25) + 1024;
}

// The text of the lines the summary names, from the bytes the load read.
void QuoteFirstLines(std::string_view text, LoadSummary& summary) {
    const std::pair<int64_t, std::string*> wanted[] = {
        {summary.HeaderRow, &summary.HeaderRowText},
        {summary.FirstSkippedLine, &summary.FirstSkippedText},
        {summary.FirstUnusableLine, &summary.FirstUnusableText},
        {summary.FirstTextAfterNumberLine, &summary.FirstTextAfterNumberText},
    };
    int64_t last = 0;
    for (const auto& [line, into] : wanted) last = std::max(last, line);
    LineCursor lines(text);
    std::string_view line;
    while (last > 0 && lines.Next(line) && lines.LineNumber() <= last)
        for (const auto& [number, into] : wanted)
            if (number == lines.LineNumber()) into->assign(line);
}

// How the file was read, as the load summary opens: "plain comma-delimited (P,E,N,Z,D)",
// "layout PNEZD, comma, decimal point", "header row (PNEZ), tab, decimal point".
std::string ReadAsText(const FormatDescription& reader, const ResolvedLayout* layout,
                       const PointFileLayout& chosen, char geopakDelimiter) {
    if (!layout) {
        std::string text = reader.name;
        if (reader.columnOrder) {
            std::string order = reader.columnOrder;
            for (char& c : order)
                if (c == ';') c = geopakDelimiter;
            text += " (" + order + ")";
        }
        return text;
    }
    const char* mark = layout->marks == MarksAccepted::Point   ? "decimal point"
                       : layout->marks == MarksAccepted::Comma ? "decimal comma"
                                                               : "decimal point or comma";
    // Columns a header row named are told by their names: "P=STATION, N=Northing, E=Easting".
    const std::string& named = layout->named.read.empty() ? layout->columns : layout->named.read;
    const std::string columns = !chosen.Active() ? "header row (" + named + ")"
                                : chosen.AutoColumns()
                                    ? "layout auto (" + named + ", from the header row)"
                                    : "layout " + layout->columns;
    return columns + ", " + DelimiterWord(layout->delimiter) + ", " + mark;
}

// What a header row said beyond the columns read: the columns left, the choices, the units.
void TellHeaderRow(const ResolvedLayout& layout, LoadSummary& summary) {
    const HeaderColumns& named = layout.named;
    summary.ColumnsNotRead = named.notRead;
    summary.ColumnChoices = named.choices;
    const bool geographic = GeographicColumns(layout.columns);
    std::string units;
    if (named.gridUnit != LengthUnit::Unsaid)
        units = std::string("coordinates in ") + LengthUnitName(named.gridUnit);
    if (named.heightUnit != LengthUnit::Unsaid &&
        (named.heightUnit != named.gridUnit || geographic)) {
        units += (units.empty() ? "heights in " : ", heights in ");
        units += LengthUnitName(named.heightUnit);
    }
    summary.NamedUnits = units;
    const LengthUnit kept =
        named.gridUnit == LengthUnit::InternationalFeet ? LengthUnit::UsSurveyFeet : named.gridUnit;
    if (!geographic && kept != LengthUnit::Unsaid && named.heightUnit != LengthUnit::Unsaid &&
        named.heightUnit != kept)
        summary.NamedHeightsFromTo =
            std::string(LengthUnitName(named.heightUnit)) + " to " + LengthUnitName(kept);
}

// The question for a file whose coordinates look like longitude and latitude. Yes stands only
// when a grid is named (chosen now if none was); otherwise the file is skipped.
Answer AskGeographic(Session& session, Prompts& prompts, const std::string& path) {
    const std::string text =
        QuotedText(path) +
        "\r\nholds coordinates that look like longitude and latitude, not grid coordinates "
        "(northing, easting): differences of degrees are not lengths.";
    const Answer answer = prompts.Ask(Question::GeographicCoordinates, text);
    if (answer != Answer::Yes || !session.Options.Crs.empty()) return answer;
    const std::optional<std::string> grid = prompts.ChooseGrid(path);
    if (!grid) return Answer::Cancel;
    std::string problem;
    if (!ChooseGridWhileLoading(session, *grid, problem)) {
        prompts.ShowMessage(kErrorTitle,
                            "Unable To Use The Grid For\r\n" + QuotedText(path) + "\r\n" + problem,
                            MessageIcon::Critical);
        return Answer::Cancel;
    }
    return Answer::Yes;
}

// The pairs a reading collected, converted to the session's grid; told when PROJ cannot.
std::optional<GridConversion> ConvertPairs(const Session& session, Prompts& prompts,
                                           const std::string& path, CoordinateCollector& pairs,
                                           bool latitudeFirst, LengthUnit heights) {
    if (latitudeFirst) std::swap(pairs.x, pairs.y);
    std::string problem;
    auto conversion =
        ConvertToGrid(session, std::move(pairs.x), std::move(pairs.y), heights, problem);
    if (conversion)
        conversion->latitudeFirst = latitudeFirst;
    else
        prompts.ShowMessage(
            kErrorTitle,
            "Unable To Convert Longitude And Latitude In\r\n" + QuotedText(path) + "\r\n" + problem,
            MessageIcon::Critical);
    return conversion;
}

void ListLoadedFile(Session& session, const std::string& path, const ShotFiling& filing,
                    LoadResult& result) {
    LoadedFileList& files = session.Files;
    const bool stood = ReportStands(session);
    ++files.FileCount;
    ++session.LoadSerial;
    if (files.FileCount == 1 || stood) result.enterLoadedState = true;
    const std::string prefix = ListPrefix(session, filing);
    files.Entries.push_back(prefix + path);
    files.Paths.push_back(path);
    files.Summaries.push_back(result.summary);
    if (files.FileListText.size() > 7) files.FileListText += "+";
    files.FileListText += prefix + std::filesystem::path(path).filename().string();
}

}  // namespace

std::string ListPrefix(const Session& session, const ShotFiling& filing) {
    if (filing.ControlFile) return "C-";
    if (filing.ControlMarkerFound) return "B-";
    if (session.Options.AnalysisMode == AnalysisMode::FieldVsControl) return "F-";
    return "";
}

std::string LoadSummaryText(const LoadSummary& summary) {
    auto count = [](int64_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    auto first = [](int64_t line) {
        return line > 0 ? " (first: line " + std::to_string(line) + ")" : std::string();
    };
    std::string text =
        count(summary.RecordsRead, "record", "records") + " read, " +
        count(summary.ShotsStored, "shot", "shots") + " stored, " +
        (summary.HeaderRow > 0 ? "header row on line " + std::to_string(summary.HeaderRow) + ", "
                               : std::string()) +
        count(summary.SkippedLines, "line", "lines") + " skipped as titles or comments" +
        first(summary.FirstSkippedLine) + ", " +
        count(summary.UnusableRecords, "record", "records") + " without usable coordinates" +
        (summary.FirstUnusableCause.empty()
             ? first(summary.FirstUnusableLine)
             : " (first: line " + std::to_string(summary.FirstUnusableLine) + ", " +
                   summary.FirstUnusableCause + ")");
    if (summary.TextAfterNumberRecords > 0)
        text += ", " + count(summary.TextAfterNumberRecords, "record", "records") +
                " with text after a number" + first(summary.FirstTextAfterNumberLine);
    if (!summary.ColumnsNotRead.empty()) text += ", columns not read: " + summary.ColumnsNotRead;
    if (!summary.ColumnChoices.empty()) text += ", " + summary.ColumnChoices;
    if (!summary.NamedUnits.empty())
        text += ", " + summary.NamedUnits + " (named in the header row)";
    for (const std::string& conversion : ConversionsOf(summary)) text += ", " + conversion;
    if (summary.OutsideAreaRecords > 0) text += ", " + OutsideAreaText(summary);
    return text;
}

std::string OutsideAreaText(const LoadSummary& summary) {
    if (summary.OutsideAreaRecords == 0) return {};
    return std::to_string(summary.OutsideAreaRecords) +
           (summary.OutsideAreaRecords == 1 ? " point lies" : " points lie") +
           " outside the area of use of " + summary.OutsideAreaOf + " (first: line " +
           std::to_string(summary.FirstOutsideAreaLine) + ")";
}

std::vector<std::string> ConversionsOf(const LoadSummary& summary) {
    std::vector<std::string> conversions;
    if (summary.InternationalFeet)
        conversions.push_back("converted from international feet to US survey feet");
    if (!summary.NamedHeightsFromTo.empty())
        conversions.push_back("heights converted from " + summary.NamedHeightsFromTo);
    if (!summary.UnitsFromTo.empty())
        conversions.push_back("converted from " + summary.UnitsFromTo);
    if (!summary.ConvertedFromTo.empty()) {
        conversions.push_back("converted from " + summary.ConvertedFromTo);
        if (!summary.HeightsFromTo.empty()) conversions.push_back(summary.HeightsFromTo);
    }
    return conversions;
}

bool SummaryNeedsWarning(const LoadSummary& summary) {
    return summary.SkippedLines > 0 || summary.UnusableRecords > 0 ||
           summary.TextAfterNumberRecords > 0 || summary.LooksGeographic ||
           summary.InternationalFeet || !summary.ColumnChoices.empty() ||
           summary.HugeElevationLine > 0 || summary.OutsideAreaRecords > 0;
}

std::string HugeElevationText(const LoadSummary& summary) {
    if (summary.HugeElevationLine == 0) return {};
    return "elevations such as " + GeneralNumber(summary.HugeElevation) + " (line " +
           std::to_string(summary.HugeElevationLine) +
           ") look like coordinates: check the column order";
}

std::string LoadWarningText(const std::string& path, const LoadSummary& summary) {
    std::string text = QuotedText(path) + ":\r\n" + LoadSummaryText(summary) + ".";
    if (summary.HugeElevationLine > 0) text += "\r\n\r\nThe " + HugeElevationText(summary) + ".";
    if (summary.LooksGeographic) text += "\r\n\r\n" + std::string(kGeographicAdvice);
    if (summary.OutsideAreaRecords > 0)
        text +=
            "\r\n\r\nA point outside the grid's area of use may be converted to a place far "
            "from where it belongs: check the grid chosen and the longitude and latitude.";
    if (summary.InternationalFeet)
        text +=
            "\r\n\r\nThe file's values are in international feet; they were converted to US "
            "survey feet, the feet Tandrel works in.";
    return text;
}

std::string CountLabelText(const Session& session) {
    const int32_t points = session.Store.PointCount();
    const std::string tail = " in Memory, Containing " + std::to_string(points) +
                             " Unique Valid Point" + (points == 1 ? "" : "s");
    const int32_t files = session.Files.FileCount;
    return (files == 1 ? std::string("One File") : std::to_string(files) + " Files") + tail;
}

std::string AutoReportFileNameFor(const std::string& firstFilePath, const Session& session) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "Tandrel%02d%02d%02d.txt", session.Date.Month % 100,
                  session.Date.Day % 100, session.Date.Year % 100);
    return (std::filesystem::path(firstFilePath).parent_path() / stamp).string();
}

namespace {

LoadResult LoadWithinMemory(Session& session, AnsweringPrompts& prompts,
                            const LoadRequest& request);

}  // namespace

LoadResult LoadCoordinateFile(Session& session, Prompts& prompts, const LoadRequest& request) {
    const std::string& path = request.path;
    try {
        AnsweringPrompts answering(prompts, request.answers);
        return LoadWithinMemory(session, answering, request);
    } catch (const std::bad_alloc&) {
        ClearAll(session);
        prompts.ShowMessage(kErrorTitle,
                            "Not Enough Memory To Load:\r\n" + QuotedText(path) +
                                "\r\nEvery file has been taken out of memory.",
                            MessageIcon::Critical);
        LoadResult result;
        result.status = LoadStatus::OutOfMemory;
        result.controlAfter = request.control;
        return result;
    }
}

namespace {

LoadResult LoadWithinMemory(Session& session, AnsweringPrompts& prompts,
                            const LoadRequest& request) {
    LoadResult result;
    result.controlAfter = request.control;
    LoadingContext& loading = session.Loading;
    const std::string& path = request.path;
    const std::string& listed = request.listedAs.empty() ? path : request.listedAs;

    if (std::optional<std::string> as = AlreadyLoaded(session, path, listed)) {
        result.status = LoadStatus::AlreadyLoaded;
        result.alreadyLoadedAs = std::move(*as);
        return result;
    }

    // The file is read once; every reading works on the same bytes, so a file that changes or
    // disappears between them cannot load half.
    FileBytes text;
    std::string reason;
    std::optional<DetectedFormat> detected;
    ReadFailure failure = ReadFailure::None;
    // The layout the user chose; a file that opens with a header row naming its columns is read
    // as one of columns named by a header row.
    PointFileLayout chosen = session.Options.Layout;
    if (ReadTextFile(path, text, reason, &failure)) {
        // A layout replaces detection but for the formats that say what they are; a binary file is
        // never read as points either way.
        detected = chosen.Active() ? FormatUnderLayout(text) : DetectFormatOfText(prompts, text);
    } else if (failure == ReadFailure::TooLarge) {
        // Not a file that cannot be opened: told even at start-up, with the reason.
        prompts.ShowMessage(kErrorTitle,
                            "File Too Large To Load:\r\n" + QuotedText(path) + "\r\n" + reason,
                            MessageIcon::Critical);
        result.status = LoadStatus::CannotOpen;
        return result;
    }
    if (!detected) {
        ReportFileError(request, prompts, "Unable To Open Specified File:", path);
        result.status = LoadStatus::CannotOpen;
        return result;
    }
    const FormatDescription* reader = detected->format;
    if (!reader) {
        // Text in some other column order: the way out is to say which column is which.
        ReportFileError(
            request, prompts, "Unrecognized File Format in", path,
            LooksBinary(text) ? std::string() : "\r\n" + std::string(kChooseLayoutHint));
        result.status = LoadStatus::Unrecognized;
        return result;
    }

    // A layout is the user's word for the file: no detection, but its own check for a header row.
    std::string_view body = text;
    std::optional<ResolvedLayout> layout;  // for the reader, through the loading context
    if (reader->readsLayout) {
        std::string problem;
        layout = ResolveLayout(chosen.Active() ? chosen : PointFileLayout{"AUTO"}, body, problem);
        if (!layout) {
            prompts.ShowMessage(kErrorTitle,
                                problem + "\r\nin " + QuotedText(path) + "\r\n" + kChooseLayoutHint,
                                MessageIcon::Critical);
            result.status = LoadStatus::HeaderMissing;
            return result;
        }
        loading.Layout = *layout;
    }

    if (session.Store.Empty()) {
        session.Files.FirstFilePath = listed;
        session.AutoReportFileName = AutoReportFileNameFor(listed, session);
        session.Store.Recreate();
        session.Files.FirstFileFormat = reader->key;
    }
    ShotFiling filing;
    filing.Origin = {reader->key, reader->keepLeadingZeros};
    filing.ControlFile = request.control;

    ReadSettings settings = detected->settings;
    if (layout) settings.layout = &loading.Layout;
    // A file that cannot be read at all is told as soon as a pass finds it so.
    const auto unreadable = [&](ReadOutcome outcome, const std::string& refusal) {
        if (outcome == ReadOutcome::HeaderMissing) {
            prompts.ShowMessage(kErrorTitle,
                                std::string(reader->noHeaderMessage) + "\r\n" + QuotedText(path),
                                MessageIcon::Critical);
            result.status = LoadStatus::HeaderMissing;
            return true;
        }
        if (outcome == ReadOutcome::Refused) {
            prompts.ShowMessage(kErrorTitle, refusal + " in\r\n" + QuotedText(path),
                                MessageIcon::Critical);
            result.status = LoadStatus::Unrecognized;
            return true;
        }
        return false;
    };
    // Degrees are not lengths: columns named longitude and latitude with no grid to take them
    // to are asked about before anything is read.
    std::optional<Answer> geographic;
    const bool namedGeographic = layout && GeographicColumns(loading.Layout.columns);
    if (namedGeographic && session.Options.Crs.empty()) {
        geographic = AskGeographic(session, prompts, path);
        if (*geographic == Answer::Cancel) {
            result.status = LoadStatus::Geographic;
            return result;
        }
    }
    const LengthUnit namedHeights = layout ? loading.Layout.named.heightUnit : LengthUnit::Unsaid;
    // Longitude and latitude with a grid named: converted first, all at once, heights with them
    // into the grid's unit, so no units question.
    std::optional<GridConversion> conversion;
    if (namedGeographic && !session.Options.Crs.empty()) {
        CoordinateCollector pairs;
        const ReadOutcome collected =
            ReadIntoSink(*reader, body, settings, pairs, nullptr, 0.0, 0.0, SIZE_MAX);
        if (unreadable(collected, pairs.refusal)) return result;
        conversion = ConvertPairs(session, prompts, path, pairs, false, namedHeights);
        if (!conversion) {
            result.status = LoadStatus::NotConverted;
            return result;
        }
    }

    // One reading files the shots as if no question will be asked and finds what the questions
    // need to know; an answer that changes the filing takes the shots back and files them again.
    // Room for about a shot a line at once, so the table is not copied as it grows; a record's
    // description is part of its text.
    ShotStore& shots = session.Store;
    shots.KeepForTakingBack();
    shots.ReserveShots(LinesAbout(body), body.size());
    const GridConversion* converted = conversion ? &*conversion : nullptr;
    // The user's own letters for northing and easting say the values are grid coordinates.
    const bool chosenGrid = chosen.Active() && !chosen.AutoColumns() &&
                            chosen.Columns.find_first_of("NE") != std::string::npos;
    auto store = std::make_unique<StoringSink>(session, filing, converted);
    ScanningSink scan(session);
    double filingFrom = 0.0;
    if (reader->scansApart) {
        filingFrom = 0.5;
        const ReadOutcome scanned =
            ReadIntoSink(*reader, body, settings, scan, &request.progress, 0.0, filingFrom);
        if (unreadable(scanned, scan.Refusal())) {
            shots.TakeBack();
            return result;
        }
    }
    ScanningAndStoringSink both(scan, *store, !reader->scansApart);
    const ReadOutcome read =
        ReadIntoSink(*reader, body, settings, both, &request.progress, filingFrom, 1.0);
    store->Finish();
    if (unreadable(read, scan.Refusal())) {
        shots.TakeBack();
        return result;
    }
    // Values that look like longitude and latitude in columns nobody named so are asked about
    // before any other question: converted, read as grid coordinates all the same, or skipped.
    bool convertedNow = false;
    if (const LoadSummary firstReading = store->Summary();
        !converted && !geographic && !chosenGrid && firstReading.LooksGeographic) {
        geographic = AskGeographic(session, prompts, path);
        if (*geographic == Answer::Cancel) {
            shots.TakeBack();
            result.status = LoadStatus::Geographic;
            return result;
        }
        if (*geographic == Answer::Yes) {
            CoordinateCollector pairs;
            ReadIntoSink(*reader, body, settings, pairs, nullptr, 0.0, 0.0, SIZE_MAX);
            conversion = ConvertPairs(session, prompts, path, pairs, firstReading.LatitudeFirst,
                                      namedHeights);
            if (!conversion) {
                shots.TakeBack();
                result.status = LoadStatus::NotConverted;
                return result;
            }
            converted = &*conversion;
            convertedNow = true;
        }
    }
    // A file that names its unit is asked about when the unit is not the session's; otherwise
    // its elevations tell.
    const std::optional<DeclaredUnit>& declared = scan.Declared();
    const bool unitsDiffer =
        declared ? (*declared == DeclaredUnit::Metres) == session.Options.EnglishUnits
                 : scan.UnitsSuspectFound();
    const bool declaresFeet = declared && *declared != DeclaredUnit::Metres;
    if (!conversion && unitsDiffer &&
        !SettleUnits(session, prompts, request, declaresFeet, result, filing)) {
        shots.TakeBack();
        result.status = LoadStatus::Cancelled;
        return result;
    }
    const std::vector<std::string> discardedWhileFiled = loading.DiscardPrefixes;
    if (scan.Prefixes().callForDialog) {
        if (const auto typed = prompts.ChoosePrefixes(path, scan.Prefixes().prefixes))
            loading.DiscardPrefixes = ParseDiscardPrefixes(*typed);
    }
    if (convertedNow || filing.ConversionFactor != 1.0 ||
        loading.DiscardPrefixes != discardedWhileFiled) {
        // Read again from the start, and told so.
        shots.TakeBack();
        filing.ControlMarkerFound = false;
        store = std::make_unique<StoringSink>(session, filing, converted);
        ReadIntoSink(*reader, body, settings, *store, &request.progress, 0.0, 1.0);
        store->Finish();
    }
    shots.Keep();
    // Until the next computation the store is as loaded: the shots left out are taken in again
    // (a report that still stands after this load leaves them out again below).
    RestoreExcludedShots(session);
    const bool stored = store->Stored();
    result.summary = store->Summary();
    QuoteFirstLines(body, result.summary);
    result.summary.Answers = prompts.Answers();
    result.summary.Location = path;
    result.summary.ReadAs =
        ReadAsText(*reader, layout ? &loading.Layout : nullptr, chosen, settings.geopakDelimiter);
    if (layout) TellHeaderRow(loading.Layout, result.summary);
    // Read as grid coordinates on the user's word: nothing more to warn of.
    if (geographic == Answer::No) result.summary.LooksGeographic = false;
    if (filing.ConversionFactor != 1.0)
        result.summary.UnitsFromTo =
            filing.ConversionFactor > 1.0 ? "meters to feet" : "feet to meters";
    if (stored)
        ListLoadedFile(session, listed, filing, result);
    else
        prompts.ShowMessage(kWarningTitle,
                            "No valid point (no usable coordinates) in\r\n" + QuotedText(path),
                            MessageIcon::Warning);
    // Nothing new: the report computed before still stands, without its left-out shots.
    if (ReportStands(session)) ApplyExclusions(session);
    result.status = stored ? LoadStatus::Loaded : LoadStatus::NothingStored;
    result.controlAfter = false;
    return result;
}

}  // namespace

std::string AlreadyLoadedText(const std::string& path, const LoadResult& result) {
    if (result.alreadyLoadedAs == path)
        return QuotedText(path) + ": already loaded, so not loaded again";
    return QuotedText(path) + ": the same file as " + QuotedText(result.alreadyLoadedAs) +
           ", already loaded, so not loaded again";
}

}  // namespace tandrel
