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
    // `changed` runs after the list is set, told whether the report had been computed before.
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

// What the undo menu calls a change of one shot from `before` to `after`.
QString ExclusionChangeText(const std::string& point, int32_t line, bool wasExcluded,
                            bool excluded);

}  // namespace tandrel::ui
