// The grid the shots are kept in and the conversion of longitude and latitude into it: what the
// session's coordinate reference systems mean for loading, the units and the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/point_file_layout.h"

namespace tandrel {

struct HeaderInfo;
struct LoadedFileList;
struct Session;
struct SessionOptions;

// Names the projected system the shots are kept in; an empty text names none. The units follow
// the system: US survey feet English, metres metric. False, with the problem, when PROJ does not
// know the text or it is not projected; the session is then unchanged. `warning` is set when the
// system's unit is not what the report can name (international feet, any other unit).
bool ChooseTargetCrs(Session& session, std::string_view text, std::string& problem,
                     std::string& warning);

// Names the geographic system longitude and latitude columns are read in; empty: the default.
bool ChooseSourceCrs(Session& session, std::string_view text, std::string& problem);

// What the report's datum line names as the projection: the target system's name and code when
// one is set, the header's projection text otherwise.
std::string ProjectionText(const SessionOptions& options, const HeaderInfo& header);
std::string ProjectionText(const Session& session);

// What the report's datum line names as the vertical datum: the header's text, or, when it names
// none and a file was converted from longitude and latitude, that its heights are ellipsoidal.
std::string HeightDatumText(const HeaderInfo& header, const LoadedFileList& files);

// What became of one longitude and latitude pair.
enum class PairFate : uint8_t {
    Converted,
    NotMeasured,   // a 0: left as it is
    OutsideArea,   // converted, but outside the area the grid is meant for
    NotANumber,    // NaN or infinite
    BeyondRange,   // a latitude beyond 90 degrees or a longitude beyond 180: not converted
    NotConverted,  // PROJ could not take it to the grid
};

// Longitude and latitude of one file's records, in record order, converted to the target grid.
struct GridConversion {
    std::vector<double> x, y;  // NaN where the pair was not converted
    std::vector<PairFate> fates;
    bool latitudeFirst = false;  // the records hold latitude before longitude
    std::string grid;            // the target's code or name: "EPSG:2227"
    std::string areaOfUse;       // where the grid is meant for, as CrsArea::Text gives it
    double heightScale = 1.0;    // takes the heights from their unit to the grid's
    std::string fromTo;          // "EPSG:4326 to EPSG:2227"
    // "heights from metres to US survey feet", or "heights in metres" when the units agree.
    std::string heights;
};

// Why the pair of longitude `x` and latitude `y` met `fate` makes its record unusable:
// "latitude 95 is beyond 90 degrees". Empty for a pair that was converted.
std::string UnusablePairText(PairFate fate, double x, double y, const std::string& grid);

// Converts the longitudes (x) and latitudes (y) from the session's source system to its target;
// the heights beside them are in `heightUnit` (Unsaid: the session's height unit). A pair that is
// not measured (a 0) is left as it is; one that is not a place on Earth is not converted; one
// outside the grid's area of use is converted and marked so. Nullopt with the problem when PROJ
// cannot.
std::optional<GridConversion> ConvertToGrid(const Session& session, std::vector<double> x,
                                            std::vector<double> y, LengthUnit heightUnit,
                                            std::string& problem);

// Names the grid a file's longitude and latitude are converted to while it loads. With files
// loaded already, a grid whose unit is not theirs is refused (false, with the problem), and the
// session is left as it was.
bool ChooseGridWhileLoading(Session& session, const std::string& code, std::string& problem);

}  // namespace tandrel
