// Whole-file reading and replacing, with the reason when something fails.
#pragma once

#include <string>

namespace tandrel {

// Reads the whole file as bytes. False (with a reason) for a missing file, a folder, or a read
// error.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason);

// Appends `whenExisting` to an existing file, or creates the file with `whenNew`. A failed append
// leaves the file as it was; a failed creation leaves no file behind.
bool AppendOrCreateFile(const std::string& path, const std::string& whenExisting,
                        const std::string& whenNew, std::string& reason);

// Replaces the file with `bytes`: written to a temporary file beside it, then renamed over it, so
// a failure leaves the old file as it was.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace tandrel
