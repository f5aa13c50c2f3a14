#include "ui/exclusion_undo.h"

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
    const bool wasComputed = session_.ReportComputed;
    session_.Exclusions = exclusions;
    session_.ReportComputed = false;
    if (changed_) changed_(wasComputed);
}

QString ExclusionChangeText(const std::string& point, int32_t line, bool wasExcluded,
                            bool excluded) {
    const QString what = excluded == wasExcluded ? "Reason For" : excluded ? "Exclude" : "Include";
    return QString("%1 Shot %2 (Line %3)").arg(what, FromText(point)).arg(line);
}

}  // namespace tandrel::ui
