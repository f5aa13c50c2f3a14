#include "formats/delimited_layout.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/header_row.h"
#include "formats/read_sink.h"

namespace tandrel {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char SeparatorOf(FieldDelimiter delimiter) {
    switch (delimiter) {
        case FieldDelimiter::Comma:
            return ',';
        case FieldDelimiter::Semicolon:
            return ';';
        case FieldDelimiter::Tab:
            return '\t';
        default:
            return 0;
    }
}

// Blank lines, and lines whose fields are all empty (",,,," left by spreadsheets), carry nothing.
bool CarriesNothing(const std::vector<std::string>& fields) {
    for (const std::string& f : fields)
        if (!f.empty()) return false;
    return true;
}

bool IsComment(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos && line[first] == '#';
}

// A whole field that is one number: sign, digits with at most one decimal mark, exponent.
std::optional<double> FieldNumber(std::string_view field, MarksAccepted marks) {
    std::string text(field);
    size_t i = 0;
    if (!text.empty() && text[0] == '+')
        text.erase(0, 1);  // the number reader takes no plus sign
    else if (!text.empty() && text[0] == '-')
        i = 1;
    int digits = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (!mark && ((c == '.' && marks != MarksAccepted::Comma) ||
                             (c == ',' && marks != MarksAccepted::Point))) {
            mark = true;
            text[i] = '.';
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t expDigits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j == expDigits) return std::nullopt;
        i = j;
    }
    if (i != text.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Beyond a double's range reads as not measured, as everywhere else.
    return ec == std::errc() ? value : 0.0;
}

// The field under a column letter; empty when the line is shorter or the column is absent.
// Longitude and latitude are read where easting and northing are (loading converts them), a
// height where the elevation is when the file gives no elevation.
struct ColumnMap {
    std::array<int, 6> index{-1, -1, -1, -1, -1, -1};  // P N E Z D C

    explicit ColumnMap(std::string_view letters) {
        for (size_t i = 0; i < letters.size(); ++i) {
            const char c = letters[i];
            const char letter = c == 'O' ? 'E' : c == 'A' ? 'N' : c == 'H' ? 'Z' : c;
            const size_t k = std::string_view("PNEZDC").find(letter);
            if (k == std::string_view::npos || (c == 'H' && letters.find('Z') != letters.npos))
                continue;
            index[k] = static_cast<int>(i);
        }
    }
    const std::string& Get(const std::vector<std::string>& fields, char letter) const {
        static const std::string none;
        const int i = index[std::string_view("PNEZDC").find(letter)];
        return i >= 0 && static_cast<size_t>(i) < fields.size() ? fields[static_cast<size_t>(i)]
                                                                : none;
    }
};

// Before the first record a line is a record only when it reads as one: a point number, every
// coordinate given a number, and northing with easting or an elevation.
bool ReadsAsRecord(const std::vector<std::string>& fields, const ColumnMap& columns,
                   MarksAccepted marks, bool* commaInNumber = nullptr) {
    if (columns.Get(fields, 'P').empty()) return false;
    bool numbers[3] = {false, false, false};
    const char letters[3] = {'N', 'E', 'Z'};
    for (int k = 0; k < 3; ++k) {
        const std::string& field = columns.Get(fields, letters[k]);
        if (field.empty()) continue;
        if (!FieldNumber(field, marks)) return false;
        numbers[k] = true;
        if (commaInNumber && field.find(',') != std::string::npos) *commaInNumber = true;
    }
    return (numbers[0] && numbers[1]) || numbers[2];
}

// The delimiters to try on a line: the one given, or those the line holds (blanks always last).
// The comma is never the delimiter of numbers written with a decimal comma.
std::vector<FieldDelimiter> Candidates(FieldDelimiter given, DecimalMark decimal,
                                       std::string_view line) {
    if (given != FieldDelimiter::Auto) return {given};
    std::vector<FieldDelimiter> found;
    if (line.find('\t') != std::string_view::npos) found.push_back(FieldDelimiter::Tab);
    if (line.find(';') != std::string_view::npos) found.push_back(FieldDelimiter::Semicolon);
    if (decimal != DecimalMark::Comma && line.find(',') != std::string_view::npos)
        found.push_back(FieldDelimiter::Comma);
    found.push_back(FieldDelimiter::Blanks);
    return found;
}

// A header row is split on blanks only when it holds no other delimiter, so that a name may hold
// blanks ("Point ID", "Rod Height") and an unknown one is one column, never a shift of the rest.
std::vector<FieldDelimiter> HeaderCandidates(FieldDelimiter given, DecimalMark decimal,
                                             std::string_view line) {
    std::vector<FieldDelimiter> found = Candidates(given, decimal, line);
    if (given == FieldDelimiter::Auto && found.size() > 1) found.pop_back();
    return found;
}

MarksAccepted MarksFor(DecimalMark mark, FieldDelimiter delimiter) {
    if (mark == DecimalMark::Point || delimiter == FieldDelimiter::Comma)
        return MarksAccepted::Point;
    return mark == DecimalMark::Comma ? MarksAccepted::Comma : MarksAccepted::Either;
}

}  // namespace

