#include "ui/file_filters.h"

#include <QStringList>
#include <map>

#include "export/export_points.h"
#include "formats/format_table.h"
#include "formats/landxml_points.h"
#include "formats/leica_gsi.h"

namespace tandrel::ui {

namespace {

constexpr const char* kAllFiles = "All files (*)";

QString JobFilter() {
    return QString("Tandrel jobs (*.") + kJobSuffix + ")";
}

}  // namespace

QString ReadPatterns(std::string_view formatKey) {
    // Field files come with many names; these are the ones the formats are usually given.
    static const std::map<std::string_view, const char*> patterns = {
        {"brevane80", "*.dat *.txt"},    {"comma", "*.csv *.txt"},
        {"geopak", "*.gpk *.csv *.txt"}, {"sdms", "*.sdm"},
        {"layout", "*.txt *.csv"},       {"print-points", "*.txt *.lst"},
        {kLandXmlPointsKey, "*.xml"},    {kLeicaGsiKey, "*.gsi"},
    };
    const auto found = patterns.find(formatKey);
    return found == patterns.end() ? QString("*") : QString(found->second);
}

QString PointFileFilters() {
    QStringList filters, every;
    for (const FormatDescription& row : Formats()) {
        if (!row.read) continue;
        const QString patterns = ReadPatterns(row.key);
        filters << QString(row.name) + " (" + patterns + ")";
        for (const QString& pattern : patterns.split(' '))
            if (!every.contains(pattern)) every << pattern;
    }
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
    if (!target || extension.isEmpty()) return kAllFiles;
    return QString(target->format.name) + " (*" + extension + ");;" + kAllFiles;
}

}  // namespace tandrel::ui
