#include "formats/comma_delimited.h"

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/reader_pass.h"

namespace tandrel {

bool ReadCommaDelimited(Session& session, LineCursor& lines, bool scanning) {
    ReaderPass pass{session, scanning, &lines};
    std::string_view line;
    while (lines.Next(line)) {
        if (pass.SkipHeaderOrBlank(line, true)) continue;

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
