#pragma once

#include "core/codes.h"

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

// A shot filed as read, outside any load.
inline bool AddShot(Session& session, ReadShot& shot) {
    ShotFiling asRead;
    return AddShot(session, shot, asRead);
}

}  // namespace tandrel
