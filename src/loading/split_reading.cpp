#include "loading/split_reading.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/line_cursor.h"

namespace tandrel {

namespace {

// What a reader told its sink, kept for a sink that will hear it later.
struct Call {
    enum class Kind : uint8_t { Record, Title, Skipped, HeaderRow, Units, Refused } kind;
    RecordFields fields;  // a title's text, and why a file is refused, are its RecordText
    DeclaredUnit unit = DeclaredUnit::Metres;
};

// Calls are passed on in batches; the reading thread waits while kMaxBatches are waiting, which
// bounds the memory the rest holds whatever the file's size.
constexpr size_t kBatchCalls = 8192;
constexpr size_t kMaxBatches = 4;

struct Batch {
    std::vector<Call> calls;
    // Copies of the values that do not lie in the text (a trimmed field of a quoted layout
    // column): a deque never moves what it holds.
    std::deque<std::string> owned;
    double done = 0;  // the share of the rest read
};

// Between the reading thread and the one that hands the calls on.
class BatchQueue {
  public:
    // False when the taker has given up: the reader may stop.
    bool Put(std::unique_ptr<Batch> batch) {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return cancelled_ || batches_.size() < kMaxBatches; });
        if (cancelled_) return false;
        batches_.push_back(std::move(batch));
        ready_.notify_one();
        return true;
    }
    void Finish(std::exception_ptr failure) {
        std::lock_guard lock(mutex_);
        finished_ = true;
        failure_ = failure;
        ready_.notify_one();
    }
    // Null once the reader has finished and every batch was taken.
    std::unique_ptr<Batch> Take() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return finished_ || !batches_.empty(); });
        if (batches_.empty()) return nullptr;
        std::unique_ptr<Batch> batch = std::move(batches_.front());
        batches_.pop_front();
        room_.notify_one();
        return batch;
    }
    void Cancel() {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        room_.notify_one();
    }
    std::exception_ptr Failure() {
        std::lock_guard lock(mutex_);
        return failure_;
    }
    // Batches handed on are emptied and used again: fresh memory for each would cost a page
    // fault every few records.
    void Recycle(std::unique_ptr<Batch> batch) {
        batch->calls.clear();
        batch->owned.clear();
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(batch));
    }
    std::unique_ptr<Batch> Spare() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return nullptr;
        std::unique_ptr<Batch> batch = std::move(spare_.back());
        spare_.pop_back();
        return batch;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<std::unique_ptr<Batch>> batches_;
    std::vector<std::unique_ptr<Batch>> spare_;
    bool finished_ = false;
    bool cancelled_ = false;
    std::exception_ptr failure_;
};

struct Cancelled {};

// Keeps the calls of the rest; its line numbers count from the rest's first line.
class BufferingSink final : public ReadSink {
  public:
    BufferingSink(std::string_view text, const LineCursor& lines, BatchQueue& queue)
        : text_(text), lines_(lines), queue_(queue) {}

    bool WantsWholeRecords() const override { return true; }
    void Record(const RecordFields& record) override {
        Call& call = Add(Call::Kind::Record, record);
        call.fields.PointNumber = Kept(record.PointNumber);
        call.fields.FeatureCode = Kept(record.FeatureCode);
        call.fields.Description = Kept(record.Description);
        call.fields.RecordText = Kept(record.RecordText);
    }
    void Title(std::string_view text, int32_t line) override {
        RecordFields fields;
        fields.Line = line;
        Add(Call::Kind::Title, fields).fields.RecordText = Kept(text);
    }
    void Skipped(int32_t line) override {
        RecordFields fields;
        fields.Line = line;
        Add(Call::Kind::Skipped, fields);
    }
    void HeaderRow(int32_t line) override {
        RecordFields fields;
        fields.Line = line;
        Add(Call::Kind::HeaderRow, fields);
    }
    void Units(DeclaredUnit unit) override { Add(Call::Kind::Units, RecordFields{}).unit = unit; }
    void Refused(std::string_view why) override {
        Add(Call::Kind::Refused, RecordFields{}).fields.RecordText = Kept(why);
    }
    void Flush() {
        if (!batch_->calls.empty()) Send();
    }

  private:
    Call& Add(Call::Kind kind, const RecordFields& fields) {
        if (batch_->calls.size() == kBatchCalls) Send();
        return batch_->calls.emplace_back(Call{kind, fields});
    }
    void Send() {
        batch_->done = text_.empty() ? 1.0
                                     : static_cast<double>(lines_.Position()) /
                                           static_cast<double>(text_.size());
        if (!queue_.Put(std::move(batch_))) throw Cancelled{};
        batch_ = queue_.Spare();
        if (!batch_) batch_ = NewBatch();
    }
    static std::unique_ptr<Batch> NewBatch() {
        auto batch = std::make_unique<Batch>();
        batch->calls.reserve(kBatchCalls);
        return batch;
    }
    // A view into the text stays as it is; any other is copied into the batch.
    std::string_view Kept(std::string_view value) {
        if (value.empty()) return {};
        const char* begin = text_.data();
        if (value.data() >= begin && value.data() + value.size() <= begin + text_.size())
            return value;
        return batch_->owned.emplace_back(value);
    }

    std::string_view text_;
    const LineCursor& lines_;
    BatchQueue& queue_;
    std::unique_ptr<Batch> batch_ = NewBatch();
};

// Passes the calls on with the line numbers of the whole text, and counts the records.
class OffsetSink final : public ReadSink {
  public:
    OffsetSink(ReadSink& target, int32_t linesBefore) : target_(target), before_(linesBefore) {}

