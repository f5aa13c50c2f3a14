// The load-and-compute scenario the load fuzzer runs, shared with the regression tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tandrel::fuzz {

// The first byte picks the session's options and answers; the rest is the file's content.
void RunLoadFileScenario(const uint8_t* data, size_t size);

}  // namespace tandrel::fuzz
