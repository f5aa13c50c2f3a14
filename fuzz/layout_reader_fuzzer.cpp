// The point file layout reader on any file: the layout's parts picked by the first byte, then
// loading, computation and the delimited writer. Whatever is read must add up in the summary.
#include <cstdint>
#include <cstdio>

#include "export/export_points.h"
#include "formats/delimited_layout.h"
#include "formats/export_text.h"
#include "fuzz_support.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "report/computation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tandrel;
    const uint8_t pick = size > 0 ? data[0] : 0;
    const PointFileLayout layout{fuzz::kLayoutColumns[pick & 7],
                                 static_cast<FieldDelimiter>((pick >> 3) % 5),
                                 static_cast<DecimalMark>((pick >> 6) % 3)};
    const std::string path =
        fuzz::WriteScratch(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0, "layout.txt");
    Session session;
    AssignStartupDefaults(session);
    session.Options.Layout = layout;
    session.Options.ConversionPolicy = ConversionPolicy::Never;
    fuzz::SeededPrompts prompts(pick);
    const LoadResult result = LoadCoordinateFile(session, prompts, {path});
    std::remove(path.c_str());
    const LoadSummary& s = result.summary;
    if (s.RecordsRead != s.ShotsStored + s.UnusableRecords) __builtin_trap();
    if ((result.status == LoadStatus::Loaded) != (s.ShotsStored > 0)) __builtin_trap();

    if (session.Files.FileCount > 0) {
        RunComputation(session, prompts, "");
        WriteDelimitedLayout(ExportContextOf(session, static_cast<uint8_t>(pick % 11)));
    }
    return 0;
}