    bool WantsWholeRecords() const override { return target_.WantsWholeRecords(); }
    void Record(const RecordFields& record) override {
        ++records_;
        if (before_ == 0) return target_.Record(record);
        RecordFields moved = record;
        moved.Line += before_;
        target_.Record(moved);
    }
    void Title(std::string_view text, int32_t line) override {
        target_.Title(text, line + before_);
    }
    void Skipped(int32_t line) override { target_.Skipped(line + before_); }
    void HeaderRow(int32_t line) override { target_.HeaderRow(line + before_); }
    void Units(DeclaredUnit unit) override { target_.Units(unit); }
    void Refused(std::string_view why) override { target_.Refused(why); }

    // A kept call is handed on as it is, its line moved in place.
    void Replay(Call& call) {
        switch (call.kind) {
            case Call::Kind::Record:
                ++records_;
                call.fields.Line += before_;
                target_.Record(call.fields);
                break;
            case Call::Kind::Title:
                Title(call.fields.RecordText, call.fields.Line);
                break;
            case Call::Kind::Skipped:
                Skipped(call.fields.Line);
                break;
            case Call::Kind::HeaderRow:
                HeaderRow(call.fields.Line);
                break;
            case Call::Kind::Units:
                Units(call.unit);
                break;
            case Call::Kind::Refused:
                Refused(call.fields.RecordText);
                break;
        }
    }
    int64_t Records() const { return records_; }

  private:
    ReadSink& target_;
    int32_t before_;
    int64_t records_ = 0;
};

// Stops the reading thread however the taker leaves: the thread must not outlive the text.
class ReadingThread {
  public:
    ReadingThread(BatchQueue& queue, std::thread thread)
        : queue_(queue), thread_(std::move(thread)) {}
    ~ReadingThread() { Stop(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    void Stop() {
        queue_.Cancel();
        Join();
    }

  private:
    BatchQueue& queue_;
    std::thread thread_;
};

}  // namespace

size_t SplitPoint(std::string_view text) {
    const size_t end = text.find_first_of("\r\n", text.size() / 32);
    if (end == std::string_view::npos) return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
    return end + 1;
}

ReadOutcome ReadIntoSink(const FormatDescription& format, std::string_view text,
                         const ReadSettings& settings, ReadSink& sink,
                         const std::function<void(double)>* progress, double from, double to,
                         size_t splitFrom) {
    const auto readWhole = [&] {
        LineCursor lines(text);
        lines.ReportProgress(progress, from, to);
        return format.read(lines, sink, settings);
    };
    const size_t cut =
        format.recordPerLine && text.size() >= splitFrom ? SplitPoint(text) : text.size();
    if (cut >= text.size()) return readWhole();
    const std::string_view first = text.substr(0, cut);
    const std::string_view second = text.substr(cut);
    const double atCut = from + (to - from) * static_cast<double>(cut) / text.size();

    // The rest is read as if its records had begun and no header row lay in it; the first part
    // tells afterwards whether that was so.
    ResolvedLayout layoutWithin;
    ReadSettings within = settings;
    if (settings.layout) {
        layoutWithin = *settings.layout;
        layoutWithin.headerLine = 0;
        within.layout = &layoutWithin;
    }
    within.recordsBegun = true;

    BatchQueue queue;
    LineCursor secondLines(second);
    std::thread thread;
    try {
        thread = std::thread([&] {
            std::exception_ptr failure;
            try {
                BufferingSink buffer(second, secondLines, queue);
                format.read(secondLines, buffer, within);
                buffer.Flush();
            } catch (const Cancelled&) {
            } catch (...) {
                failure = std::current_exception();
            }
            queue.Finish(failure);
        });
    } catch (const std::system_error&) {
        // No thread to be had (the process is short of memory or threads): one reading.
        return readWhole();
    }
    ReadingThread reading(queue, std::move(thread));

    LineCursor firstLines(first);
    firstLines.ReportProgress(progress, from, atCut);
    OffsetSink firstSink(sink, 0);
    format.read(firstLines, firstSink, settings);
    const int32_t firstLineCount = firstLines.LineNumber();
    OffsetSink secondSink(sink, firstLineCount);

    const bool sameAsWhole =
        !settings.layout || ((settings.recordsBegun || firstSink.Records() > 0) &&
                             settings.layout->headerLine <= firstLineCount);
    if (!sameAsWhole) {
        // Rare: a layout file whose records or header row begin after the first part.
        reading.Stop();
        ResolvedLayout layoutAfter = *settings.layout;
        layoutAfter.headerLine = std::max<int64_t>(0, layoutAfter.headerLine - firstLineCount);
        ReadSettings after = settings;
        after.layout = &layoutAfter;
        after.recordsBegun = settings.recordsBegun || firstSink.Records() > 0;
        LineCursor rest(second);
        rest.ReportProgress(progress, atCut, to);
        return format.read(rest, secondSink, after);
    }

    while (std::unique_ptr<Batch> batch = queue.Take()) {
        for (Call& call : batch->calls) secondSink.Replay(call);
        if (progress && *progress) (*progress)(atCut + (to - atCut) * batch->done);
        queue.Recycle(std::move(batch));
    }
    reading.Join();
    if (const std::exception_ptr failure = queue.Failure()) std::rethrow_exception(failure);
    return ReadOutcome::Read;
}

}  // namespace tandrel
