// Format detection or a chosen delimited layout, every reader through the loading driver, shots
// left out, then the computation, the report and every writer, on whatever bytes a file may hold.
#include "load_file_scenario.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "export/export_points.h"
#include "formats/brevane80.h"
#include "formats/comma_delimited.h"
#include "formats/delimited_layout.h"
#include "formats/export_text.h"
#include "formats/geopak_cogo_input.h"
#include "formats/geopak_delimited.h"
#include "formats/sdms_points.h"
#include "fuzz_support.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "report/computation.h"

namespace tandrel::fuzz {

namespace {

// Bit 7 set: the file is read in a layout, columns from bits 0-2 and every delimiter and decimal
// mark pairing from bits 3-6. Clear: formats are detected.
PointFileLayout LayoutFromByte(uint8_t pick) {
    if (!(pick & 0x80)) return {};
    const int rest = (pick >> 3) & 15;
    return {kLayoutColumns[pick & 7], static_cast<FieldDelimiter>(rest % 5),
            static_cast<DecimalMark>(rest / 5 % 3)};
}

// Leaves out the shots of every `step`th line of both files, from line `first`.
void ExcludeLines(Session& session, uint8_t pick, const std::string& a, const std::string& b) {
    if (pick == 0) return;
    const int step = (pick & 15) + 1;
    for (int line = (pick >> 4) % step + 1; line <= 400; line += step) {
        SetExclusion(session, a, line, true, "fuzz");
        SetExclusion(session, b, line, true);
    }
}

// The field shots that take part in a computation, found through each point's grouping; the
// grouping must hold every field shot filed, once.
int64_t StoredShots(const Session& session) {
    const ShotStore& store = session.Store;
    int64_t count = 0, grouped = 0, filed = 0;
    for (int32_t i = 1; i <= store.PointCount(); ++i) {
        grouped += static_cast<int64_t>(store.ShotsOf(i).size());
        filed += store[i].ShotCount;
        store.ForEachShotInUse(i, [&count](const StoredShot&) { ++count; });
    }
    if (grouped != filed) __builtin_trap();
    return count;
}

}  // namespace

void RunLoadFileScenario(const uint8_t* data, size_t size) {
    // The first byte picks the session's options, the second the layout, the third the shots
    // left out; the rest is the file.
    const size_t head = size < 3 ? size : 3;
    const uint8_t options = size > 0 ? data[0] : 0;
    const uint8_t layout = size > 1 ? data[1] : 0;
    const uint8_t excluded = size > 2 ? data[2] : 0;
    const std::string path = fuzz::WriteScratch(data + head, size - head, "input.txt");
    const std::string second = path + "-second";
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
    session.Options.Layout = LayoutFromByte(layout);
    fuzz::SeededPrompts prompts(options);
    ExcludeLines(session, excluded, path, second);

    LoadCoordinateFile(session, prompts, {.path = path, .control = (options & 128) != 0});
    // A computation between the loads: the second load must put the left-out shots back first.
    if (session.Files.FileCount > 0) {
        RunComputation(session, prompts, "");
    }
    // The same file again, as a second file under the other Control state.
    std::rename(path.c_str(), second.c_str());
    LoadCoordinateFile(session, prompts, {.path = second, .control = !(options & 128)});
    std::remove(second.c_str());

    if (session.Files.FileCount > 0) {
        // One shot taken in again, so that the report is computed anew.
        if (!session.Exclusions.empty())
            SetExclusion(session, session.Exclusions.front().File, session.Exclusions.front().Line,
                         false);
        // A load that stored nothing leaves the shots of the report before it left out.
        const int64_t loaded =
            StoredShots(session) + static_cast<int64_t>(session.Last.ExcludedShots.size());
        RunComputation(session, prompts, "");
        const auto taken = static_cast<int64_t>(session.Last.ExcludedShots.size());
        if (StoredShots(session) + taken != loaded) __builtin_trap();
        const ExportContext out = ExportContextOf(session, static_cast<uint8_t>(options % 11));
        WriteCommaDelimited(out);
        WriteGeopakDelimited(out);
        WriteGeopakInputNE(out);
        WriteSdmsPoints(out);
        WriteDelimitedLayout(out);
        ExportContext threeDecimals = ExportContextOf(session, 3);
        threeDecimals.threeDecimals = true;
        WriteBrevane80Column(threeDecimals);
        // Putting the left-out shots back gives the store as loaded.
        RestoreExcludedShots(session);
        if (StoredShots(session) != loaded) __builtin_trap();
    }
}

}  // namespace tandrel::fuzz
