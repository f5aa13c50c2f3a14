// Byte-for-byte comparison with a file in tests/data/golden.
#pragma once

#include <string>

namespace tandrel::test {

// Compares `actual` with the golden file. With TANDREL_UPDATE_GOLDEN=1 in the environment the
// golden file is written instead (review the diff before committing it).
void ExpectGolden(const std::string& name, const std::string& actual);

}  // namespace tandrel::test
