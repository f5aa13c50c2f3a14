/*
 * Decides whether two paths a run names are one file. A file that exists is matched by device and
 * inode, and a missing one by the absolute path it would be created at. FindFileClash walks the
 * outputs in order. It compares each output with every later output, then with each input, and
 * returns at the first match.
 */
#include "core/output_clash.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tandrel {

namespace fs = std::filesystem;

namespace {

// The path a missing file would be created at: links at its end followed (a link may lead to a
// file not made yet), then made absolute with every link and "." or ".." of its folders resolved.
fs::path WhereWritten(const std::string& path) {
    std::error_code error;
    fs::path at = path;
    // At most 40 hops, so a loop of links ends; the path reached by then is used as it stands. A
    // relative link target is taken from the link's own folder.
    for (int hops = 0; hops < 40; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(at, error)) || error) break;
        const fs::path next = fs::read_symlink(at, error);
        if (error) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    const fs::path absolute = fs::absolute(at, error);
    // Each failure falls back to the lexically normalised path, so "." and ".." are still folded
    // away before the comparison.
    if (error) return at.lexically_normal();
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat first {
    }, second{};
    const bool firstExists = ::stat(a.c_str(), &first) == 0;
    const bool secondExists = ::stat(b.c_str(), &second) == 0;
    // One path that exists and one that does not cannot be one file.
    if (firstExists != secondExists) return false;
    if (firstExists)
        return S_ISREG(first.st_mode) && first.st_dev == second.st_dev &&
               first.st_ino == second.st_ino;
    // Both paths are missing, so they are compared where they would be written. Example:
    // "out/../r.txt" and "r.txt" in one working folder resolve to the same absolute path.
    return WhereWritten(a) == WhereWritten(b);
}

bool DescriptorIsFile(int fd, const std::string& path) {
    if (fd < 0 || path.empty()) return false;
    struct stat open {
    }, named{};
    // Both stat calls must succeed, and the open file must be regular; a descriptor on a pipe
    // gives false.
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && S_ISREG(open.st_mode) &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::optional<FileClash> FindFileClash(const std::vector<NamedFile>& outputs,
                                       const std::vector<NamedFile>& inputs) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (SameFile(outputs[i].path, outputs[j].path))
                return FileClash{outputs[i], outputs[j]};
        for (const NamedFile& input : inputs)
            if (SameFile(outputs[i].path, input.path)) return FileClash{outputs[i], input};
    }
    return std::nullopt;
}

}  // namespace tandrel
