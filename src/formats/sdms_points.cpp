/*
 * Reads and writes SDMS point files, whose records are runs of tagged lines, each record opened by
 * an "AC" line. Reading first takes the lines before the first "AC:" line as the title. It then
 * either scans only the elevation lines, or gathers each record's lines into one text joined by
 * grave accents, applying each tagged line to the record's values before handing the record to the
 * sink. Writing splits that stored text back into lines: records first read from SDMS are
 * rewritten with their mean coordinate lines, other points get a new record, and every line ends
 * in CRLF.
 */
#include "formats/sdms_points.h"

#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "formats/export_text.h"
#include "formats/line_records.h"
#include "formats/read_sink.h"

namespace tandrel {

bool IdentifySdmsPoints(const FirstText& first, ReadSettings&) {
    // Only the third character is tested, so "AC:SS" or "PN:1001" qualifies, and a line shorter
    // than three characters never does.
    return first.line.size() >= 3 && first.line[2] == ':';
}

namespace {

// Joins a record's lines into the one text kept for it, and marks where RecordLines splits that
// text again.
constexpr char kSeparator = '`';

// One record's values as its lines give them.
struct SdmsRecord {
    std::string number, feature, description, text;
    double x = 0, y = 0, z = 0;
    bool textAfterNumber = false, notANumber = false;
};

// Scanning looks only at point numbers and elevations, on the lines as they stand.
void ScanSdms(LineCursor& lines, ReadSink& sink) {
    RecordFields record;
    std::string_view line;
    while (lines.Next(line)) {
        if (StartsWith(line, "PN:")) {
            record.PointNumber = TrimView(line.substr(3));
        } else if (StartsWith(line, "ZC:") || StartsWith(line, "ZZ:")) {
            record.Z = ParseNumber(line.substr(3));
            record.Line = lines.LineNumber();
            sink.Record(record);
        }
    }
}

void ApplyLine(SdmsRecord& record, std::string_view line) {
    const std::string_view code = line.substr(0, 2);
    // A line of three characters or fewer, such as "PN:", gives an empty value.
    const std::string_view value = line.size() > 3 ? line.substr(3) : std::string_view{};
    // The XX/YY/ZZ mean lines only fill a value the record's XC/YC/ZC lines have not given.
    if (code == "PN") {
        record.number = Trim(value);
    } else if (code == "XC" || (code == "XX" && record.x == 0)) {
        record.x = Coordinate(value, record.textAfterNumber, record.notANumber);
    } else if (code == "YC" || (code == "YY" && record.y == 0)) {
        record.y = Coordinate(value, record.textAfterNumber, record.notANumber);
    } else if (code == "ZC" || (code == "ZZ" && record.z == 0)) {
        record.z = Coordinate(value, record.textAfterNumber, record.notANumber);
    } else if (code == "FE") {
        record.feature = Trim(value);
    } else if (code == "PD") {
        record.description = Trim(value);
    }
}

// Reads up to the first "AC:" line and returns it; the lines before it go into `header`, each
// followed by a grave accent. Nothing when there is no "AC:" line or it is the last line of the
// file.
std::optional<std::string_view> FindSdmsHeader(LineCursor& lines, std::string& header) {
    std::string_view line;
    while (lines.Next(line)) {
        // An "AC:" line with nothing after it has no record lines to read, so it counts as no
        // header at all.
        if (StartsWith(line, "AC:")) return lines.AtEnd() ? std::nullopt : std::optional(line);
        // Example: the lines "Job 12" and "Site" give the header "Job 12`Site`".
        header.append(line);
        header.push_back(kSeparator);
    }
    return std::nullopt;
}

// Scanning gives the sink a record for each elevation line, under the number last named.
void ReadSdmsRecords(LineCursor& lines, std::string_view firstRecordLine, ReadSink& sink) {
    if (!sink.WantsWholeRecords()) {
        ScanSdms(lines, sink);
        return;
    }
    std::string_view recordStart = firstRecordLine;
    // The header search has just read the first record's line.
    int32_t startLine = lines.LineNumber();
    bool haveRecord = true;
    SdmsRecord record;
    // Each pass builds one record, from its AC line to the line before the next line starting with
    // "AC", and hands it to the sink. The last record is still sent when the file ends, and the
    // loop stops once no further AC line was met.
    while (haveRecord) {
        const int32_t recordLine = startLine;
        record = SdmsRecord{};
        record.text = Trim(recordStart);
        record.text.push_back(kSeparator);
        haveRecord = false;
        std::string_view line;
        while (lines.Next(line)) {
            const std::string_view trimmed = TrimView(line);
            // Blank lines neither end the record nor enter its text.
            if (trimmed.empty()) continue;
            // Any line starting with "AC", with or without the colon, opens the next record; it
            // becomes the start of that record's text, and its line number becomes the record's
            // Line.
            if (StartsWith(trimmed, "AC")) {
                recordStart = trimmed;
                startLine = lines.LineNumber();
                haveRecord = true;
                break;
            }
            ApplyLine(record, trimmed);
            record.text.append(trimmed);
            record.text.push_back(kSeparator);
        }
        // The views point into `record`, which lasts until the next pass resets it, so they stay
        // valid through the sink's call.
        RecordFields fields;
        fields.PointNumber = record.number;
        fields.X = record.x;
        fields.Y = record.y;
        fields.Z = record.z;
        fields.FeatureCode = record.feature;
        fields.Description = record.description;
        fields.RecordText = record.text;
        fields.TextAfterNumber = record.textAfterNumber;
        fields.NotANumber = record.notANumber;
        fields.Line = recordLine;
        sink.Record(fields);
    }
}

}  // namespace

ReadOutcome ReadSdmsPoints(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    std::string header;
    const auto first = FindSdmsHeader(lines, header);
    // The lines before the first record are the file's title, whether a record follows or not.
    if (!header.empty()) sink.Title(header, 1);
    if (!first) return ReadOutcome::HeaderMissing;
    ReadSdmsRecords(lines, *first, sink);
    return ReadOutcome::Read;
}

namespace {

// Example: "AC:SS`PN:1`" gives "AC:SS" and "PN:1". The empty piece after the last accent is
// dropped, but an empty piece between two accents is kept.
std::vector<std::string_view> RecordLines(std::string_view record) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t mark; (mark = record.find(kSeparator, start)) != std::string_view::npos;
         start = mark + 1)
        lines.push_back(record.substr(start, mark - start));
    if (start < record.size()) lines.push_back(record.substr(start));
    return lines;
}

