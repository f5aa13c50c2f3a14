// The desktop program's command-line grammar.
#include <cstdint>
#include <string>

#include "core/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tandrel;
    const std::string line(reinterpret_cast<const char*>(data), size);
    const auto names = SplitCommandLine(line);
    // Joining the names and taking them apart again gives the same names.
    if (SplitCommandLine(JoinArguments(names)) != names) __builtin_trap();
    return 0;
}