bool IsLayoutComment(std::string_view line) {
    return IsComment(line);
}

bool ReadsAsLayoutRecord(const std::vector<std::string>& fields, const ResolvedLayout& layout) {
    return ReadsAsRecord(fields, ColumnMap(layout.columns), layout.marks);
}

std::vector<std::string> SplitFields(std::string_view line, FieldDelimiter delimiter) {
    std::vector<std::string> fields;
    const char sep = SeparatorOf(delimiter);
    const bool blanks = sep == 0;
    auto trimmable = [sep](char c) { return c == ' ' || (c == '\t' && sep != '\t'); };
    size_t i = 0;
    const size_t n = line.size();
    if (blanks) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i == n) return fields;
    }
    while (true) {
        while (i < n && trimmable(line[i])) ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            for (++i; i < n; ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < n && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        size_t end = i;
        while (end < n && (blanks ? !IsBlank(line[end]) : line[end] != sep)) ++end;
        std::string_view rest = line.substr(i, end - i);
        while (!rest.empty() && trimmable(rest.back())) rest.remove_suffix(1);
        field += rest;
        fields.push_back(std::move(field));
        if (end >= n) break;
        i = end + 1;
        if (blanks) {
            while (i < n && IsBlank(line[i])) ++i;
            if (i == n) break;
        }
    }
    return fields;
}

bool IdentifyHeaderRow(const FirstText& first, ReadSettings&) {
    return FindHeaderRow(first.text) != 0;
}

bool NamesColumns(std::string_view line) {
    for (const FieldDelimiter d : HeaderCandidates(FieldDelimiter::Auto, DecimalMark::Auto, line))
        if (NamesTwoCoordinates(SplitFields(line, d))) return true;
    return false;
}

