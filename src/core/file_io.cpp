#include "core/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <random>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "core/large_pages.h"

namespace tandrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderReason = "it is a folder, not a file";
constexpr const char* kReadOnlyReason = "the file is read-only";
constexpr const char* kNoMemoryReason = "not enough memory to hold the file (it is too large)";

// Closes on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    // The descriptor, no longer closed here.
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // False (errno kept) when closing reported an error.
    bool Close() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

  private:
    int fd_;
};

std::string Reason(int error) {
    return std::strerror(error);
}

// Writes every byte of every piece, whatever the system takes per call. Takes no memory: once a
// file is opened or made, running out of memory must not stop a write half done.
bool WriteAll(int fd, std::span<const std::string_view> pieces, int& failure) {
    constexpr size_t kAtOnce = 64;
    size_t first = 0;   // the first piece not yet written whole
    size_t offset = 0;  // how much of it is
    while (first < pieces.size()) {
        iovec vector[kAtOnce];
        size_t count = 0;
        for (size_t i = first; i < pieces.size() && count < kAtOnce; ++i, ++count) {
            const size_t skip = i == first ? offset : 0;
            vector[count] = {const_cast<char*>(pieces[i].data()) + skip, pieces[i].size() - skip};
        }
        const ssize_t written = ::writev(fd, vector, static_cast<int>(count));
        if (written < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            return false;
        }
        size_t left = static_cast<size_t>(written);
        while (first < pieces.size() && left >= pieces[first].size() - offset) {
            left -= pieces[first].size() - offset;
            offset = 0;
            ++first;
        }
        offset += left;
    }
    return true;
}

// Flushes a file's data to disk. Pipes and devices have nothing to flush.
bool Flush(int fd, int& failure) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == EROFS) return true;
    failure = errno;
    return false;
}

// Makes a rename or a new name in the folder durable.
bool FlushFolder(const fs::path& folder, int& failure) {
    Descriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) {
        failure = errno;
        return false;
    }
    return Flush(fd.get(), failure);
}

// The path with every symbolic link at its end followed, so that the file it names is what gets
// written (the link itself stays). A link that leads nowhere gives the path of the missing file.
bool FollowLinks(const std::string& path, fs::path& target, std::string& reason) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error)) || error) return true;
        const fs::path next = fs::read_symlink(target, error);
        if (error) {
            reason = error.message();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    reason = Reason(ELOOP);
    return false;
}

// Root writes through permission bits; a file nobody may write is still refused.
bool WritePermitted(const std::string& path, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

enum class Target { Missing, Regular, Special };

// What a write to `path` reaches. A regular file, or the missing file a link leads to, is named by
// its own path with the links followed; a device or a pipe (including the system's /dev/stdout,
// whose link names no real file) keeps the path given. A folder, and a file nobody may write, are
// refused.
bool Examine(const std::string& path, fs::path& target, struct stat& st, Target& kind,
             std::string& reason) {
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        reason = Reason(errno);
        return false;
    }
    kind = !exists ? Target::Missing : S_ISREG(st.st_mode) ? Target::Regular : Target::Special;
    if (exists && S_ISDIR(st.st_mode)) {
        reason = kFolderReason;
        return false;
    }
    if (kind == Target::Special) {
        target = path;
        return true;
    }
    if (!FollowLinks(path, target, reason)) return false;
    if (kind == Target::Regular && !WritePermitted(target.string(), st)) {
        reason = kReadOnlyReason;
        return false;
    }
    return true;
}

// Devices and pipes are written as they are: they cannot be replaced or locked meaningfully.
bool WriteDirectly(const fs::path& target, const std::vector<std::string_view>& pieces,
                   std::string& reason) {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    int failure = 0;
    if (!fd.valid() || !WriteAll(fd.get(), pieces, failure) || !fd.Close()) {
        reason = Reason(failure ? failure : errno);
        return false;
    }
    return true;
}

// The descriptor of this process that `path` names (/dev/stdout, /dev/fd/N, /proc/self/fd/N),
// or -1. Behind such a name is the program's own output, often a shell's redirection to a
// regular file: it is written through the open descriptor, after what went there before, never
// replaced or reopened from its start.
int OwnDescriptor(const std::string& path) {
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/fd/";
    auto named = [&self](const std::string& at) {
        for (const std::string& folder : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                          std::string("/proc/thread-self/fd/"), self}) {
            if (at.rfind(folder, 0) != 0) continue;
            const std::string digits = at.substr(folder.size());
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                return -1;
            const int fd = std::stoi(digits);
            return ::fcntl(fd, F_GETFD) == -1 ? -1 : fd;
        }
        return -1;
    };
    fs::path at = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (const int fd = named(at.lexically_normal().string()); fd >= 0) return fd;
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error)) || error) return -1;
        const fs::path next = fs::read_symlink(at, error);
        if (error) return -1;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return -1;
}

