// Coordinate reference systems, through PROJ and its database of EPSG codes. The only place that
// sees PROJ: the rest of the program names a system by its text ("EPSG:2227") and gets plain
// values back. Never reaches the network; what PROJ cannot do without a grid file it does without.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

enum class CrsKind : uint8_t { Projected, Geographic, Other };

// The unit of a system's first axis, as far as the report cares.
enum class CrsUnit : uint8_t { Metre, UsSurveyFoot, InternationalFoot, Degree, Other };

// How the report names a system: "NAD83 / California zone 3 (ftUS) (EPSG:2227)".
inline std::string CrsNameAndCode(const std::string& name, const std::string& code) {
    return code.empty() ? name : name + " (" + code + ")";
}

struct CrsDescription {
    std::string code;  // "EPSG:2227"; empty when PROJ knows no identifier for it
    std::string name;  // "NAD83 / California zone 3 (ftUS)"
    CrsKind kind = CrsKind::Other;
    CrsUnit unit = CrsUnit::Other;
    std::string unitName;      // as PROJ names it: "metre", "US survey foot", "degree"
    double unitToMetre = 1.0;  // metres in one unit (degrees: radians in one)

    // The code, or the name where there is none: what a summary line names the system by.
    std::string Label() const { return code.empty() ? name : code; }
    // "NAD83 / California zone 3 (ftUS) (EPSG:2227)": name and code, for the report.
    std::string NameAndCode() const { return CrsNameAndCode(name, code); }
};

// Where on Earth a system is meant to be used, in degrees of longitude and latitude. West is
// greater than east for an area that crosses the 180th meridian.
struct CrsArea {
    double west = -180, south = -90, east = 180, north = 90;

    bool Holds(double longitude, double latitude) const {
        const bool inLongitude = west <= east ? longitude >= west && longitude <= east
                                              : longitude >= west || longitude <= east;
        return inLongitude && latitude >= south && latitude <= north;
    }
    // "longitude -124.45 to -119.2, latitude 36.73 to 38.71"
    std::string Text() const;
};

struct CrsListEntry {
    std::string code;  // "EPSG:2227"
    std::string name;
    std::string NameAndCode() const { return CrsNameAndCode(name, code); }
};

// One PROJ context: cheap to make, used by one thread at a time. Make one where it is needed.
class CrsEngine {
  public:
    CrsEngine();
    ~CrsEngine();
    CrsEngine(const CrsEngine&) = delete;
    CrsEngine& operator=(const CrsEngine&) = delete;

    // What the text names: an authority code ("EPSG:25833", a bare number is taken as an EPSG
    // code), WKT, a PROJ string or a name PROJ finds unambiguous. Nullopt with PROJ's reason
    // when it names no coordinate reference system.
    std::optional<CrsDescription> Describe(std::string_view text, std::string& why) const;

    // The projected systems of the EPSG register, current ones only, whose code ("EPSG:2227") or
    // name contains the text (letters in either case); all of them for an empty text. In order of
    // their numbers.
    std::vector<CrsListEntry> ProjectedMatching(std::string_view text) const;

    // The area of use the register gives the system; nullopt when it gives none.
    std::optional<CrsArea> AreaOfUse(std::string_view text) const;

    // Transforms the points in place from one system to the other, longitude before latitude
    // and easting before northing whatever the systems' own axis order. A point PROJ cannot
    // transform (outside the projection's reach) becomes NaN in both coordinates. False, with
    // the reason, when no transformation between the two exists.
    bool Transform(std::string_view from, std::string_view to, std::span<double> x,
                   std::span<double> y, std::string& why) const;

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace tandrel
