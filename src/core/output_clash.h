// Whether two of the files a run names are one file: an output written over an input, or two
// outputs over each other, loses data whatever order they are written in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tandrel {

// A file the run names, with what it is to the run ("report file", "field file"...).
struct NamedFile {
    std::string role;
    std::string path;
};

// Two named files that are one file.
struct FileClash {
    NamedFile first;   // the output
    NamedFile second;  // the other output, or the input it would be written over
};

// True when both paths name one file: the same device and inode when it exists, the same path
// with every link followed otherwise. A device or a pipe is never a clash: it holds nothing that
// writing to it could destroy, and /dev/stdout may rightly take several outputs.
bool SameFile(const std::string& a, const std::string& b);

// True when the open descriptor `fd` is the regular file `path` (same device and inode).
bool DescriptorIsFile(int fd, const std::string& path);

// The first output that is another output or one of the inputs, compared in the order given.
// Empty paths name nothing.
std::optional<FileClash> FindFileClash(const std::vector<NamedFile>& outputs,
                                       const std::vector<NamedFile>& inputs);

}  // namespace tandrel
