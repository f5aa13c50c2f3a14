#pragma once

namespace tandrel {

struct Session;
struct ReadShot;

// Files a shot a reader read under its point. Returns false when the shot was skipped (no point
// number, or no usable coordinate). Leaves the normalised number in shot.PointNumber.
bool AddShot(Session& session, ReadShot& shot);

}  // namespace tandrel