bool HasCode(const std::vector<std::string_view>& lines, std::string_view code) {
    for (std::string_view line : lines)
        if (StartsWith(line, code)) return true;
    return false;
}

std::string SdmsElevationText(const ExportContext& out, const PointToWrite& p) {
    // A control point gets its reference elevation only when it has vertical control; otherwise
    // the text is empty, and its elevation lines are left out.
    if (p.HasControl()) return p.HasControlVer ? Trim(out.ValueText(p.Reference.Z)) : std::string();
    return out.ElevationText(p);
}

// A record read from an SDMS file, its coordinate lines carrying the new means.
void RewriteRecord(const ExportContext& out, const PointToWrite& p, std::string& text) {
    const std::string x = out.ValueText(p.Reference.X);
    const std::string y = out.ValueText(p.Reference.Y);
    const std::string z = SdmsElevationText(out, p);
    const auto lines = RecordLines(p.RecordText);
    auto add = [&text](std::string_view line) {
        text.append(line);
        text += "\r\n";
    };
    // A point from a single shot keeps its lines exactly as read.
    if (p.ShotCount == 1) {
        for (std::string_view line : lines) add(line);
        return;
    }
    const bool meanHor = p.HorShotCount > 1;
    for (std::string_view line : lines) {
        // With more than one horizontal shot, the mean goes on the XX lines. An XC line is dropped
        // when the record also has an XX line, and otherwise becomes one.
        if (StartsWith(line, "XC:") || StartsWith(line, "XX:")) {
            if (!meanHor)
                add(line);
            else if (!(StartsWith(line, "XC:") && HasCode(lines, "XX:")))
                add("XX:" + x);
        } else if (StartsWith(line, "YC:") || StartsWith(line, "YY:")) {
            if (!meanHor) {
                add(line);
            } else if (!(StartsWith(line, "YC:") && HasCode(lines, "YY:"))) {
                add("YY:" + y);
                // The limit tag follows the YY mean line only when the point is flagged
                // HorOverLimit.
                if (p.HorOverLimit) add("CM:" + out.results.LimitTag);
            }
        } else if (StartsWith(line, "ZC:") || StartsWith(line, "ZZ:")) {
            // An empty elevation text drops every ZC and ZZ line of a record of several shots.
            if (z.empty()) continue;
            if (p.VerShotCount <= 1)
                add(line);
            else if (!(StartsWith(line, "ZC:") && HasCode(lines, "ZZ:")))
                add("ZZ:" + z);
        } else {
            add(line);
        }
    }
}

void NewRecord(const ExportContext& out, const PointToWrite& p, std::string& text) {
    const std::string x = out.ValueText(p.Reference.X);
    const std::string y = out.ValueText(p.Reference.Y);
    const std::string z = SdmsElevationText(out, p);
    auto add = [&text](const std::string& line) { text += line + "\r\n"; };
    add("AC:SS");
    add("PN:" + p.PointNumber);
    // Horizontal control writes the reference coordinates as XC/YC lines marked as a control
    // point, and no mean lines are written.
    if (p.HasControlHor) {
        add("XC:" + x);
        add("YC:" + y);
        if (!z.empty()) add("ZC:" + z);
        add("CM:CNTRL PT");
    } else {
        if (p.HorShotCount <= 1) {
            add("XC:" + x);
            add("YC:" + y);
            // A point of one horizontal shot is marked with its own CM line; a mean from several
            // shots goes on XX/YY lines instead.
            add("CM:SNGL STB");
        } else {
            add("XX:" + x);
            add("YY:" + y);
            if (p.HorOverLimit) add("CM:" + out.results.LimitTag);
        }
        if (!z.empty()) add((p.VerShotCount > 1 ? "ZZ:" : "ZC:") + z);
    }
    if (!p.FeatureCode.empty()) add("FE:" + p.FeatureCode);
    if (!p.Description.empty()) add("PD:" + p.Description);
}

}  // namespace

std::string WriteSdmsPoints(const ExportContext& out) {
    std::string text;
    // When the first file loaded was SDMS, the store head's record text is written first, split at
    // its accents.
    if (out.firstFileFormat == kSdmsPointsKey)
        for (std::string_view line : RecordLines(out.store.Head().RecordText))
            (text.append(line)) += "\r\n";
    out.ForEachPoint([&](const PointToWrite& p) {
        if (p.SourceFormat == kSdmsPointsKey)
            RewriteRecord(out, p, text);
        else
            NewRecord(out, p, text);
    });
    return text;
}

}  // namespace tandrel
