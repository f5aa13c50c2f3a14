#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace tandrel {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason) {
    bytes.clear();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        reason = "it is a folder, not a file";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.append(buffer, got);
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        bytes.clear();
        return false;
    }
    return true;
}

bool AppendOrCreateFile(const std::string& path, const std::string& whenExisting,
                        const std::string& whenNew, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error)) {
        reason = "it is a folder, not a file";
        return false;
    }
    const bool existed = fs::exists(path, error);
    const auto oldSize = existed ? fs::file_size(path, error) : 0;
    const std::string& bytes = existed ? whenExisting : whenNew;

    std::FILE* file = std::fopen(path.c_str(), existed ? "ab" : "wb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int savedErrno = errno;
    ok = std::fflush(file) == 0 && ok;
    if (!ok) savedErrno = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok) return true;
    reason = std::strerror(savedErrno);
    // Undo the partial write.
    if (existed)
        fs::resize_file(path, oldSize, error);
    else
        fs::remove(path, error);
    return false;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error)) {
        reason = "it is a folder, not a file";
        return false;
    }
    const std::string temporary = path + ".tandrel-new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int savedErrno = errno;
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok) {
        fs::rename(temporary, path, error);
        if (!error) return true;
        reason = error.message();
    } else {
        reason = std::strerror(savedErrno);
    }
    fs::remove(temporary, error);
    return false;
}

}  // namespace tandrel
