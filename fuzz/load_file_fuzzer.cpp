// Format detection, every reader through the loading driver, the computation and every writer.
#include "load_file_scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tandrel::fuzz::RunLoadFileScenario(data, size);
    return 0;
}
