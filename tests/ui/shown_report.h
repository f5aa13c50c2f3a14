// What the report view shows, line by line, for comparing with a report's text.
#pragma once

#include <QString>

#include "ui/report_view.h"

namespace tandrel::test {

inline QString ShownReport(const tandrel::ui::ReportView& view) {
    QString shown;
    for (int line = 0; line < view.lineCount(); ++line) {
        if (line > 0) shown += '\n';
        shown += view.lineText(line);
    }
    return shown;
}

}  // namespace tandrel::test
