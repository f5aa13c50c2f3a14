// The GSI reader on any bytes; then the file through detection, loading, the computation and
// every writer (the load scenario, with its options left at their first choice).
#include <cstdint>
#include <string>
#include <vector>

#include "formats/leica_gsi.h"
#include "fuzz_support.h"
#include "load_file_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tandrel;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        fuzz::CheckingSink sink(text);
        LineCursor lines(text);
        ReadLeicaGsi(lines, sink, {});
        if (sink.refused) __builtin_trap();
    }
    std::vector<uint8_t> scenario(3, 0);
    scenario.insert(scenario.end(), data, data + size);
    fuzz::RunLoadFileScenario(scenario.data(), scenario.size());
    return 0;
}
