/*
 * Builds the filter strings the file dialogs take, joined with ";;" as Qt expects. Readable
 * formats come from the format table, each with its own patterns, and a leading point-file entry
 * gathers every pattern once. The job suffix and all files follow.
 */
#include "ui/file_filters.h"

#include <QStringList>

#include "export/export_points.h"
#include "formats/format_table.h"

namespace tandrel::ui {

namespace {

constexpr const char* kAllFiles = "All files (*)";

QString JobFilter() {
    return QString("Tandrel jobs (*.") + kJobSuffix + ")";
}

}  // namespace

QString ReadPatterns(std::string_view formatKey) {
    const FormatDescription* row = FindFormat(formatKey);
    // A missing row or a row with no file names gives "*", so the format's filter matches any
    // file.
    return row && row->fileNames ? QString(row->fileNames) : QString("*");
}

QString PointFileFilters() {
    QStringList filters, every;
    for (const FormatDescription& row : Formats()) {
        if (!row.read) continue;
        const QString patterns = ReadPatterns(row.key);
        filters << QString(row.name) + " (" + patterns + ")";
        // A pattern shared by formats enters the combined entry once: two formats both listing
        // *.txt give it a single *.txt.
        for (const QString& pattern : patterns.split(' '))
            if (!every.contains(pattern)) every << pattern;
    }
    // Prepended after the loop because it needs every row's patterns, yet must be the first filter
    // shown.
    filters.prepend("Point files (" + every.join(' ') + ")");
    filters << JobFilter() << kAllFiles;
    return filters.join(";;");
}

QString JobFileFilters() {
    return JobFilter() + ";;Jobs saved as JSON (*.json);;" + kAllFiles;
}

QString ReportFileFilters() {
    return QString("Text files (*.txt);;") + kAllFiles;
}

QString ExportFilters(std::string_view exportName) {
    const auto target = FindExport(exportName);
    const QString extension = QString::fromStdString(ExportExtension(exportName));
    // An unknown export, or one with no extension, offers only all files.
    if (!target || extension.isEmpty()) return kAllFiles;
    return QString(target->format.name) + " (*" + extension + ");;" + kAllFiles;
}

}  // namespace tandrel::ui
