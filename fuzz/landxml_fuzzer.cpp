// The LandXML reader on any bytes; then loading, the computation and the LandXML export, whose
// document must read back with one point for each point written.
#include <cstdint>
#include <cstdio>
#include <string>

#include "export/export_points.h"
#include "formats/landxml_points.h"
#include "fuzz_support.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "report/computation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tandrel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        fuzz::CheckingSink sink(text);
        LineCursor lines(text);
        const bool read = ReadLandXmlPoints(lines, sink, {}) == ReadOutcome::Read;
        // A document is either read or refused with a reason, never both or neither.
        if (read == sink.refused) __builtin_trap();
    }
    const std::string path = fuzz::WriteScratch(data, size, "points.xml");
    Session session;
    AssignStartupDefaults(session);
    fuzz::SeededPrompts prompts(static_cast<uint32_t>(size));
    LoadCoordinateFile(session, prompts, {.path = path});
    std::remove(path.c_str());
    if (session.Files.FileCount == 0) return 0;
    RunComputation(session, prompts, "");
    const WrittenPoints written = ComposeExport(session, "landxml");
    if (!written.refusal.empty()) return 0;
    const ExportContext out = ExportContextOf(session, 3);
    size_t points = 0;
    out.ForEachPoint([&points](const PointToWrite&) { ++points; });
    fuzz::CheckingSink back(written.text);
    LineCursor lines(written.text);
    if (ReadLandXmlPoints(lines, back, {}) != ReadOutcome::Read || back.records != points)
        __builtin_trap();
    return 0;
}