namespace {

// With both left automatic, a line that reads as a record on another delimiter with a decimal
// comma in a coordinate ("21 1335,995") has found the decimal comma: the comma cannot also be its
// delimiter.
bool DecimalCommaFound(std::string_view line, const PointFileLayout& layout,
                       const ColumnMap& columns) {
    if (layout.Delimiter != FieldDelimiter::Auto || layout.Decimal != DecimalMark::Auto)
        return false;
    for (const FieldDelimiter d : Candidates(layout.Delimiter, layout.Decimal, line)) {
        bool comma = false;
        if (d != FieldDelimiter::Comma &&
            ReadsAsRecord(SplitFields(line, d), columns, MarksAccepted::Either, &comma) && comma)
            return true;
    }
    return false;
}

// The lines that follow, neither blank nor comments, at most `count`, without moving `lines`.
std::vector<std::string_view> NextDataLines(LineCursor lines, int count) {
    std::vector<std::string_view> next;
    std::string_view line;
    while (static_cast<int>(next.size()) < count && lines.Next(line))
        if (!TrimView(line).empty() && !IsComment(line)) next.push_back(line);
    return next;
}

// How many data lines under a header row tell whether a column holds numbers: a first record
// with an empty column (a measurement not taken) does not decide the whole file.
constexpr int kSampleLines = 20;

enum class HeaderOutcome { NotAHeader, Taken, Refused };

// The columns a header row names, on the delimiter the data under it use: of the delimiters on
// which the row names two coordinates, the first on which the next line reads as a record. A row
// that names no point column is refused, with the reason in `refusal`.
HeaderOutcome TakeHeaderRow(std::string_view line, const LineCursor& lines,
                            const PointFileLayout& layout, ResolvedLayout& resolved,
                            std::string& refusal) {
    const std::vector<std::string_view> next = NextDataLines(lines, kSampleLines);
    HeaderOutcome outcome = HeaderOutcome::NotAHeader;
    for (const FieldDelimiter d : HeaderCandidates(layout.Delimiter, layout.Decimal, line)) {
        const std::vector<std::string> fields = SplitFields(line, d);
        if (!NamesTwoCoordinates(fields)) continue;
        const MarksAccepted marks = MarksFor(layout.Decimal, d);
        std::vector<bool> numeric(fields.size());
        for (const std::string_view below : next) {
            const std::vector<std::string> sample = SplitFields(below, d);
            for (size_t i = 0; i < sample.size() && i < numeric.size(); ++i)
                numeric[i] = numeric[i] || FieldNumber(sample[i], marks).has_value();
        }
        HeaderRowReading reading = ReadHeaderRow(fields, numeric);
        if (!reading.refusal.empty()) {
            if (outcome == HeaderOutcome::NotAHeader) {
                refusal = reading.refusal;
                outcome = HeaderOutcome::Refused;
            }
            continue;
        }
        const std::vector<std::string> first =
            next.empty() ? std::vector<std::string>{} : SplitFields(next.front(), d);
        const bool dataAgree = ReadsAsRecord(first, ColumnMap(reading.columns), marks);
        // A point column no name names is only a guess: a title that happens to name two
        // coordinates ("Control list: Northing, Easting") is no header unless the line under it
        // reads as a record in its columns.
        if (reading.pointInferred && !dataAgree) continue;
        if (outcome != HeaderOutcome::Taken || dataAgree) {
            resolved.columns = std::move(reading.columns);
            resolved.named = std::move(reading.named);
            resolved.delimiter = d;
            resolved.marks = marks;
            resolved.headerLine = lines.LineNumber();
            outcome = HeaderOutcome::Taken;
        }
        if (dataAgree) break;
    }
    return outcome;
}

}  // namespace

int64_t FindHeaderRow(std::string_view text) {
    const PointFileLayout automatic{"AUTO"};
    LineCursor lines(text);
    std::string_view line;
    for (int data = 0; data < kHeaderRowWithin && lines.Next(line);) {
        if (TrimView(line).empty() || IsComment(line)) continue;
        ResolvedLayout resolved;
        std::string refusal;
        if (TakeHeaderRow(line, lines, automatic, resolved, refusal) != HeaderOutcome::NotAHeader)
            return lines.LineNumber();
        ++data;
    }
    return 0;
}

