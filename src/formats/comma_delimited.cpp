#include "formats/comma_delimited.h"

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/reader_pass.h"

namespace tandrel {

bool ReadCommaDelimited(Session& session, LineCursor& lines, bool scanning) {
    ReaderPass pass{session, scanning};
    std::string_view line;
    while (lines.Next(line)) {
        if (pass.SkipHeaderOrBlank(line, true)) continue;

        std::string_view rest = line;
        const std::string_view number = TrimView(TakeField(rest));
        const std::string_view xText = TakeField(rest);
        const std::string_view yText = TakeField(rest);
        const double z = ParseNumber(TakeField(rest));
        // The scanning pass needs only the elevation.
        if (scanning) {
            pass.Scan(number, z);
            continue;
        }
        const double x = ParseNumber(xText);
        const double y = ParseNumber(yText);
        ReadShot& shot = pass.shot;
        // Assigned in place: the buffer's strings keep their room from shot to shot.
        shot.PointNumber.assign(number);
        shot.X = x;
        shot.Y = y;
        shot.Z = z;
        shot.Description.assign(TrimView(TakeField(rest)));
        shot.FeatureCode.assign(TrimView(TakeField(rest)));
        shot.RecordText.assign(TrimView(rest));
        pass.Store(lines.LineNumber());
    }
    return pass.stored;
}

std::string WriteCommaDelimited(const ExportContext& out) {
    const Session& s = out.session;
    const bool commaFirst = s.Files.FirstFileFormat == FileFormat::CommaDelimited;
    std::string text;
    if (commaFirst && !s.Store.Head().RecordText.empty())
        text += s.Store.Head().RecordText + "\r\n";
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
