#pragma once

namespace tandrel {

struct Session;

// Files Session::CurrentShot under its point. Returns false when the shot was skipped (no point
// number, or no usable coordinate). Leaves the normalised number in CurrentShot.PointNumber.
bool AddShot(Session& session);

}  // namespace tandrel
