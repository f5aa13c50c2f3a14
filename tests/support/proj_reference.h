// What PROJ itself makes of one point, asked directly (not through the program's own module), so
// that tests compare the program with the library and never with numbers pasted from elsewhere.
#pragma once

#include <string>

namespace tandrel::test {

struct GridPoint {
    double easting = 0;
    double northing = 0;
};

// Longitude and latitude in degrees in `from`, to easting and northing in `to`, one point at a
// time through PROJ's single-point call.
GridPoint ProjectWithProj(const std::string& from, const std::string& to, double longitude,
                          double latitude);

// The system's definition as PROJ writes it in WKT2 (2019), as `projinfo -o WKT2_2019` gives it.
std::string Wkt2Of(const std::string& crs);

}  // namespace tandrel::test