std::optional<ResolvedLayout> ResolveLayout(const PointFileLayout& layout, std::string_view text,
                                            std::string& problem) {
    ResolvedLayout resolved;
    bool columnsKnown = !layout.AutoColumns();
    if (columnsKnown) resolved.columns = layout.Columns;
    std::string_view firstLine;
    bool haveFirst = false;
    LineCursor lines(text);
    std::string_view line;
    // A header row is looked for among the leading lines only; data lines name nothing.
    int headerTries = 0;
    while (lines.Next(line)) {
        if (TrimView(line).empty() || IsComment(line)) continue;
        if (!haveFirst) firstLine = line, haveFirst = true;
        if (!columnsKnown) {
            std::string refusal;
            const HeaderOutcome header = TakeHeaderRow(line, lines, layout, resolved, refusal);
            if (header == HeaderOutcome::Refused) {
                problem = refusal + " (line " + std::to_string(lines.LineNumber()) + ": " +
                          std::string(line) + ").";
                return std::nullopt;
            }
            columnsKnown = header == HeaderOutcome::Taken;
            if (!columnsKnown && ++headerTries >= kHeaderRowWithin) break;
            continue;
        }
        const ColumnMap columns(resolved.columns);
        // Under a header row the data use the header's delimiter.
        const std::vector<FieldDelimiter> candidates =
            resolved.headerLine != 0 ? std::vector<FieldDelimiter>{resolved.delimiter}
                                     : Candidates(layout.Delimiter, layout.Decimal, line);
        const bool decimalComma = DecimalCommaFound(line, layout, columns);
        for (const FieldDelimiter d : candidates) {
            if (d == FieldDelimiter::Comma && decimalComma) continue;
            const std::vector<std::string> fields = SplitFields(line, d);
            if (CarriesNothing(fields)) break;
            const MarksAccepted marks = MarksFor(layout.Decimal, d);
            if (ReadsAsRecord(fields, columns, marks)) {
                resolved.delimiter = d;
                resolved.marks = marks;
                return resolved;
            }
        }
    }
    if (!columnsKnown) {
        problem = "No Header Row Naming The Columns (Point, North, East, Elevation) Found.\r\n";
        problem +=
            haveFirst ? "The First Line Is: " + std::string(firstLine) : "The File Holds No Data.";
        return std::nullopt;
    }
    if (resolved.headerLine == 0 && layout.Delimiter != FieldDelimiter::Auto)
        resolved.delimiter = layout.Delimiter;
    if (resolved.headerLine == 0) resolved.marks = MarksFor(layout.Decimal, resolved.delimiter);
    return resolved;
}

namespace {

// The unit a header row's names give grid values: the grid columns', else the height's. The
// file's values are then in that unit (international feet taken to US survey feet, the feet
// Tandrel works in), and a height named in another unit is taken to it.
struct NamedScale {
    std::optional<DeclaredUnit> declared;
    double horizontal = 1.0, height = 1.0;
};

NamedScale ScaleOfNames(const ResolvedLayout& layout) {
    NamedScale scale;
    const HeaderColumns& named = layout.named;
    if (GeographicColumns(layout.columns)) return scale;  // heights go with the conversion
    const LengthUnit unit =
        named.gridUnit != LengthUnit::Unsaid ? named.gridUnit : named.heightUnit;
    if (unit == LengthUnit::Unsaid) return scale;
    scale.declared = unit == LengthUnit::Metres         ? DeclaredUnit::Metres
                     : unit == LengthUnit::UsSurveyFeet ? DeclaredUnit::UsSurveyFeet
                                                        : DeclaredUnit::InternationalFeet;
    const LengthUnit kept = unit == LengthUnit::InternationalFeet ? LengthUnit::UsSurveyFeet : unit;
    scale.horizontal = MetresIn(unit) / MetresIn(kept);
    scale.height = named.heightUnit == LengthUnit::Unsaid
                       ? scale.horizontal
                       : MetresIn(named.heightUnit) / MetresIn(kept);
    return scale;
}

}  // namespace

ReadOutcome ReadDelimitedLayout(LineCursor& lines, ReadSink& sink, const ReadSettings& settings) {
    const ResolvedLayout& layout = *settings.layout;
    const bool whole = sink.WantsWholeRecords();
    const ColumnMap columns(layout.columns);
    const NamedScale scale = ScaleOfNames(layout);
    if (scale.declared) sink.Units(*scale.declared);
    bool started = settings.recordsBegun;
    std::string_view line;
    while (lines.Next(line)) {
        const int32_t number = lines.LineNumber();
        if (number == layout.headerLine) {
            sink.HeaderRow(number);
            continue;
        }
        if (IsComment(line)) {
            sink.Skipped(number);
            continue;
        }
        const std::vector<std::string> fields = SplitFields(line, layout.delimiter);
        if (CarriesNothing(fields)) continue;
        if (!started && !ReadsAsRecord(fields, columns, layout.marks)) {
            sink.Skipped(number);
            continue;
        }
        started = true;

        RecordFields record;
        record.Line = number;
        record.PointNumber = columns.Get(fields, 'P');
        // A coordinate column holds a number or nothing: anything else makes the record unusable,
        // counted, rather than a value read as not measured.
        auto coordinate = [&](char letter) {
            const std::string& field = columns.Get(fields, letter);
            const auto value = FieldNumber(field, layout.marks);
            if (!field.empty() && (!value || !(std::fabs(*value) < 1e15))) record.NotANumber = true;
            return value;
        };
        record.Z = coordinate('Z').value_or(0.0) * scale.height;
        if (whole) {
            const auto east = coordinate('E');
            const auto north = coordinate('N');
            record.X = east.value_or(0.0) * scale.horizontal;
            record.Y = north.value_or(0.0) * scale.horizontal;
            record.Description = TrimView(columns.Get(fields, 'D'));
            record.FeatureCode = TrimView(columns.Get(fields, 'C'));
        }
        sink.Record(record);
    }
    return ReadOutcome::Read;
}

