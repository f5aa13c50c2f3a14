// A sink that keeps every call a reader makes, so that a reader is tested on a string.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/line_cursor.h"
#include "formats/format_table.h"
#include "formats/read_sink.h"

namespace tandrel::test {

// One call made on the sink, flattened so that tables of expected calls compare with == and print
// through operator<< when a check fails. Fields that a kind does not use stay empty or zero.
struct Collected {
    enum class Kind { Record, Title, Skipped, HeaderRow } kind = Kind::Record;
    int32_t line = 0;
    std::string number, feature, description, text;  // text: a title's, or the record text
    double x = 0, y = 0, z = 0;

    bool operator==(const Collected&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Collected& c) {
    // Indexed by the enum's value, so the names must follow the order Record, Title, Skipped,
    // HeaderRow.
    const char* kinds[] = {"record", "title", "skipped", "header row"};
    return out << kinds[static_cast<int>(c.kind)] << " line " << c.line << " [" << c.number << "|"
               << c.x << "|" << c.y << "|" << c.z << "|" << c.description << "|" << c.feature << "|"
               << c.text << "]";
}

// Keeps calls in the order the reader made them. Units and the refusal are kept outside `calls`,
// and a later Refused replaces an earlier one.
class CollectingSink final : public ReadSink {
  public:
    explicit CollectingSink(bool wholeRecords = true) : whole_(wholeRecords) {}

    // Returns the flag given at construction, so a test can run a reader in both modes; whole
    // records is the default.
    bool WantsWholeRecords() const override { return whole_; }
    void Record(const RecordFields& r) override {
        // The string views in RecordFields are copied into owned strings, so the entries outlive
        // the reader's buffer.
        calls.push_back({Collected::Kind::Record, r.Line, std::string(r.PointNumber),
                         std::string(r.FeatureCode), std::string(r.Description),
                         std::string(r.RecordText), r.X, r.Y, r.Z});
    }
    void Title(std::string_view text, int32_t line) override {
        Collected c;
        c.kind = Collected::Kind::Title;
        c.line = line;
        c.text = text;
        calls.push_back(c);
    }
    void Skipped(int32_t line) override { Line(Collected::Kind::Skipped, line); }
    void HeaderRow(int32_t line) override { Line(Collected::Kind::HeaderRow, line); }
    void Units(DeclaredUnit unit) override { units.push_back(unit); }
    void Refused(std::string_view why) override { refusal = why; }

    // Filters `calls` by kind and keeps their order; LinesOf builds on it to compare line numbers
    // only.
    std::vector<Collected> Of(Collected::Kind kind) const {
        std::vector<Collected> chosen;
        for (const Collected& c : calls)
            if (c.kind == kind) chosen.push_back(c);
        return chosen;
    }
    std::vector<int32_t> LinesOf(Collected::Kind kind) const {
        std::vector<int32_t> lines;
        for (const Collected& c : Of(kind)) lines.push_back(c.line);
        return lines;
    }

    std::vector<Collected> calls;

  private:
    void Line(Collected::Kind kind, int32_t line) {
        Collected c;
        c.kind = kind;
        c.line = line;
        calls.push_back(c);
    }

    bool whole_;

  public:
    std::vector<DeclaredUnit> units;
    std::string refusal;
};

// One pass of a format's reader, through its row, over `text`.
inline ReadOutcome ReadText(FormatKey format, std::string_view text, ReadSink& sink,
                            const ReadSettings& settings = {}) {
    // The cursor is built over `text` and handed, with the sink and settings, to the read function
    // of the format's row.
    LineCursor lines(text);
    return FindFormat(format)->read(lines, sink, settings);
}

// A record as a reader gives it, for tables of expected records.
inline Collected Rec(int32_t line, std::string number, double x, double y, double z,
                     std::string description = "", std::string feature = "",
                     std::string text = "") {
    // kind keeps its default Record, so the result compares equal to what Record pushes.
    Collected c;
    c.line = line;
    c.number = std::move(number);
    c.x = x;
    c.y = y;
    c.z = z;
    c.description = std::move(description);
    c.feature = std::move(feature);
    c.text = std::move(text);
    return c;
}

}  // namespace tandrel::test
