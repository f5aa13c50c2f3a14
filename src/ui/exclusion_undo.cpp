/*
 * Makes exclusion changes undoable. ExclusionStep works out the list one change leads to, restores
 * the session's list, and wraps both lists in an ExclusionChange. Undo and redo then only assign
 * one list or the other and call back.
 */
#include "ui/exclusion_undo.h"

#include <algorithm>

#include "model/shot_exclusions.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

ExclusionChange::ExclusionChange(Session& session, std::vector<ShotExclusion> before,
                                 std::vector<ShotExclusion> after, const QString& text,
                                 std::function<void(bool)> changed)
    : QUndoCommand(text),
      session_(session),
      before_(std::move(before)),
      after_(std::move(after)),
      changed_(std::move(changed)) {}

void ExclusionChange::Set(const std::vector<ShotExclusion>& exclusions) {
    // This is read before the list is replaced, so the callback learns whether the report stood
    // under the old list.
    const bool wasComputed = ReportStands(session_);
    session_.Exclusions = exclusions;
    if (changed_) changed_(wasComputed);
}

QString ExclusionChangeText(const std::string& point, int32_t line, bool wasExcluded,
                            bool excluded) {
    const QString what = excluded == wasExcluded ? "Reason For" : excluded ? "Exclude" : "Include";
    return QString("%1 Shot %2 (Line %3)").arg(what, FromText(point)).arg(line);
}

ExclusionChange* ExclusionStep(Session& session, const std::string& point, const std::string& file,
                               int32_t line, bool excluded, const std::string& reason,
                               std::function<void(bool wasComputed)> changed) {
    const std::vector<ShotExclusion> before = session.Exclusions;
    const bool wasExcluded = FindExclusion(session, file, line) != nullptr;
    SetExclusion(session, file, line, excluded, reason);
    // The computed list is moved out and the copy put back, so the session is left as it was.
    std::vector<ShotExclusion> after = std::move(session.Exclusions);
    session.Exclusions = before;
    const auto same = [](const ShotExclusion& a, const ShotExclusion& b) {
        return a.File == b.File && a.Line == b.Line && a.Reason == b.Reason;
    };
    // Lists are compared element by element on File, Line and Reason, in order. Lists of different
    // lengths are never equal, and a reordered list counts as a change.
    if (std::equal(before.begin(), before.end(), after.begin(), after.end(), same)) return nullptr;
    return new ExclusionChange(session, before, std::move(after),
                               ExclusionChangeText(point, line, wasExcluded, excluded),
                               std::move(changed));
}

}  // namespace tandrel::ui
