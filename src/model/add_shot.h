#pragma once

namespace tandrel {

struct Session;
struct ReadShot;

// What one load decides for every shot it files, and what its shots tell it; it lives as long as
// the load.
struct ShotFiling {
    double ConversionFactor = 1.0;    // the answer to the units question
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
