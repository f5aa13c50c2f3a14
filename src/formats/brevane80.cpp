#include "formats/brevane80.h"

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/line_records.h"
#include "formats/read_sink.h"

namespace tandrel {

bool IdentifyBrevane80Column(const FirstText& first, ReadSettings&) {
    const std::string_view line = first.line;
    return line.find(',') == std::string_view::npos && line.size() >= 80 && line[41] == '.';
}

ReadOutcome ReadBrevane80Column(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    const bool whole = sink.WantsWholeRecords();
    std::string_view line;
    while (lines.Next(line)) {
        if (TitleOrBlank(line, lines.LineNumber(), sink, false)) continue;

        // Short lines simply read as empty fields.
        RecordFields record;
        record.Line = lines.LineNumber();
        record.PointNumber = TrimView(Columns(line, 1, 4));
        record.Z = Coordinate(Columns(line, 58, 8), record);
        if (whole) {
            record.RecordText = line;
            record.Description = Columns(line, 5, 30);
            record.X = Coordinate(Columns(line, 35, 11), record);
            record.Y = Coordinate(Columns(line, 46, 11), record);
            record.FeatureCode = Columns(line, 67, 3);
        }
        sink.Record(record);
    }
    return ReadOutcome::Read;
}

namespace {

// Writes `text` from 1-based column `first` on, never past the end of the line.
void PutColumns(std::string& line, size_t first, std::string_view text) {
    for (size_t i = 0; i < text.size() && first - 1 + i < line.size(); ++i)
        line[first - 1 + i] = text[i];
}

const char* StatusMark(const PointToWrite& p) {
    if (p.HasControl()) return "(@)";
    if (p.HorShotCount >= 2 && p.HorOverLimit) return "(*)";
    if (p.HorShotCount >= 2) return "(c)";
    return nullptr;
}

}  // namespace

Brevane80Output WriteBrevane80Column(const ExportContext& out) {
    Brevane80Output result;
    if (out.firstFileFormat == kBrevane80Key && !out.store.Head().RecordText.empty())
        result.text += out.store.Head().RecordText + "\r\n";
    out.ForEachPoint([&](const PointToWrite& p) {
        const std::string x = out.ValueText(p.Reference.X);
        const std::string y = out.ValueText(p.Reference.Y);
        const std::string z = out.ValueText(p.Reference.Z);
        // Y takes 10 columns and two blanks up to 999999.995, beyond that 11 and one blank. The X
        // and Y of a single shot read from an 80-column file stay as read; only what is written
        // must fit, since a wider value would push the fields that follow out of their columns.
        const size_t yWidth = p.Reference.Y <= 999999.995 ? 10 : 11;
        const bool horWritten = p.SourceFormat != kBrevane80Key || p.HorShotCount > 1;
        const bool zWritten = !out.ElevationExcluded(p);
        const std::string* wide = horWritten && x.size() > 11       ? &x
                                  : horWritten && y.size() > yWidth ? &y
                                  : zWritten && z.size() > 8        ? &z
                                                                    : nullptr;
        if (wide && result.tooWidePoint.empty()) {
            result.tooWidePoint = p.PointNumber;
            result.tooWideValue = Trim(*wide);
        }
        const std::string yText = RightAlign(y, yWidth) + std::string(12 - yWidth, ' ');
        const std::string zText = zWritten ? RightAlign(z, 8) + " " : std::string(9, ' ');

        std::string line;
        if (p.SourceFormat == kBrevane80Key) {
            line = p.RecordText;
            if (p.HorShotCount > 1) {
                PutColumns(line, 35, RightAlign(x, 11));
                PutColumns(line, 46, yText);
            }
            PutColumns(line, 58, zText);
        } else {
            if (p.PointNumber.size() > 4 && result.shortenedNumbers++ == 0)
                result.firstShortened = p.PointNumber;
            // Zero-filled to four columns; the empty number (one made of zeros) gives "0000".
            const std::string number = "0000" + p.PointNumber;
            line = number.substr(number.size() - 4) + LeftAlign(p.Description, 30) +
                   RightAlign(x, 11) + yText + zText + LeftAlign(p.FeatureCode, 3) +
                   std::string(7, ' ') + "XXXX";
        }
        if (const char* mark = StatusMark(p)) PutColumns(line, 32, mark);
        result.text += line + "\r\n";
    });
    return result;
}

}  // namespace tandrel