bool WriteThroughDescriptor(int own, const std::vector<std::string_view>& pieces,
                            std::string& reason) {
    Descriptor fd(::fcntl(own, F_DUPFD_CLOEXEC, 0));
    int failure = 0;
    if (!fd.valid() || !WriteAll(fd.get(), pieces, failure) || !fd.Close()) {
        reason = Reason(failure ? failure : errno);
        return false;
    }
    return true;
}

bool LastByteEndsLine(int fd, off_t size) {
    char last = 0;
    // A file opened for writing only cannot be read: take it as ending its lines.
    if (::pread(fd, &last, 1, size - 1) != 1) return true;
    return last == '\n' || last == '\r';
}

// Opens the report file for appending and locks it, creating it when it does not exist. The lock
// is taken on the file that still bears the name, so a file removed by another run meanwhile is
// not written into.
bool OpenLocked(const fs::path& target, Descriptor& fd, bool& created, struct stat& st,
                std::string& reason) {
    const int flags = O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = false;
        int raw = ::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | flags, 0666);
        if (raw >= 0) {
            created = true;
        } else if (errno == EEXIST) {
            raw = ::open(target.c_str(), O_RDWR | flags);
            if (raw < 0 && errno == EACCES) raw = ::open(target.c_str(), O_WRONLY | flags);
            if (raw < 0 && errno == ENOENT) continue;
        }
        if (raw < 0) {
            reason = errno == EISDIR ? kFolderReason : Reason(errno);
            return false;
        }
        fd.Reset(raw);
        if (::fstat(fd.get(), &st) != 0) {
            reason = Reason(errno);
            return false;
        }
        // Replaced by something else since it was looked at: written as it is, unlocked.
        if (!S_ISREG(st.st_mode)) return true;
        if (!created && !WritePermitted(target.string(), st)) {
            reason = kReadOnlyReason;
            return false;
        }
        while (::flock(fd.get(), LOCK_EX) != 0)
            if (errno != EINTR) {
                reason = Reason(errno);
                return false;
            }
        struct stat named {};
        if (::stat(target.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
            named.st_ino == st.st_ino) {
            ::fstat(fd.get(), &st);
            return true;
        }
        fd.Close();
    }
    reason = "the file keeps being replaced by another program";
    return false;
}

std::string TemporaryName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::string name = ".tandrel-";
    for (int i = 0; i < 8; ++i) name += kLetters[device() % (sizeof kLetters - 1)];
    return name;
}

}  // namespace

size_t InputSizeLimit() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return size_t(1) << 30;
    return static_cast<size_t>(pages) / 4 * static_cast<size_t>(pageSize);
}

void FileBytes::resize(size_t count) {
    if (count > capacity_) {
        std::unique_ptr<char[], LargeBlockFree> grown(static_cast<char*>(AllocateLarge(count)),
                                                       LargeBlockFree{count});
        if (size_ > 0) std::memcpy(grown.get(), data_.get(), std::min(size_, count));
        data_ = std::move(grown);
        capacity_ = count;
    }
    size_ = count;
}

void FileBytes::Release() {
    data_.reset();
    size_ = capacity_ = start_ = 0;
}

