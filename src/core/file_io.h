// Whole-file reading, appending and replacing, with the reason when something fails.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/large_pages.h"

namespace tandrel {

// The most bytes one input file may hold: a quarter of the machine's memory, since what is read is
// kept several times over (text, store, report).
size_t InputSizeLimit();

// Why a file could not be read, where the caller treats the cases differently.
enum class ReadFailure { None, Missing, TooLarge, Other };

// A file's bytes read whole, held in memory that is not cleared before the file is read into it
// (clearing a coordinate file's worth of memory costs about what reading it does). The marks a
// text file opens with are skipped, not moved.
class FileBytes {
  public:
    std::string_view View() const { return {data_.get() + start_, size_ - start_}; }
    operator std::string_view() const { return View(); }
    size_t size() const { return size_ - start_; }

    // What the reading needs: room for `count` bytes in all, those already read kept, the rest
    // not cleared.
    void resize(size_t count);
    char* data() { return data_.get(); }
    void Release();
    void SkipFront(size_t count) { start_ += count; }

  private:
    std::unique_ptr<char[], LargeBlockFree> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
    size_t start_ = 0;
};

// Reads the whole file (or stream: a pipe is read to its end) as bytes. False, with a reason, for a
// missing file, a folder, a read error, a file larger than `limit` or too large for the memory
// left; `failure` (when given) tells which.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& reason,
                   ReadFailure* failure = nullptr, size_t limit = InputSizeLimit());
bool ReadFileBytes(const std::string& path, FileBytes& bytes, std::string& reason,
                   ReadFailure* failure = nullptr, size_t limit = InputSizeLimit());

// The same for a file read as text (coordinate and settings files): a UTF-8 byte-order mark at
// its start, which spreadsheet programs write, is dropped so that no reader ever sees it; so are
// further marks right after it.
bool ReadTextFile(const std::string& path, std::string& bytes, std::string& reason,
                  ReadFailure* failure = nullptr);
bool ReadTextFile(const std::string& path, FileBytes& bytes, std::string& reason,
                  ReadFailure* failure = nullptr);

// Adds `rest` to the end of the file under an exclusive lock held for the whole append, so runs
// that add to one file at once never mix. A file that holds nothing yet gets `leadWhenNew` first,
// one that holds something `leadWhenExisting` (after a line end of its own when the file does not
// end in one). The file is never emptied; a failed append takes back only what this call wrote,
// and success is reported only once the data is on disk. A link is followed; a device or pipe is
// written directly.
bool AppendOrCreateFile(const std::string& path, std::string_view leadWhenExisting,
                        std::string_view leadWhenNew, std::initializer_list<std::string_view> rest,
                        std::string& reason);

// The same append made piece by piece, for a text too large to hold whole (a batch report): Open
// takes the lock and writes the lead, Write adds bytes (after a failure it adds nothing more),
// Finish flushes to disk and tells whether every byte is there. An append not finished, or one
// that failed, takes back what it wrote. Nothing takes memory once the file is open.
class FileAppend {
  public:
    FileAppend() = default;
    FileAppend(const FileAppend&) = delete;
    FileAppend& operator=(const FileAppend&) = delete;
    ~FileAppend() { Abandon(); }

    bool Open(const std::string& path, std::string_view leadWhenExisting,
              std::string_view leadWhenNew, std::string& reason);
    void Write(std::string_view bytes);
    bool Finish(std::string& reason);
    // Takes back what this append wrote (as far as the target allows) and lets go of the file.
    void Abandon();
    // Whether what is written can be taken back: a regular file, not a pipe or device.
    bool TakesBack() const { return takesBack_; }

  private:
    int fd_ = -1;
    bool takesBack_ = false;  // a regular file under our lock: what we wrote can be taken back
    bool created_ = false;
    long long before_ = 0;
    long long written_ = 0;
    long long sent_ = 0;  // of what was written, how much was started on its way to disk
    int failure_ = 0;
    std::filesystem::path target_, folder_;
};

// Replaces the file with `bytes`: written to a temporary file of a unique name beside it, flushed,
// then renamed over it, so a failure or a crash leaves the old file as it was. A link is followed
// and the file it names is replaced (the link stays); a device or pipe is written directly; the
// replaced file keeps its permissions; a file without write permission is refused.
bool ReplaceFile(const std::string& path, const std::string& bytes, std::string& reason);

}  // namespace tandrel
