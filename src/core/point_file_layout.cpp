/*
 * Checks the columns word a user types and converts the delimiter and decimal-mark settings
 * between enum values and the words used on the command line and in the settings file. It also
 * names length units, gives metres per unit and matches height-unit words. The two word tables are
 * indexed by enum value, so each entry's position must equal its value in the enum declaration.
 * LayoutDescription builds the one-line summary the window shows from those same words.
 */
#include "core/point_file_layout.h"

#include <array>

#include "core/codes.h"
#include "core/text.h"

namespace tandrel {

namespace {

struct Named {
    const char* word;
    uint8_t value;
};
// Position equals value in each table. DelimiterWord and DecimalWord index by the enum, and the
// FromWord functions cast the value back, so reordering a table without the enum would mismatch
// words in both directions.
constexpr std::array<Named, 5> kDelimiters = {
    {{"auto", 0}, {"comma", 1}, {"semicolon", 2}, {"tab", 3}, {"blanks", 4}}};
constexpr std::array<Named, 3> kMarks = {{{"auto", 0}, {"point", 1}, {"comma", 2}}};

// Compares without case and returns the first match: "Comma" and "COMMA" both find 1.
template <size_t N>
std::optional<uint8_t> Lookup(const std::array<Named, N>& names, std::string_view word) {
    for (const Named& n : names)
        if (EqualsFolded(word, n.word)) return n.value;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ParseColumnsWord(std::string_view text, std::string& why) {
    // Spaces are trimmed from the ends and letters folded to upper case before any check, so "
    // pnezd " is checked and returned as "PNEZD".
    const std::string word = FoldUpper(Trim(text));
    if (word == "AUTO") return word;
    // An empty word passes this loop untouched and is refused below for lacking P.
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (std::string_view("PNEZDCOAH-").find(c) == std::string_view::npos) {
            why = "unknown column letter '" + std::string(1, c) +
                  "' (use P N E Z D C, O A H for longitude, latitude and height, - for a column "
                  "to ignore, or auto)";
            return std::nullopt;
        }
        // '-' may repeat because several columns can be ignored: "P-N-E" passes, while "PNNE"
        // reports N given twice.
        if (c != '-' && word.find(c, i + 1) != std::string::npos) {
            why = "column letter " + std::string(1, c) + " given twice";
            return std::nullopt;
        }
    }
    auto has = [&word](char c) { return word.find(c) != std::string::npos; };
    // Example: "PNA" mixes latitude with northing and is refused here, before the completeness
    // check.
    if ((has('O') || has('A')) && (has('N') || has('E'))) {
        why = "longitude and latitude (O, A) and northing and easting (N, E) exclude each other";
        return std::nullopt;
    }
    // P is required along with one of N with E, O with A, Z, or H. "PZ" passes alone, while "PN"
    // and "PO" fail.
    if (!has('P') || !((has('N') && has('E')) || (has('O') && has('A')) || has('Z') || has('H'))) {
        why = "the columns need P and N with E, O with A, or Z";
        return std::nullopt;
    }
    return word;
}

const char* DelimiterWord(FieldDelimiter delimiter) {
    // Each table lists every enumerator, so any enum value indexes a word.
    return kDelimiters[static_cast<size_t>(delimiter)].word;
}

const char* DecimalWord(DecimalMark mark) {
    return kMarks[static_cast<size_t>(mark)].word;
}

std::optional<FieldDelimiter> DelimiterFromWord(std::string_view word) {
    const auto value = Lookup(kDelimiters, word);
    // Example: "Tab" finds 3, which casts back to FieldDelimiter::Tab.
    return value ? std::optional(static_cast<FieldDelimiter>(*value)) : std::nullopt;
}

std::optional<DecimalMark> DecimalFromWord(std::string_view word) {
    const auto value = Lookup(kMarks, word);
    return value ? std::optional(static_cast<DecimalMark>(*value)) : std::nullopt;
}

const char* LengthUnitName(LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Metres:
            return "metres";
        case LengthUnit::UsSurveyFeet:
            return "US survey feet";
        case LengthUnit::InternationalFeet:
            return "international feet";
        case LengthUnit::Unsaid:
            break;
    }
    return "unsaid";
}

double MetresIn(LengthUnit unit) {
    switch (unit) {
        case LengthUnit::UsSurveyFeet:
            return kFeetToMetres;
        case LengthUnit::InternationalFeet:
            return 0.3048;  // exactly, against the US survey foot's 1200/3937 m
        default:
            return 1.0;
    }
}

const char* HeightUnitWord(LengthUnit unit) {
    switch (unit) {
        case LengthUnit::UsSurveyFeet:
            return "ftUS";
        case LengthUnit::InternationalFeet:
            return "ft";
        default:
            return "m";
    }
}

std::optional<LengthUnit> HeightUnitFromWord(std::string_view word) {
    // Matched exactly, case counted: "m", "ft" and "ftUS" match, while "FT" or "M" give nullopt.
    // Unsaid is not tried, so no word maps to it.
    for (const LengthUnit unit :
         {LengthUnit::Metres, LengthUnit::InternationalFeet, LengthUnit::UsSurveyFeet})
        if (word == HeightUnitWord(unit)) return unit;
    return std::nullopt;
}

bool LayoutConflicts(const PointFileLayout& layout) {
    // A conflict needs both settings to be comma; an automatic delimiter or mark never conflicts.
    return layout.Delimiter == FieldDelimiter::Comma && layout.Decimal == DecimalMark::Comma;
}

std::string LayoutDescription(const PointFileLayout& layout) {
    if (!layout.Active()) return "Detect format";
    // A fixed columns word is shown as stored, in upper case. Example: "PNEZD" with comma and
    // Point gives "PNEZD, comma, decimal point".
    const std::string columns = layout.AutoColumns() ? "columns from header row" : layout.Columns;
    const std::string delimiter = layout.Delimiter == FieldDelimiter::Auto
                                      ? "automatic delimiter"
                                      : DelimiterWord(layout.Delimiter);
    const std::string mark = layout.Decimal == DecimalMark::Auto
                                 ? "automatic decimal mark"
                                 : std::string("decimal ") + DecimalWord(layout.Decimal);
    return columns + ", " + delimiter + ", " + mark;
}

}  // namespace tandrel
