// What a header row says of its columns: the names surveying and GIS programs write for points,
// coordinates, heights and descriptions (one table, in header_row.cpp), the units and qualifiers
// around them, and the reading of a whole row by those names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/point_file_layout.h"

namespace tandrel {

enum class ColumnRole : uint8_t {
    None,  // a name the table does not know, or no name
    Point,
    North,
    East,
    Height,
    Latitude,
    Longitude,
    Description,
    Code,
};

// Which height a height column holds, in the order one is preferred as the elevation: the
// orthometric one, a plain elevation, the ellipsoidal one, then a name as loose as "H" or "HT"
// (often the height of a target or an instrument).
enum class HeightKind : uint8_t { Orthometric, Plain, Ellipsoidal, Loose };

// One column as its name says.
struct ColumnName {
    ColumnRole role = ColumnRole::None;
    HeightKind height = HeightKind::Plain;
    LengthUnit unit = LengthUnit::Unsaid;
};

// What a name says: "Northing (m)" a northing in metres, "AdjH_m" a height in metres, "ELEV_FT" a
// height in US survey feet, "Ellipsoidal Height" an ellipsoidal height, "Rod Height" nothing.
ColumnName NameOfColumn(std::string_view field);

// Whether the fields name at least two coordinate columns (northing, easting, height, latitude,
// longitude): what makes a line a header row.
bool NamesTwoCoordinates(const std::vector<std::string>& fields);

// A header row read by its names.
struct HeaderRowReading {
    std::string columns;  // layout letters (P N E Z D C, O A H), "-" for a column not read
    HeaderColumns named;  // what the load tells of it
    std::string refusal;  // not empty: the row names no point column, and cannot be read
    // No name names the point: the column taken for it is a guess the data must bear out.
    bool pointInferred = false;
};

// Reads a header row. `numeric[i]` says whether the data lines under the row hold a number in
// column i: of several columns naming one coordinate, the first that does is read.
HeaderRowReading ReadHeaderRow(const std::vector<std::string>& fields,
                               const std::vector<bool>& numeric);

}  // namespace tandrel
