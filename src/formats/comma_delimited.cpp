#include "formats/comma_delimited.h"

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/reader_pass.h"

namespace tandrel {

namespace {

// The text up to the next comma; the rest after it (empty when there is no comma).
std::string_view TakeField(std::string_view& rest) {
    const size_t comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    return field;
}

}  // namespace

bool ReadCommaDelimited(Session& session, LineCursor& lines, bool scanning) {
    ReaderPass pass{session, scanning};
    std::string_view line;
    while (lines.Next(line)) {
        if (!line.empty() && line[0] == '$') {
            // The last "$" line before the first point is the header kept for the export.
            if (session.Store.Empty()) session.Store.Head().RecordText = Trim(line);
            continue;
        }
        if (line.empty()) continue;

        std::string_view rest = line;
        const std::string_view number = TrimView(TakeField(rest));
        const double x = ParseNumber(TakeField(rest));
        const double y = ParseNumber(TakeField(rest));
        const double z = ParseNumber(TakeField(rest));
        if (scanning) {
            pass.Scan(number, z);
            continue;
        }
        CurrentShot& shot = session.CurrentShot;
        shot.PointNumber = std::string(number);
        shot.X = x;
        shot.Y = y;
        shot.Z = z;
        shot.Description = Trim(TakeField(rest));
        shot.FeatureCode = Trim(TakeField(rest));
        shot.RecordText = Trim(rest);
        pass.Store();
    }
    return pass.stored;
}

std::string WriteCommaDelimited(const ExportContext& out) {
    const Session& s = out.session;
    const bool commaFirst = s.Files.FirstFileFormat == FileFormat::CommaDelimited;
    std::string text;
    if (commaFirst && !s.Store.Head().RecordText.empty())
        text += s.Store.Head().RecordText + "\r\n";
    out.ForEachPoint([&](const PointRecord& p) {
        std::string line = p.PointNumber + "," + out.ValueText(p.XValues[0]) + "," +
                           out.ValueText(p.YValues[0]) + "," + out.ElevationText(p) + "," +
                           p.Descriptions[0] + "," + p.FeatureCode;
        if (commaFirst && !p.RecordText.empty()) line += "," + p.RecordText;
        while (!line.empty() && line.back() == ',') line.pop_back();
        text += line + "\r\n";
    });
    return text;
}

}  // namespace tandrel
