// Line-by-line reading of a file held in memory. CR LF, LF and a lone CR all end a line; a last
// line without an ending still counts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

namespace tandrel {

class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // Reports the share of the text read, from `from` to `to`, every few thousand lines.
    void ReportProgress(const std::function<void(double)>* progress, double from, double to) {
        progress_ = progress && *progress ? progress : nullptr;
        from_ = from;
        to_ = to;
    }

    // The next line without its ending; false at the end of the text.
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        ++lineNumber_;
        if (progress_ && (++lines_ & 0x7fff) == 0)
            (*progress_)(from_ + (to_ - from_) * static_cast<double>(pos_) / text_.size());
        const size_t end = LineEnd();
        if (end == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
            return true;
        }
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return true;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }

    // The text not read yet, for a reader that takes a document whole.
    std::string_view Rest() const { return text_.substr(pos_); }

    // How far into the text the lines read so far reach, in bytes.
    size_t Position() const { return pos_; }

    // The number of the line Next returned last, counted from 1 as editors count them.
    int32_t LineNumber() const { return lineNumber_; }

  private:
    // The next CR or LF at or after pos_. Each of the two is searched for with memchr and its
    // place kept until the cursor passes it, so a file of lone CRs is no slower than one of LFs.
    size_t LineEnd() {
        if (nextLf_ != std::string_view::npos && nextLf_ <= pos_) nextLf_ = Find('\n');
        if (nextCr_ != std::string_view::npos && nextCr_ <= pos_) nextCr_ = Find('\r');
        return std::min(nextLf_, nextCr_);
    }
    size_t Find(char c) const {
        const void* at = std::memchr(text_.data() + pos_, c, text_.size() - pos_);
        return at ? static_cast<size_t>(static_cast<const char*>(at) - text_.data())
                  : std::string_view::npos;
    }

    std::string_view text_;
    size_t pos_ = 0;
    const std::function<void(double)>* progress_ = nullptr;
    double from_ = 0, to_ = 1;
    size_t lines_ = 0;
    int32_t lineNumber_ = 0;
    // Where the next LF and CR were found (npos: none left). One at or before the cursor is
    // searched again; 0 makes the first call search.
    size_t nextLf_ = 0, nextCr_ = 0;
};

inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace tandrel
