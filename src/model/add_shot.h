#pragma once

#include "core/codes.h"
#include "model/shot_store.h"

namespace tandrel {

struct Session;
struct ReadShot;

// Where the shots being filed come from: the format that read them, and its point-number rule.
struct ShotOrigin {
    FormatKey format;
    // "007" and "7" are two points (a layout); otherwise leading zeros go, as the classic formats
    // pad numbers with them.
    bool keepLeadingZeros = false;
};

// What one load decides for every shot it files, and what its shots tell it; it lives as long as
// the load.
struct ShotFiling {
    ShotOrigin Origin;
    double ConversionFactor = 1.0;    // the answer to the units question
    bool ControlFile = false;         // every shot of the load is a control shot
    bool ControlMarkerFound = false;  // an "@" made a shot a control shot
};

// Files a shot a reader read under its point. Returns false when the shot was skipped (no point
// number, or no usable coordinate). Leaves the normalised number in shot.PointNumber.
bool AddShot(Session& session, ReadShot& shot, ShotFiling& filing);

// AddShot in its three steps, for a load that works on several shots at once so that the store's
// memory is fetched ahead. Each step runs in filing order: every shot is located before the
// next one is, and filed before the next one is.
// What AddShot decides before it looks at the store.
struct ShotPlan {
    bool control = false;
    bool hasHor = false;
    bool hasVer = false;
};
// Normalises shot.PointNumber (discarded prefix, "@", leading zeros); false when the shot is
// skipped.
bool PlanShot(const Session& session, ReadShot& shot, ShotFiling& filing, ShotPlan& plan);
// The point the shot goes under, made (with the shot's format, record text and feature code)
// when there is none; `created` tells which. `key`: the store's key of the normalised number.
int32_t LocatePoint(Session& session, const ReadShot& shot, const ShotFiling& filing,
                    const ShotStore::NumberKey& key, bool& created);
// Files the shot under the point LocatePoint gave.
void FileShot(Session& session, const ReadShot& shot, const ShotPlan& plan,
              const ShotFiling& filing, int32_t index, bool created);

// A shot filed as read, outside any load.
inline bool AddShot(Session& session, ReadShot& shot) {
    ShotFiling asRead;
    return AddShot(session, shot, asRead);
}

}  // namespace tandrel
