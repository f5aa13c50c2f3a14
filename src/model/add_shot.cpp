/*
 * Files one read shot under its point in the session's store in three steps, which AddShot runs
 * back to back. PlanShot checks the coordinates and normalises the point number. LocatePoint finds
 * or makes the point by that number's key. FileShot adds the converted coordinates under it. The
 * load's ShotFiling supplies the factor and control switch, and records any "@" met.
 */
#include "model/add_shot.h"

#include "core/numbers.h"
#include "core/text.h"
#include "model/session.h"

namespace tandrel {

namespace {

// At most one prefix goes: the first in list order that matches, so with {"P", "PT"} the number
// "PT12" becomes "T12".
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
    // A control file makes every shot control, and any "@" then stays in the number.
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

// The number is normalised only once the shot is known to be kept: prefix first, then "@", then
// zeros, so with prefix "CP" the number "CP@007" files as control point "7".
bool PlanShot(const Session& session, ReadShot& shot, ShotFiling& filing, ShotPlan& plan) {
    if (shot.PointNumber.empty()) return false;
    const double factor = filing.ConversionFactor;
    // A value that the conversion takes to 1E15 or beyond is no more measured than the value read.
    const ShotParts read = WhatShotHas(shot.X, shot.Y, shot.Z);
    const ShotParts converted = WhatShotHas(shot.X * factor, shot.Y * factor, shot.Z * factor);
    // Each part must hold both as read and after conversion; a missing part is filed as 0 with its
    // flag off.
    plan.hasHor = read.horizontal && converted.horizontal;
    plan.hasVer = read.elevation && converted.elevation;
    if (!plan.hasHor && !plan.hasVer) return false;

    std::string& number = shot.PointNumber;
    StripDiscardedPrefix(number, session.Loading.DiscardPrefixes);
    plan.control = TakeAsControl(session, number, filing);
    if (!filing.Origin.keepLeadingZeros) {
        // A number of zeros only is erased whole.
        const size_t firstNonZero = number.find_first_not_of('0');
        number.erase(0, firstNonZero == std::string::npos ? number.size() : firstNonZero);
    }
    return true;
}

int32_t LocatePoint(Session& session, const ReadShot& shot, const ShotFiling& filing,
                    const ShotStore::NumberKey& key, bool& created) {
    ShotStore& store = session.Store;
    const bool sorted = session.Options.SortByPN;
    int32_t index = store.Find(shot.PointNumber, key, sorted);
    // Find returns 0 when the store has no such point.
    created = index == 0;
    if (created) {
        index = store.Create(shot.PointNumber, key, sorted);
        // Format, record text and feature code come from the first shot only.
        PointRecord& point = store[index];
        point.SourceFormat = filing.Origin.format;
        point.RecordText = shot.RecordText;
        point.FeatureCode = shot.FeatureCode;
    }
    return index;
}

void FileShot(Session& session, const ReadShot& shot, const ShotPlan& plan,
              const ShotFiling& filing, int32_t index, bool created) {
    ShotStore& store = session.Store;
    // A later shot supplies the feature code only while the point still has none.
    if (!created && store[index].FeatureCode.empty())
        store.ForFiling(index).FeatureCode = shot.FeatureCode;
    const double factor = filing.ConversionFactor;
    store.AddShot(index, plan.hasHor ? shot.X * factor : 0, plan.hasHor ? shot.Y * factor : 0,
                  plan.hasVer ? shot.Z * factor : 0, shot.Description,
                  {session.Files.FileCount, shot.Line}, plan.control);
}

bool AddShot(Session& session, ReadShot& shot, ShotFiling& filing) {
    ShotPlan plan;
    if (!PlanShot(session, shot, filing, plan)) return false;
    bool created = false;
    // The key is taken after PlanShot, from the normalised number.
    const ShotStore::NumberKey key = ShotStore::KeyOf(shot.PointNumber, session.Options.SortByPN);
    const int32_t index = LocatePoint(session, shot, filing, key, created);
    FileShot(session, shot, plan, filing, index, created);
    return true;
}

}  // namespace tandrel
