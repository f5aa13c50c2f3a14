// What AddShot needs to know about the file being read, and the loaded-file bookkeeping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/codes.h"

namespace tandrel {

struct LoadingContext {
    double ConversionFactor = 1.0;
    std::vector<std::string> DiscardPrefixes;  // upper case, stripped in order, at most one a shot
    bool ControlFileMode = false;
    bool ControlMarkerFound = false;
    FileFormat CurrentFormat = FileFormat::Unrecognized;
    // Scanning-pass findings of the load in progress.
    bool UnitsSuspectFound = false;
    bool PrefixesFound = false;
    std::vector<std::string> FoundPrefixes;  // distinct, in order of first appearance
};

struct LoadedFileList {
    std::vector<std::string> Entries;  // list prefix + full path, in load order
    std::string FileListText = "Files:";
    int32_t FileCount = 0;
    std::string FirstFilePath;
    FileFormat FirstFileFormat = FileFormat::Unrecognized;
};

}  // namespace tandrel