namespace {

std::string Quoted(const std::string& text, char sep) {
    const bool needs = text.find('"') != std::string::npos ||
                       (sep != 0 && text.find(sep) != std::string::npos) ||
                       (sep == 0 && text.find_first_of(" \t") != std::string::npos);
    if (!needs) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string WriteDelimitedLayout(const ExportContext& out) {
    const PointFileLayout& layout = out.options.Layout;
    const bool chosenColumns = layout.Active() && !layout.AutoColumns();
    std::string columns = chosenColumns                     ? layout.Columns
                          : !out.lastLayout.columns.empty() ? out.lastLayout.columns
                                                            : "PNEZD";
    // A column the layout ignores stays in place, empty, so that the file reads back in the same
    // layout; columns named by a header row need no such place.
    // What was read as longitude, latitude and height is written where it is kept: as easting,
    // northing and elevation (grid values once converted).
    const bool elevation = columns.find('Z') != std::string::npos;
    for (char& c : columns)
        c = c == 'O' ? 'E' : c == 'A' ? 'N' : c == 'H' ? (elevation ? '-' : 'Z') : c;
    if (!chosenColumns) std::erase(columns, '-');
    // The last file's layout is resolved (never automatic) and is comma before any file.
    FieldDelimiter delimiter =
        layout.Delimiter != FieldDelimiter::Auto ? layout.Delimiter : out.lastLayout.delimiter;
    const bool decimalComma =
        layout.Decimal == DecimalMark::Comma && delimiter != FieldDelimiter::Comma;
    const char sep = SeparatorOf(delimiter);
    const std::string separator(1, sep == 0 ? ' ' : sep);
    auto number = [decimalComma](std::string text) {
        text = Trim(text);
        if (decimalComma)
            for (char& c : text)
                if (c == '.') c = ',';
        return text;
    };

    std::string text;
    // Columns taken from a header row are written with one, so that the file reads back the same.
    if (layout.AutoColumns()) {
        std::string header;
        for (const char c : columns) {
            static const char* const names[] = {"Point",     "Northing",    "Easting",
                                                "Elevation", "Description", "Code"};
            header += (header.empty() ? "" : separator) +
                      std::string(names[std::string_view("PNEZDC").find(c)]);
        }
        text += header + "\r\n";
    }
    out.ForEachPoint([&](const PointToWrite& p) {
        std::string line;
        for (size_t i = 0; i < columns.size(); ++i) {
            std::string field;
            switch (columns[i]) {
                case 'P':
                    field = Quoted(p.PointNumber, sep);
                    break;
                case 'N':
                    field = number(out.ValueText(p.Reference.Y));
                    break;
                case 'E':
                    field = number(out.ValueText(p.Reference.X));
                    break;
                case 'Z':
                    field = number(out.ElevationText(p));
                    break;
                case 'D':
                    field = Quoted(p.Description, sep);
                    break;
                case 'C':
                    field = Quoted(p.FeatureCode, sep);
                    break;
            }
            // Blanks cannot show an empty field; a pair of quotes keeps the columns in place.
            if (sep == 0 && field.empty()) field = "\"\"";
            if (i > 0) line += separator;
            line += field;
        }
        text += line + "\r\n";
    });
    return text;
}

}  // namespace tandrel
