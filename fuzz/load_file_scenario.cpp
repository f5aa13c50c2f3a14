// Format detection, every reader through the loading driver, then the computation, the report and
// every writer, on whatever bytes a file may hold.
#include "load_file_scenario.h"

#include <cstdint>
#include <cstdio>

#include "formats/brevane80.h"
#include "formats/comma_delimited.h"
#include "formats/export_text.h"
#include "formats/geopak_cogo_input.h"
#include "formats/geopak_delimited.h"
#include "formats/sdms_points.h"
#include "fuzz_support.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "report/computation.h"

namespace tandrel::fuzz {

void RunLoadFileScenario(const uint8_t* data, size_t size) {
    // The first byte picks the session's options, the rest is the file.
    const uint8_t options = size > 0 ? data[0] : 0;
    const std::string path =
        fuzz::WriteScratch(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0, "input.txt");
    Session session;
    AssignStartupDefaults(session);
    session.Options.AnalysisMode =
        options & 1 ? AnalysisMode::FieldVsControl : AnalysisMode::FieldShotsOnly;
    SelectUnits(session, !(options & 2));
    session.Options.SortByPN = !(options & 4);
    session.Options.Detailed = !(options & 8);
    session.Options.RptMaxSp = options & 16;
    session.Options.IncLimit = options & 32;
    session.Options.IncPStat = true;
    session.Options.ConversionPolicy =
        options & 64 ? ConversionPolicy::Always : ConversionPolicy::Confirm;
    fuzz::SeededPrompts prompts(options);

    session.FileToLoad = path;
    session.Loading.ControlFileMode = options & 128;
    LoadCoordinateFile(session, prompts);
    // The same file again, as a second file under the other Control state.
    session.FileToLoad = path + "-second";
    std::rename(path.c_str(), session.FileToLoad.c_str());
    session.Loading.ControlFileMode = !(options & 128);
    LoadCoordinateFile(session, prompts);
    std::remove(session.FileToLoad.c_str());

    if (session.Files.FileCount > 0) {
        TakeComputeOptions(session, ControlsFromOptions(session));
        RunComputation(session, prompts, "");
        const ExportContext out{session, static_cast<uint8_t>(options % 11)};
        WriteCommaDelimited(out);
        WriteGeopakDelimited(out);
        WriteGeopakInputNE(out);
        WriteSdmsPoints(out);
        WriteBrevane80Column({session, 3, true});
    }
}

}  // namespace tandrel::fuzz
