/*
 * Recognises, reads and writes Geopak delimited point files: number, X, Y, then an optional Z and
 * feature, with a comment after the delimiter. Identification settles ';' from the first line. '/'
 * is settled only through the row's read option, when the user answers Yes. The reader takes that
 * delimiter from the settings and splits each line with SplitGeopakLine. The writer repeats the
 * first file's header line when that file was in this format.
 */
#include "formats/geopak_delimited.h"

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/line_records.h"
#include "formats/read_sink.h"

namespace tandrel {

bool IdentifyGeopakDelimited(const FirstText& first, ReadSettings& settings) {
    const std::string_view line = first.line;
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    const size_t semicolon = line.find(';');
    // The ';' must come after the first comma, so "A;1,2" is not taken as this format.
    if (semicolon == std::string_view::npos || semicolon < comma) return false;
    settings.geopakDelimiter = ';';
    return true;
}

bool SlashMayDelimitComments(const FirstText& first) {
    const std::string_view line = first.line;
    return line.find(',') != std::string_view::npos && line.find(';') == std::string_view::npos &&
           line.find('/') != std::string_view::npos;
}

void TakeSlashComments(ReadSettings& settings) {
    settings.geopakDelimiter = '/';
}

namespace {

struct GeopakFields {
    std::string_view number, x, y, z, feature, comment;
};

// A line with fewer than two commas gives what it has: no comma, the whole line is the number;
// one comma, X is the text after it. The missing values read as 0, so AddShot skips the shot.
GeopakFields SplitGeopakLine(std::string_view line, char delimiter) {
    GeopakFields f;
    std::string_view rest = line;
    f.number = TrimView(TakeField(rest));
    f.x = TakeField(rest);

    // Y ends at the next comma. Without one, Y ends at the last delimiter, and the delimiter stays
    // in rest so the comment search below finds it. For "P1,10,20;oak", Y is "20", rest is ";oak",
    // the comment is "oak" and Z is empty.
    if (const size_t comma = rest.find(','); comma != std::string_view::npos) {
        f.y = rest.substr(0, comma);
        rest = rest.substr(comma + 1);
    } else if (const size_t last = rest.rfind(delimiter); last != std::string_view::npos) {
        f.y = rest.substr(0, last);
        rest = rest.substr(last);
    } else {
        f.y = rest;
        rest = {};
    }

    // The comment begins at the first delimiter, the feature is whatever follows the last comma
    // before it, and what remains is Z. For "5,TREE;oak", this gives comment "oak", feature "TREE"
    // and Z "5".
    if (const size_t mark = rest.find(delimiter); mark != std::string_view::npos) {
        f.comment = TrimView(rest.substr(mark + 1));
        rest = rest.substr(0, mark);
    }
    if (const size_t last = rest.rfind(','); last != std::string_view::npos) {
        f.feature = TrimView(rest.substr(last + 1));
        rest = rest.substr(0, last);
    }
    f.z = rest;
    return f;
}

}  // namespace

ReadOutcome ReadGeopakDelimited(LineCursor& lines, ReadSink& sink, const ReadSettings& settings) {
    const char delimiter = settings.geopakDelimiter;
    // A sink that does not want whole records gets only line, point number and Z for each record.
    const bool whole = sink.WantsWholeRecords();
    std::string_view line;
    while (lines.Next(line)) {
        if (TitleOrBlank(line, lines.LineNumber(), sink, false)) continue;

        const GeopakFields f = SplitGeopakLine(line, delimiter);
        RecordFields record;
        record.Line = lines.LineNumber();
        record.PointNumber = f.number;
        record.Z = Coordinate(f.z, record);
        if (whole) {
            record.X = Coordinate(f.x, record);
            record.Y = Coordinate(f.y, record);
            record.FeatureCode = f.feature;
            record.Description = f.comment;
            record.RecordText = line;
        }
        sink.Record(record);
    }
    return ReadOutcome::Read;
}

std::string WriteGeopakDelimited(const ExportContext& out) {
    const char delimiter = out.geopakDelimiter;
    std::string text;
    // The kept header line is repeated only when the first file loaded was Geopak delimited and
    // its header text is not empty.
    if (out.firstFileFormat == kGeopakDelimitedKey && !out.store.Head().RecordText.empty())
        text += out.store.Head().RecordText + "\r\n";
    out.ForEachPoint([&](const PointToWrite& p) {
        std::string line = p.PointNumber + "," + out.ValueText(p.Reference.X) + "," +
                           out.ValueText(p.Reference.Y) + "," + out.ElevationText(p);
        const std::string comment =
            Trim(p.Description + " " + (p.HorOverLimit ? out.results.LimitTag : std::string()));
        // There are three endings. A feature is followed by the delimiter and comment when a
        // comment exists. A comment alone follows the delimiter directly. With neither, ",;"
        // (using ';') closes the line, as in "12,300.00,500.00,,;" with the elevation excluded.
        if (!p.FeatureCode.empty()) {
            line += "," + p.FeatureCode;
            if (!comment.empty()) line += delimiter + comment;
        } else if (!comment.empty()) {
            line += delimiter + comment;
        } else {
            line += std::string(",") + delimiter;
        }
        text += line + "\r\n";
    });
    return text;
}

}  // namespace tandrel
