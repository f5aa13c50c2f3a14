// The report section that lists the shots the user left out, so the printed report shows them.
#pragma once

namespace tandrel {

struct ListingSources;
struct LoadedFileList;
class ReportPages;

// After the summary: one line a shot left out (point, file name and line, coordinates) and the
// reason typed, if any, on the line below. Nothing when no shot was left out. The shots are the
// results' (`sources`), their files those loaded (`files`).
void AppendExcludedShots(const ListingSources& sources, const LoadedFileList& files,
                         ReportPages& pages);

}  // namespace tandrel