namespace {

void Release(std::string& bytes) {
    bytes = std::string();
}
void Release(FileBytes& bytes) {
    bytes.Release();
}
// Room for `count` bytes in all, in large pages; a string clears what it adds.
void Grow(std::string& bytes, size_t count) {
    ReserveInLargePages(bytes, count);
    bytes.resize(count);
}
void Grow(FileBytes& bytes, size_t count) {
    bytes.resize(count);
}

// The bytes a text file opens with that no reader sees: a UTF-8 byte-order mark, which
// spreadsheet programs write, and further marks right after it (a file that went through two
// programs that each add the mark starts with it twice).
size_t LeadingMarks(std::string_view bytes) {
    size_t marks = 0;
    while (bytes.substr(marks, 3) == "\xEF\xBB\xBF") marks += 3;
    return marks;
}

// Reads [at, at + count) of the file: the bytes read (fewer at its end), or -1 with errno.
ssize_t ReadAt(int fd, char* into, size_t count, off_t at) {
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, into + done, count - done, at + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// From this size a file's two halves are read side by side.
constexpr size_t kReadHalvesFrom = size_t{8} << 20;

// The first `size` bytes of a big file, its halves read on two threads: copying the text, and
// clearing the fresh memory it goes to, take about as long as reading it does, and at this point
// the other core has nothing to do. Gives how many bytes from the start were read without a gap
// (fewer when the file has shrunk meanwhile), or -1 with errno.
ssize_t ReadHalvesSideBySide(int fd, char* into, size_t size) {
    const size_t half = size / 2;
    ssize_t later = 0;
    int laterError = 0;
    std::thread other;
    try {
        other = std::thread([&] {
            later = ReadAt(fd, into + half, size - half, static_cast<off_t>(half));
            if (later < 0) laterError = errno;
        });
    } catch (const std::system_error&) {
        return ReadAt(fd, into, size, 0);
    }
    const ssize_t first = ReadAt(fd, into, half, 0);
    const int firstError = errno;
    other.join();
    if (first < 0) {
        errno = firstError;
        return -1;
    }
    if (static_cast<size_t>(first) < half) return first;
    if (later < 0) {
        errno = laterError;
        return -1;
    }
    return static_cast<ssize_t>(half) + later;
}

template <typename Bytes>
bool ReadBytesInto(const std::string& path, Bytes& bytes, std::string& reason, ReadFailure* failure,
                   size_t limit) {
    Release(bytes);
    ReadFailure ignored;
    ReadFailure& kind = failure ? *failure : ignored;
    kind = ReadFailure::Other;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
        if (errno == ENOENT) kind = ReadFailure::Missing;
        reason = Reason(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = kFolderReason;
        return false;
    }
    const bool sized = S_ISREG(st.st_mode) && st.st_size > 0;
    const auto tooLarge = [&] {
        kind = ReadFailure::TooLarge;
        reason = "the file is too large (more than " + std::to_string(limit >> 20) + " MB)";
        Release(bytes);
        return false;
    };
    if (sized && static_cast<uintmax_t>(st.st_size) > limit) return tooLarge();
    try {
        // Read straight into the buffer, sized from the file where the system tells it; a stream
        // grows until its end.
        size_t used = 0;
        const size_t first = sized ? static_cast<size_t>(st.st_size) + 1 : size_t(1) << 16;
        Grow(bytes, first);
        if (sized && first > kReadHalvesFrom && std::thread::hardware_concurrency() > 1) {
            const ssize_t got = ReadHalvesSideBySide(fd.get(), bytes.data(), first - 1);
            if (got < 0 || ::lseek(fd.get(), got, SEEK_SET) < 0) {
                reason = Reason(errno);
                Release(bytes);
                return false;
            }
            used = static_cast<size_t>(got);
        }
        // The rest: all of a small file or a stream, what a big one gained meanwhile.
        while (true) {
            const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
            if (got < 0) {
                if (errno == EINTR) continue;
                reason = Reason(errno);
                Release(bytes);
                return false;
            }
            if (got == 0) break;
            used += static_cast<size_t>(got);
            if (used > limit) return tooLarge();
            if (used == bytes.size()) {
                const size_t more = std::min(bytes.size() * 2, limit + 1);
                Grow(bytes, more);
            }
        }
        bytes.resize(used);
        kind = ReadFailure::None;
    } catch (const std::bad_alloc&) {
        kind = ReadFailure::TooLarge;
        reason = kNoMemoryReason;
        Release(bytes);
        return false;
    }
    return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason,
                   ReadFailure* failure, size_t limit) {
    return ReadBytesInto(path, bytes, reason, failure, limit);
}

bool ReadFileBytes(const std::string& path, FileBytes& bytes, std::string& reason,
                   ReadFailure* failure, size_t limit) {
    return ReadBytesInto(path, bytes, reason, failure, limit);
}

bool ReadTextFile(const std::string& path, std::string& bytes, std::string& reason,
                  ReadFailure* failure) {
    if (!ReadFileBytes(path, bytes, reason, failure)) return false;
    bytes.erase(0, LeadingMarks(bytes));
    return true;
}

bool ReadTextFile(const std::string& path, FileBytes& bytes, std::string& reason,
                  ReadFailure* failure) {
    if (!ReadFileBytes(path, bytes, reason, failure)) return false;
    bytes.SkipFront(LeadingMarks(bytes));
    return true;
}

bool FileAppend::Open(const std::string& path, std::string_view leadWhenExisting,
                      std::string_view leadWhenNew, std::string& reason) {
    Abandon();
    failure_ = 0;
    written_ = 0;
    sent_ = 0;
    takesBack_ = false;
    created_ = false;
    // Output that is not a file of its own is written as it is, without a lock.
    if (const int own = OwnDescriptor(path); own >= 0) {
        fd_ = ::fcntl(own, F_DUPFD_CLOEXEC, 0);
    } else {
        fs::path target;
        struct stat st {};
        Target kind = Target::Missing;
        if (!Examine(path, target, st, kind, reason)) return false;
        if (kind == Target::Special) {
            fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        } else {
            // Made before the file is: running out of memory after that would leave it behind.
            target_ = target;
            folder_ = target.parent_path();
            Descriptor fd;
            if (!OpenLocked(target, fd, created_, st, reason)) return false;
            fd_ = fd.Release();
            takesBack_ = true;
            before_ = S_ISREG(st.st_mode) ? st.st_size : 0;
            // A report cut short by a crash must not have the next one glued to its last line.
            if (before_ > 0 && !LastByteEndsLine(fd_, before_)) Write("\r\n");
            Write(before_ > 0 ? leadWhenExisting : leadWhenNew);
            return true;
        }
    }
    if (fd_ < 0) {
        reason = Reason(errno);
        return false;
    }
    Write(leadWhenNew);
    return true;
}

void FileAppend::Write(std::string_view bytes) {
    if (fd_ < 0 || failure_ != 0 || bytes.empty()) return;
    // Counted whether or not it all went in: a write stopped part way has still put some of it
    // in the file, and taking the run back must cut that too.
    written_ += static_cast<long long>(bytes.size());
    WriteAll(fd_, std::span(&bytes, 1), failure_);
#if defined(__linux__)
    // A long append (a batch report) is started on its way to disk a stretch at a time as it is
    // written, so that Finish waits for the last stretches and the flush, not for all of it.
    constexpr long long kStretch = 8ll << 20;
    while (takesBack_ && written_ - sent_ >= kStretch) {
        ::sync_file_range(fd_, before_ + sent_, kStretch, SYNC_FILE_RANGE_WRITE);
        sent_ += kStretch;
    }
#endif
}

bool FileAppend::Finish(std::string& reason) {
    if (fd_ < 0) {
        reason = Reason(EBADF);
        return false;
    }
    if (failure_ == 0 && takesBack_ && Flush(fd_, failure_) && created_)
        FlushFolder(folder_, failure_);
    if (failure_ != 0) {
        reason = Reason(failure_);
        Abandon();
        return false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed == 0) return true;
    reason = Reason(errno);
    return false;
}

void FileAppend::Abandon() {
    if (fd_ < 0) return;
    // Still under the lock, so nothing after `before_` belongs to another run.
    if (takesBack_) {
        if (created_) {
            ::unlink(target_.c_str());
        } else {
            struct stat now {};
            if (::fstat(fd_, &now) == 0 && now.st_size <= before_ + written_)
                (void)::ftruncate(fd_, before_);
        }
    }
    ::close(fd_);
    fd_ = -1;
}

bool AppendOrCreateFile(const std::string& path, std::string_view leadWhenExisting,
                        std::string_view leadWhenNew, std::initializer_list<std::string_view> rest,
                        std::string& reason) {
    FileAppend append;
    if (!append.Open(path, leadWhenExisting, leadWhenNew, reason)) return false;
    for (const std::string_view piece : rest) append.Write(piece);
    return append.Finish(reason);
}

bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason) {
    if (const int own = OwnDescriptor(path); own >= 0)
        return WriteThroughDescriptor(own, {bytes}, reason);
    fs::path target;
    struct stat st {};
    Target kind = Target::Missing;
    if (!Examine(path, target, st, kind, reason)) return false;
    if (kind == Target::Special) return WriteDirectly(target, {bytes}, reason);
    const bool exists = kind == Target::Regular;

    // Made before the temporary file is, which nothing may then leave behind.
    const fs::path folder = target.parent_path();
    const std::vector<std::string_view> pieces = {bytes};
    fs::path temporary;
    Descriptor fd;
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temporary = folder / TemporaryName();
        // Exclusive and never through a link: whatever already bears the name is left alone.
        const int raw =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   exists ? 0600 : 0666);
        if (raw >= 0) {
            fd.Reset(raw);
        } else if (errno != EEXIST) {
            reason = Reason(errno);
            return false;
        }
    }
    if (!fd.valid()) {
        reason = Reason(EEXIST);
        return false;
    }
    int failure = 0;
    bool ok = true;
    if (exists) {
        // Owner first: changing it clears the set-id bits that the mode then puts back.
        (void)::fchown(fd.get(), st.st_uid, st.st_gid);
        ok = ::fchmod(fd.get(), st.st_mode & 07777) == 0 || ((failure = errno), false);
    }
    ok = ok && WriteAll(fd.get(), pieces, failure) && Flush(fd.get(), failure);
    if (ok && !fd.Close()) ok = (failure = errno, false);
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = (failure = errno, false);
    if (!ok) {
        ::unlink(temporary.c_str());
        reason = Reason(failure);
        return false;
    }
    if (!FlushFolder(folder, failure)) {
        reason = "written, but not flushed to disk: " + Reason(failure);
        return false;
    }
    return true;
}

}  // namespace tandrel
