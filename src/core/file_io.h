// Whole-file reading and replacing, with the reason when something fails.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tandrel {

// Reads the whole file as bytes. False (with a reason) for a missing file, a folder, or a read
// error.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason);

// The same for a file read as text (coordinate and settings files): a UTF-8 byte-order mark at
// its start, which spreadsheet programs write, is dropped so that no reader ever sees it.
bool ReadTextFile(const std::string& path, std::string& bytes, std::string& reason);

// Appends `leadWhenExisting` and then `rest` to an existing file, or creates the file with
// `leadWhenNew` and `rest`. A failed append leaves the file as it was; a failed creation leaves no
// file behind.
bool AppendOrCreateFile(const std::string& path, std::string_view leadWhenExisting,
                        std::string_view leadWhenNew, std::initializer_list<std::string_view> rest,
                        std::string& reason);

// Replaces the file with `bytes`: written to a temporary file beside it, then renamed over it, so
// a failure leaves the old file as it was.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace tandrel
