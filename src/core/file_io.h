// Whole-file reading and replacing, with the reason when something fails.
#pragma once

#include <string>

namespace tandrel {

// Reads the whole file as bytes. False (with a reason) for a missing file, a folder, or a read
// error.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason);

}  // namespace tandrel
