// What the file dialogs offer to show: one filter a format, the job's own suffix, and all files.
#pragma once

#include <QString>
#include <string_view>

namespace tandrel::ui {

// The suffix a job file is saved with.
inline constexpr const char* kJobSuffix = "tandrel-job";

// The names a readable format's files usually have ("*.csv *.txt"), from its row; "*" for a
// format whose row names none.
QString ReadPatterns(std::string_view formatKey);

// The open dialog's filters: every point file, then each readable format by its name, jobs, and
// all files.
QString PointFileFilters();
QString JobFileFilters();
QString ReportFileFilters();
// The format the export writes, then all files.
QString ExportFilters(std::string_view exportName);

}  // namespace tandrel::ui
