#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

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
    // Read straight into the string, sized from the file where the system tells it.
    const auto expected = std::filesystem::file_size(path, error);
    size_t used = 0;
    bytes.resize(error ? (1 << 16) : static_cast<size_t>(expected) + 1);
    while (true) {
        const size_t got = std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
        used += got;
        if (used < bytes.size()) break;
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(used);
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        bytes.clear();
        return false;
    }
    return true;
}

namespace {

// Writes the pieces and closes the file; false with errno kept when any step failed.
bool WriteAndClose(std::FILE* file, const std::vector<std::string_view>& pieces, int& failure) {
    bool ok = true;
    for (std::string_view piece : pieces)
        if (ok && std::fwrite(piece.data(), 1, piece.size(), file) != piece.size()) {
            ok = false;
            failure = errno;
        }
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    return ok;
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& bytes, std::string& reason) {
    if (!ReadFileBytes(path, bytes, reason)) return false;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    return true;
}

bool AppendOrCreateFile(const std::string& path, std::string_view leadWhenExisting,
                        std::string_view leadWhenNew, std::initializer_list<std::string_view> rest,
                        std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(path, error)) {
        reason = "it is a folder, not a file";
        return false;
    }
    const bool existed = fs::exists(path, error);
    const auto oldSize = existed ? fs::file_size(path, error) : 0;
    std::FILE* file = std::fopen(path.c_str(), existed ? "ab" : "wb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    std::vector<std::string_view> pieces = {existed ? leadWhenExisting : leadWhenNew};
    pieces.insert(pieces.end(), rest.begin(), rest.end());
    int failure = 0;
    if (WriteAndClose(file, pieces, failure)) return true;
    reason = std::strerror(failure);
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
    int failure = 0;
    if (WriteAndClose(file, {bytes}, failure)) {
        fs::rename(temporary, path, error);
        if (!error) return true;
        reason = error.message();
    } else {
        reason = std::strerror(failure);
    }
    fs::remove(temporary, error);
    return false;
}

}  // namespace tandrel
