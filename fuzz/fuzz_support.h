// Shared by the fuzz harnesses: a scratch file for the input, prompts answered from the input.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/point_file_layout.h"
#include "core/prompts.h"
#include "formats/read_sink.h"

namespace tandrel::fuzz {

// Writes the input to a file of this process's own and returns its path.
inline std::string WriteScratch(const uint8_t* data, size_t size, const char* name) {
    const std::string path = "/tmp/tandrel-fuzz-" + std::to_string(getpid()) + "-" + name;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

// The column words a fuzzed layout picks from (AUTO twice: header rows deserve the weight).
inline constexpr const char* kLayoutColumns[] = {"PNEZD", "PENZD",  "P-NEZD", "PZ",
                                                 "AUTO",  "PNEZDC", "PNE",    "AUTO"};

// Every question is answered by the next bit of a seed, so inputs explore all answers.
class SeededPrompts : public Prompts {
  public:
    explicit SeededPrompts(uint32_t seed) : seed_(seed) {}
    Answer Ask(Question question, const std::string&) override {
        const uint32_t pick = Next() % (QuestionButtons(question) == Buttons::YesNoCancel ? 3 : 2);
        return pick == 0 ? Answer::Yes : pick == 1 ? Answer::No : Answer::Cancel;
    }
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
    std::optional<std::string> ChoosePrefixes(const std::string&,
                                              const std::vector<std::string>& found) override {
        if (Next() % 2 == 0 || found.empty()) return std::nullopt;
        return found.front() + "," + found.back();
    }

  private:
    uint32_t Next() {
        seed_ = seed_ * 1103515245u + 12345u;
        return seed_ >> 16;
    }
    uint32_t seed_;
};

// A sink that holds a reader to what it promises: records on lines of the text, in order, and
// usable ones with finite coordinates.
class CheckingSink : public ReadSink {
  public:
    explicit CheckingSink(std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n' ||
                (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
                ++lines_;
    }
    bool WantsWholeRecords() const override { return true; }
    void Record(const RecordFields& r) override {
        if (refused || r.Line < last_ || r.Line < 1 || r.Line > lines_) __builtin_trap();
        if (!r.NotANumber && !(std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Z)))
            __builtin_trap();
        last_ = r.Line;
        ++records;
    }
    void Title(std::string_view, int32_t) override {}
    void Skipped(int32_t) override {}
    void Refused(std::string_view why) override {
        if (why.empty()) __builtin_trap();
        refused = true;
    }

    size_t records = 0;
    bool refused = false;

  private:
    int64_t lines_ = 1;  // a last line without an ending counts; so does an empty text's one
    int32_t last_ = 1;
};

}  // namespace tandrel::fuzz
