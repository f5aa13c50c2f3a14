#include "formats/sdms_points.h"

#include "core/text.h"
#include "formats/reader_pass.h"

namespace tandrel {

namespace {

constexpr char kSeparator = '`';

// The scanning pass only looks at point numbers and elevations, on the lines as they stand.
void ScanSdms(ReaderPass& pass, LineCursor& lines) {
    std::string_view number;
    std::string_view line;
    while (lines.Next(line)) {
        if (StartsWith(line, "PN:")) {
            number = TrimView(line.substr(3));
        } else if (StartsWith(line, "ZC:") || StartsWith(line, "ZZ:")) {
            pass.Scan(number, ParseNumber(line.substr(3)));
        }
    }
}

void ApplyLine(CurrentShot& shot, std::string_view line) {
    const std::string_view code = line.substr(0, 2);
    const std::string_view value = line.size() > 3 ? line.substr(3) : std::string_view{};
    // The XX/YY/ZZ mean lines only fill a value the record's XC/YC/ZC lines have not given.
    if (code == "PN") {
        shot.PointNumber = Trim(value);
    } else if (code == "XC" || (code == "XX" && shot.X == 0)) {
        shot.X = ParseNumber(value);
    } else if (code == "YC" || (code == "YY" && shot.Y == 0)) {
        shot.Y = ParseNumber(value);
    } else if (code == "ZC" || (code == "ZZ" && shot.Z == 0)) {
        shot.Z = ParseNumber(value);
    } else if (code == "FE") {
        shot.FeatureCode = Trim(value);
    } else if (code == "PD") {
        shot.Description = Trim(value);
    }
}

}  // namespace

std::optional<std::string_view> FindSdmsHeader(Session& session, LineCursor& lines,
                                               bool keepHeader) {
    std::string_view line;
    while (lines.Next(line)) {
        if (StartsWith(line, "AC:")) return lines.AtEnd() ? std::nullopt : std::optional(line);
        if (keepHeader) {
            std::string& header = session.Store.Head().RecordText;
            header.append(line);
            header.push_back(kSeparator);
        }
    }
    return std::nullopt;
}

bool ReadSdmsPoints(Session& session, LineCursor& lines, std::string_view firstRecordLine,
                    bool scanning) {
    ReaderPass pass{session, scanning};
    if (scanning) {
        ScanSdms(pass, lines);
        return false;
    }
    std::string_view recordStart = firstRecordLine;
    bool haveRecord = true;
    while (haveRecord) {
        CurrentShot& shot = session.CurrentShot;
        shot.Reset();
        shot.RecordText = Trim(recordStart);
        shot.RecordText.push_back(kSeparator);
        haveRecord = false;
        std::string_view line;
        while (lines.Next(line)) {
            const std::string_view trimmed = TrimView(line);
            if (trimmed.empty()) continue;
            if (StartsWith(trimmed, "AC")) {
                recordStart = trimmed;
                haveRecord = true;
                break;
            }
            ApplyLine(shot, trimmed);
            shot.RecordText.append(trimmed);
            shot.RecordText.push_back(kSeparator);
        }
        pass.Store();
    }
    return pass.stored;
}

}  // namespace tandrel
