#include "model/add_shot.h"

#include "core/numbers.h"
#include "core/text.h"
#include "model/session.h"

namespace tandrel {

namespace {

void StripDiscardedPrefix(std::string& number, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes) {
        if (StartsWithFolded(number, prefix)) {
            number.erase(0, prefix.size());
            return;
        }
    }
}

// Decides control or field shot; an "@" marks control only when shots are checked against control.
bool TakeAsControl(const Session& session, std::string& number, ShotFiling& filing) {
    if (filing.ControlFile) return true;
    if (session.Options.AnalysisMode == AnalysisMode::FieldVsControl && !number.empty() &&
        number[0] == '@') {
        number.erase(0, 1);
        filing.ControlMarkerFound = true;
        return true;
    }
    return false;
}

}  // namespace

bool AddShot(Session& session, ReadShot& shot, ShotFiling& filing) {
    if (shot.PointNumber.empty()) return false;
    const double factor = filing.ConversionFactor;
    // A value that the conversion takes to 1E15 or beyond is no more measured than the value read.
    const ShotParts read = WhatShotHas(shot.X, shot.Y, shot.Z);
    const ShotParts converted = WhatShotHas(shot.X * factor, shot.Y * factor, shot.Z * factor);
    const bool hasHor = read.horizontal && converted.horizontal;
    const bool hasVer = read.elevation && converted.elevation;
    if (!hasHor && !hasVer) return false;

    std::string& number = shot.PointNumber;
    StripDiscardedPrefix(number, session.Loading.DiscardPrefixes);
    const bool control = TakeAsControl(session, number, filing);
    if (!filing.Origin.keepLeadingZeros) {
        const size_t firstNonZero = number.find_first_not_of('0');
        number.erase(0, firstNonZero == std::string::npos ? number.size() : firstNonZero);
    }

    ShotStore& store = session.Store;
    const bool sorted = session.Options.SortByPN;
    int32_t index = store.Find(number, sorted);
    if (index == 0) {
        index = store.Create(number, sorted);
        PointRecord& created = store[index];
        created.SourceFormat = filing.Origin.format;
        created.RecordText = shot.RecordText;
        created.FeatureCode = shot.FeatureCode;
    } else if (store[index].FeatureCode.empty()) {
        store[index].FeatureCode = shot.FeatureCode;
    }

    store.AddShot(index, hasHor ? shot.X * factor : 0, hasHor ? shot.Y * factor : 0,
                  hasVer ? shot.Z * factor : 0, shot.Description,
                  {session.Files.FileCount, shot.Line}, control);
    return true;
}

}  // namespace tandrel
