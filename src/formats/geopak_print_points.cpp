#include "formats/geopak_print_points.h"

#include <array>
#include <optional>

#include "core/numbers.h"
#include "core/text.h"
#include "formats/line_records.h"
#include "formats/read_sink.h"

namespace tandrel {

bool IdentifyGeopakPrintPoints(const FirstText& first, ReadSettings&) {
    return ContainsFolded(first.line, "Copyright");
}

namespace {

constexpr std::string_view kElevenDashes = "-----------";
constexpr std::string_view kElevenBlanks = "           ";

std::string_view Slice(std::string_view line, size_t from, size_t to) {
    if (from >= line.size() || to <= from) return {};
    return line.substr(from, to - from);
}

std::string ValueAfterColon(std::string_view line) {
    const size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string{} : Trim(line.substr(colon + 1));
}

struct PrintPointsLayout {
    bool xFirst = false;             // the heading names X: columns are X then Y, else N then E
    std::array<size_t, 4> bounds{};  // 0-based starts of the four " -" column boundaries
    std::string_view firstDataLine;
};

// Finds the column heading, its underline and the first data line. Nothing when the listing has
// no heading, or no data line before its last line.
std::optional<PrintPointsLayout> FindGeopakPrintPointsHeader(LineCursor& lines) {
    std::string_view line;
    bool found = false;
    while (lines.Next(line)) {
        if (line.find(" Station") != std::string_view::npos &&
            line.find(" Point") != std::string_view::npos) {
            found = true;
            break;
        }
    }
    if (!found) return std::nullopt;

    PrintPointsLayout layout;
    layout.xFirst = line.find('X') != std::string_view::npos;
    std::string_view underline;
    if (!lines.Next(underline)) return std::nullopt;
    // Boundaries the underline does not have are taken as its end.
    size_t from = 0;
    for (size_t& bound : layout.bounds) {
        const size_t at = underline.find(" -", from);
        bound = at == std::string_view::npos ? underline.size() : at;
        from = bound + 2;
    }

    // Skip separator and blank lines after the underline; a data line that is the file's last
    // line does not count.
    bool more = lines.Next(line);
    while (more && (StartsWith(line, kElevenDashes) || TrimView(line).empty()))
        more = lines.Next(line);
    if (!more || lines.AtEnd()) return std::nullopt;
    layout.firstDataLine = line;
    return layout;
}

void ReadPrintedPoints(LineCursor& lines, const PrintPointsLayout& layout, ReadSink& sink) {
    const bool whole = sink.WantsWholeRecords();
    const auto& b = layout.bounds;
    std::string_view data = layout.firstDataLine;
    // The header search has just read the first data line.
    int32_t dataLine = lines.LineNumber();
    bool haveData = true;
    std::string feature;
    std::string description;
    while (haveData) {
        RecordFields record;
        record.Line = dataLine;
        record.PointNumber = TrimView(Slice(data, 0, b[0]));
        record.Z = Coordinate(Slice(data, b[3], data.size()), record);
        const double first = Coordinate(Slice(data, b[0], b[1]), record);
        const double second = Coordinate(Slice(data, b[1], b[2]), record);

        // Follow-up lines belong to this point until the next data line.
        feature.clear();
        description.clear();
        haveData = false;
        std::string_view line;
        while (lines.Next(line)) {
            if (!line.empty() && line[0] == '*') {
                while (lines.Next(line) && !StartsWith(line, kElevenDashes)) {
                }
                continue;
            }
            if (StartsWith(line, kElevenBlanks) || StartsWith(line, kElevenDashes)) {
                if (ContainsFolded(line, "Feature"))
                    feature = ValueAfterColon(line);
                else if (ContainsFolded(line, "Description"))
                    description = ValueAfterColon(line);
                continue;
            }
            data = line;
            dataLine = lines.LineNumber();
            haveData = true;
            break;
        }

        if (whole) {
            record.X = layout.xFirst ? first : second;
            record.Y = layout.xFirst ? second : first;
            record.FeatureCode = feature;
            record.Description = description;
        }
        sink.Record(record);
    }
}

}  // namespace

ReadOutcome ReadGeopakPrintPoints(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    const auto layout = FindGeopakPrintPointsHeader(lines);
    if (!layout) return ReadOutcome::HeaderMissing;
    ReadPrintedPoints(lines, *layout, sink);
    return ReadOutcome::Read;
}

}  // namespace tandrel
