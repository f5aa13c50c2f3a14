#include "formats/brevane80.h"

#include "core/text.h"
#include "formats/reader_pass.h"

namespace tandrel {

bool ReadBrevane80Column(Session& session, LineCursor& lines, bool scanning) {
    ReaderPass pass{session, scanning};
    std::string_view line;
    while (lines.Next(line)) {
        if (!line.empty() && line[0] == '$') {
            if (session.Store.Empty()) session.Store.Head().RecordText = std::string(line);
            continue;
        }
        if (line.empty()) continue;

        // Short lines simply read as empty fields.
        const std::string_view number = TrimView(Columns(line, 1, 4));
        const double z = ParseNumber(Columns(line, 58, 8));
        if (scanning) {
            pass.Scan(number, z);
            continue;
        }
        CurrentShot& shot = session.CurrentShot;
        shot.PointNumber = std::string(number);
        shot.Z = z;
        shot.RecordText = std::string(line);
        shot.Description = std::string(Columns(line, 5, 30));
        shot.X = ParseNumber(Columns(line, 35, 11));
        shot.Y = ParseNumber(Columns(line, 46, 11));
        shot.FeatureCode = std::string(Columns(line, 67, 3));
        pass.Store();
    }
    return pass.stored;
}

}  // namespace tandrel
