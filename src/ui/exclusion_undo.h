// Leaving a shot out, taking it in again and its reason are undoable: each change keeps the list
// of left-out shots as it was before and after.
#pragma once

#include <QUndoCommand>
#include <functional>
#include <vector>

#include "model/session.h"

namespace tandrel::ui {

class ExclusionChange : public QUndoCommand {
  public:
    // `changed` runs after the list is set, told whether the report stood before it.
    ExclusionChange(Session& session, std::vector<ShotExclusion> before,
                    std::vector<ShotExclusion> after, const QString& text,
                    std::function<void(bool wasComputed)> changed);
    void undo() override { Set(before_); }
    void redo() override { Set(after_); }

  private:
    void Set(const std::vector<ShotExclusion>& exclusions);

    Session& session_;
    std::vector<ShotExclusion> before_, after_;
    std::function<void(bool)> changed_;
};

// The step that leaves the shot of `point` read from `file` at `line` out, or takes it in, with
// `reason`: the list it leads to is worked out on the session's own list, which is then put back,
// so that the change itself is made by the step, as a redo would make it. Null: nothing would
// change.
ExclusionChange* ExclusionStep(Session& session, const std::string& point, const std::string& file,
                               int32_t line, bool excluded, const std::string& reason,
                               std::function<void(bool wasComputed)> changed);

// What the undo menu calls a change of one shot from `before` to `after`.
QString ExclusionChangeText(const std::string& point, int32_t line, bool wasExcluded,
                            bool excluded);

}  // namespace tandrel::ui
