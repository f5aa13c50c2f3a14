#include "formats/leica_gsi.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/codes.h"
#include "formats/read_sink.h"

namespace tandrel {

namespace {

struct GsiWord {
    int index = 0;
    char unit = 0;  // the last information character
    bool negative = false;
    std::string_view data;
};

// One word of `dataSize` data characters; nothing when it is not of that form.
std::optional<GsiWord> ParseWord(std::string_view token, size_t dataSize) {
    if (token.size() != 7 + dataSize) return std::nullopt;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(token[0]) || !digit(token[1])) return std::nullopt;
    for (size_t i = 2; i < 6; ++i)
        if (!digit(token[i]) && token[i] != '.') return std::nullopt;
    if (token[6] != '+' && token[6] != '-') return std::nullopt;
    return GsiWord{(token[0] - '0') * 10 + (token[1] - '0'), token[5], token[6] == '-',
                   token.substr(7)};
}

// The words of a line, split at blanks: a GSI-16 line opens with "*".
template <typename Visit>
void ForEachToken(std::string_view line, Visit visit) {
    const size_t dataSize = !line.empty() && line[0] == '*' ? 16 : 8;
    if (dataSize == 16) line.remove_prefix(1);
    size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
        const size_t end = std::min(line.find(' ', at), line.size());
        visit(line.substr(at, end - at), dataSize);
        at = end;
    }
}

// The instrument pads numbers and codes with zeros on the left.
std::string_view Unpadded(std::string_view data) {
    const size_t first = data.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : data.substr(first);
}

struct Scale {
    double divisor;
    DeclaredUnit unit;
};

std::optional<Scale> ScaleOf(char unitDigit) {
    switch (unitDigit) {
        case '0':
            return Scale{1e3, DeclaredUnit::Metres};  // millimetres
        case '1':
            return Scale{1e3, DeclaredUnit::UsSurveyFeet};  // thousandths of a foot
        case '6':
            return Scale{1e4, DeclaredUnit::Metres};  // tenths of a millimetre
        case '7':
            return Scale{1e4, DeclaredUnit::UsSurveyFeet};  // ten-thousandths of a foot
        case '8':
            return Scale{1e5, DeclaredUnit::Metres};  // hundredths of a millimetre
        default:
            return std::nullopt;
    }
}

// A coordinate word's value in the file's unit (the unit of its first coordinate word): each word
// carries its own unit, and one in feet among metres is converted rather than taken as metres.
// Nothing when its data is not all digits or its unit is not a length.
std::optional<double> CoordinateValue(const GsiWord& word, std::optional<DeclaredUnit>& unit) {
    const std::optional<Scale> scale = ScaleOf(word.unit);
    if (!scale || word.data.empty()) return std::nullopt;
    double value = 0;
    for (const char c : word.data) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (!unit) unit = scale->unit;
    value = (word.negative ? -value : value) / scale->divisor;
    if (scale->unit == *unit) return value;
    return *unit == DeclaredUnit::Metres ? value * kFeetToMetres : value / kFeetToMetres;
}

}  // namespace

bool IdentifyLeicaGsi(const FirstText& first, ReadSettings&) {
    const std::string_view line = first.line;
    const std::string_view words = !line.empty() && line[0] == '*' ? line.substr(1) : line;
    if (words.substr(0, 2) != "11" || words.size() < 7 || words[6] != '+') return false;
    bool allWords = true;
    ForEachToken(line, [&](std::string_view token, size_t dataSize) {
        allWords = allWords && ParseWord(token, dataSize).has_value();
    });
    return allWords;
}

ReadOutcome ReadLeicaGsi(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    std::string_view line;
    bool unitTold = false;
    // The file's unit: the first coordinate word's, for every record after it.
    std::optional<DeclaredUnit> unit;
    while (lines.Next(line)) {
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        RecordFields record;
        record.Line = lines.LineNumber();
        bool coordinates = false;
        bool unreadable = false;
        bool seen[100] = {};
        ForEachToken(line, [&](std::string_view token, size_t dataSize) {
            const std::optional<GsiWord> word = ParseWord(token, dataSize);
            if (!word) {
                unreadable = true;
                return;
            }
            // A point number or coordinate given twice: which one is meant cannot be known, so
            // the record is counted unusable rather than read with the last.
            const bool repeated = seen[word->index];
            seen[word->index] = true;
            if (repeated && (word->index == 11 || (word->index >= 81 && word->index <= 83))) {
                unreadable = true;
                return;
            }
            if (word->index == 11) record.PointNumber = Unpadded(word->data);
            if (word->index == 71) record.Description = Unpadded(word->data);
            if (word->index < 81 || word->index > 83) return;
            coordinates = true;
            const std::optional<double> value = CoordinateValue(*word, unit);
            if (!value) {
                unreadable = true;
                return;
            }
            (word->index == 81 ? record.X : word->index == 82 ? record.Y : record.Z) = *value;
        });
        if (!coordinates && !unreadable) {
            sink.Skipped(record.Line);
            continue;
        }
        if (unit && !unitTold) {
            sink.Units(*unit);
            unitTold = true;
        }
        record.NotANumber = unreadable;
        sink.Record(record);
    }
    return ReadOutcome::Read;
}

}  // namespace tandrel
