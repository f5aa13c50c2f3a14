/*
 * Reads and writes plain comma-delimited point files. Identification looks only at the first line.
 * Reading takes fields in order and parses only the elevation unless the sink wants whole records.
 * Writing emits one line a point, and copies the head record and each point's leftover text back
 * only when the first file read was itself comma-delimited.
 */
#include "formats/comma_delimited.h"

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/line_records.h"
#include "formats/read_sink.h"

namespace tandrel {

bool IdentifyCommaDelimited(const FirstText& first, ReadSettings&) {
    const size_t comma = first.line.find(',');
    // Semicolon-separated text, often with decimal commas ("11;91515,44;2815,22"): its layout
    // must be chosen.
    return comma != std::string_view::npos && !(first.line.find(';') < comma);
}

ReadOutcome ReadCommaDelimited(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    const bool whole = sink.WantsWholeRecords();
    std::string_view line;
    while (lines.Next(line)) {
        if (TitleOrBlank(line, lines.LineNumber(), sink, true)) continue;

        std::string_view rest = line;
        RecordFields record;
        record.Line = lines.LineNumber();
        record.PointNumber = TrimView(TakeField(rest));
        // X and Y text are taken even when scanning, so that Z is still the fourth field.
        const std::string_view xText = TakeField(rest);
        const std::string_view yText = TakeField(rest);
        record.Z = Coordinate(TakeField(rest), record);
        // Scanning needs only the elevation.
        if (whole) {
            record.X = Coordinate(xText, record);
            record.Y = Coordinate(yText, record);
            record.Description = TrimView(TakeField(rest));
            record.FeatureCode = TrimView(TakeField(rest));
            // Whatever follows the feature code is kept whole and is appended again on writing.
            record.RecordText = TrimView(rest);
        }
        sink.Record(record);
    }
    return ReadOutcome::Read;
}

std::string WriteCommaDelimited(const ExportContext& out) {
    const bool commaFirst = out.firstFileFormat == kCommaDelimitedKey;
    std::string text;
    if (commaFirst && !out.store.Head().RecordText.empty())
        text += out.store.Head().RecordText + "\r\n";
    // Each line is written in place at the end of the text, its trailing commas then dropped.
    out.ForEachPoint([&](const PointToWrite& p) {
        const size_t start = text.size();
        const auto field = [&text](std::string_view value) {
            text += value;
            text += ',';
        };
        field(p.PointNumber);
        field(out.ValueText(p.Reference.X));
        field(out.ValueText(p.Reference.Y));
        field(out.ElevationText(p));
        field(p.Description);
        text += p.FeatureCode;
        if (commaFirst && !p.RecordText.empty()) {
            text += ',';
            text += p.RecordText;
        }
        while (text.size() > start && text.back() == ',') text.pop_back();
        text += "\r\n";
    });
    return text;
}

}  // namespace tandrel
