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

// Files a shot a reader read under its point. Returns false when the shot was skipped (no point
// number, or no usable coordinate). Leaves the normalised number in shot.PointNumber.
bool AddShot(Session& session, ReadShot& shot, const ShotOrigin& source = {});

}  // namespace tandrel
