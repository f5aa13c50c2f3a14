// A delimited-text layout the user chooses for point files: which column holds what, how the
// fields are separated and which decimal mark the numbers use. While one is set it is used in
// place of format detection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tandrel {

enum class FieldDelimiter : uint8_t { Auto, Comma, Semicolon, Tab, Blanks };
enum class DecimalMark : uint8_t { Auto, Point, Comma };

struct PointFileLayout {
    // Empty: no layout, formats are detected. "AUTO": a header row names the columns. Otherwise a
    // word of column letters (P N E Z D C -; O A H for longitude, latitude and height, read in
    // place of E N Z), upper case.
    std::string Columns;
    FieldDelimiter Delimiter = FieldDelimiter::Auto;
    DecimalMark Decimal = DecimalMark::Auto;

    bool Active() const { return !Columns.empty(); }
    bool AutoColumns() const { return Columns == "AUTO"; }
    bool operator==(const PointFileLayout&) const = default;
};

// Which decimal marks a number may use: a layout left automatic takes either, except with the
// comma delimiter.
enum class MarksAccepted : uint8_t { Point, Comma, Either };

// The unit a header row names for a column ("Northing (m)", "ELEV_FT"); FT and US FT are US survey
// feet, IFT international feet.
enum class LengthUnit : uint8_t { Unsaid, Metres, UsSurveyFeet, InternationalFeet };

// What a header row said of the columns, for the load to tell.
struct HeaderColumns {
    std::string read;     // "P=STATION, N=Northing, E=Easting": each column read, by its name
    std::string notRead;  // "UTM_Zone, Release": each named column left unread
    std::string choices;  // "northing read from column 2 (columns 5, 8 also name it)"
    LengthUnit gridUnit = LengthUnit::Unsaid;    // named on the northing or easting column
    LengthUnit heightUnit = LengthUnit::Unsaid;  // named on the height column
    bool operator==(const HeaderColumns&) const = default;
};

// The layout as it applies to one file: nothing automatic left but the decimal mark.
struct ResolvedLayout {
    std::string columns;  // column letters, "-" for a column to ignore
    FieldDelimiter delimiter = FieldDelimiter::Comma;
    MarksAccepted marks = MarksAccepted::Point;
    int64_t headerLine = 0;    // the header row that named the columns, 1-based; 0 none
    HeaderColumns named = {};  // what that header row said; empty without one
};

// How a unit is named in the load summary: "metres", "US survey feet", "international feet".
const char* LengthUnitName(LengthUnit unit);

// Metres in one of the unit (an unsaid unit counts as metres).
double MetresIn(LengthUnit unit);

// The words of a height unit on the command line and in the settings file: "m", "ft"
// (international feet) and "ftUS" (US survey feet).
const char* HeightUnitWord(LengthUnit unit);
std::optional<LengthUnit> HeightUnitFromWord(std::string_view word);

// The columns word as typed ("pnezd", "P-NEZD", "auto"), checked: upper case, or nullopt with the
// reason when a letter is unknown, repeated, or P and N+E, O+A or Z (H) are missing, or
// geographic and grid columns are mixed.
std::optional<std::string> ParseColumnsWord(std::string_view text, std::string& why);

// The words used on the command line and in the settings file ("comma", "blanks", "point", ...).
const char* DelimiterWord(FieldDelimiter delimiter);
const char* DecimalWord(DecimalMark mark);
std::optional<FieldDelimiter> DelimiterFromWord(std::string_view word);
std::optional<DecimalMark> DecimalFromWord(std::string_view word);

// A decimal comma cannot go with the comma delimiter.
bool LayoutConflicts(const PointFileLayout& layout);

// Whether the columns are longitude and latitude (O and A).
inline bool GeographicColumns(std::string_view columns) {
    return columns.find('O') != std::string_view::npos;
}

// How the window names the layout in use: "PNEZD, comma, decimal point" or "Detect format".
std::string LayoutDescription(const PointFileLayout& layout);

}  // namespace tandrel
