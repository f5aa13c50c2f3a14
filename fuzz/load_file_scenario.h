// The load-and-compute scenario the load fuzzer runs, shared with the regression tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tandrel::fuzz {

// The first byte picks the session's options and answers, the second a delimited layout (bit 7
// set) or format detection, the third the lines whose shots are left out (0: none); the rest is
// the file's content.
void RunLoadFileScenario(const uint8_t* data, size_t size);

}  // namespace tandrel::fuzz
