/*
 * Turns the user's choice of source and target coordinate reference systems into session options,
 * and converts longitude/latitude pairs to the chosen grid through CrsEngine. Choosing a target
 * also switches the session between feet and metres to match the system's unit. While files are
 * loaded, a choice that would change the units is undone. ConvertToGrid records a fate for each
 * pair, which UnusablePairText turns into a message, and reports the scale between the heights'
 * unit and the grid's unit.
 */
#include "loading/crs_conversion.h"

#include <cmath>
#include <limits>

#include "core/crs.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"

namespace tandrel {

namespace {

// The system the text names, when PROJ knows it and it is of the kind wanted.
std::optional<CrsDescription> DescribeAs(const std::string& named, CrsKind kind,
                                         std::string& problem) {
    std::string why;
    // Both failures fill `problem` starting with the name as given. An unknown name gets the
    // engine's reason, and a known system of the wrong kind gets its full name.
    auto crs = CrsEngine().Describe(named, why);
    if (!crs) {
        problem = named + ": " + why;
    } else if (crs->kind != kind) {
        problem = named + " (" + crs->name + ") is not a " +
                  (kind == CrsKind::Projected ? "projected" : "geographic") +
                  " coordinate reference system";
        crs.reset();
    }
    return crs;
}

}  // namespace

bool ChooseTargetCrs(Session& session, std::string_view text, std::string& problem,
                     std::string& warning) {
    // Cleared first, so a warning left from an earlier choice is never shown for this one.
    warning.clear();
    const std::string named = Trim(text);
    // Blank text means no target grid: the option is cleared and the units are left as they are.
    if (named.empty()) {
        session.Options.Crs.clear();
        return true;
    }
    const auto crs = DescribeAs(named, CrsKind::Projected, problem);
    if (!crs) return false;
    // The system's code is stored when it has one, and otherwise the text the user gave.
    session.Options.Crs = crs->code.empty() ? named : crs->code;
    switch (crs->unit) {
        case CrsUnit::Metre:
            SelectUnits(session, false);
            break;
        case CrsUnit::UsSurveyFoot:
            SelectUnits(session, true);
            break;
        case CrsUnit::InternationalFoot:
            SelectUnits(session, true);
            warning = crs->Label() +
                      " is in international feet; the report names its feet US "
                      "survey feet (they differ by 2 parts in a million).";
            break;
        // A unit other than metres or feet leaves the session's units unchanged and only warns.
        default:
            warning = crs->Label() + " is in " + crs->unitName +
                      "; the report names its units feet or metres as chosen.";
            break;
    }
    return true;
}

bool ChooseSourceCrs(Session& session, std::string_view text, std::string& problem) {
    // Blank text falls back to kDefaultSourceCrs, which must then be geographic too.
    const std::string named = Trim(text).empty() ? std::string(kDefaultSourceCrs) : Trim(text);
    const auto crs = DescribeAs(named, CrsKind::Geographic, problem);
    if (!crs) return false;
    session.Options.SourceCrs = crs->code.empty() ? named : crs->code;
    return true;
}

std::string ProjectionText(const SessionOptions& options, const HeaderInfo& header) {
    // With no grid chosen, the coordinate system named in the header stands. A chosen grid that
    // cannot be described is shown as stored.
    if (options.Crs.empty()) return header.CoordSys;
    std::string why;
    const auto crs = CrsEngine().Describe(options.Crs, why);
    return crs ? crs->NameAndCode() : options.Crs;
}

std::string ProjectionText(const Session& session) {
    return ProjectionText(session.Options, session.HeaderInfo);
}

std::string HeightDatumText(const HeaderInfo& header, const LoadedFileList& files) {
    // A blank vertical datum is reported as ellipsoidal heights when any loaded file has a
    // ConvertedFromTo text; otherwise the header's text is returned even when blank.
    if (!Trim(header.VerDatum).empty()) return header.VerDatum;
    for (const LoadSummary& file : files.Summaries)
        if (!file.ConvertedFromTo.empty()) return "ellipsoidal heights";
    return header.VerDatum;
}

std::string UnusablePairText(PairFate fate, double x, double y, const std::string& grid) {
    switch (fate) {
        case PairFate::NotANumber: {
            // Latitude is tested first, so when both values are unusable the message names the
            // latitude. For example, x 12 with y NaN gives "latitude NaN is not a usable number".
            const bool latitude = !std::isfinite(y);
            const double v = latitude ? y : x;
            return std::string(latitude ? "latitude " : "longitude ") +
                   (std::isnan(v) ? "NaN"
                    : v > 0       ? "inf"
                                  : "-inf") +
                   " is not a usable number";
        }
        case PairFate::BeyondRange:
            // Latitude is named whenever |y| exceeds 90, as for y of -95; only a latitude within
            // range lets the message name the longitude.
            return std::fabs(y) > 90 ? "latitude " + GeneralNumber(y) + " is beyond 90 degrees"
                                     : "longitude " + GeneralNumber(x) + " is beyond 180 degrees";
        case PairFate::NotConverted:
            return "PROJ cannot take longitude " + GeneralNumber(x) + ", latitude " +
                   GeneralNumber(y) + " to " + grid;
        default:
            return {};
    }
}

bool ChooseGridWhileLoading(Session& session, const std::string& code, std::string& problem) {
    // A copy of the options taken before the choice, so that the grid and units can be put back.
    const SessionOptions before = session.Options;
    std::string warning;
    if (!ChooseTargetCrs(session, code, problem, warning)) return false;
    // Before any file is loaded, or when the units stay the same, the new grid is kept. Otherwise
    // the earlier grid and units are restored, and the choice is refused with a message naming
    // both units.
    if (session.Files.FileCount == 0 || session.Options.EnglishUnits == before.EnglishUnits)
        return true;
    problem = session.Options.Crs + " is in " + (session.Options.EnglishUnits ? "feet" : "metres") +
              "; the files loaded are in " + (before.EnglishUnits ? "feet" : "metres") + ".";
    session.Options.Crs = before.Crs;
    SelectUnits(session, before.EnglishUnits);
    return false;
}

namespace {

std::string GridUnitName(const CrsDescription& crs) {
    switch (crs.unit) {
        case CrsUnit::Metre:
            return LengthUnitName(LengthUnit::Metres);
        case CrsUnit::UsSurveyFoot:
            return LengthUnitName(LengthUnit::UsSurveyFeet);
        case CrsUnit::InternationalFoot:
            return LengthUnitName(LengthUnit::InternationalFeet);
        default:
            return crs.unitName;
    }
}

}  // namespace

// `x` and `y` are taken by value. Pairs left out of the conversion are overwritten with NaN,
// converted pairs with grid values, and both vectors are then moved into the result.
std::optional<GridConversion> ConvertToGrid(const Session& session, std::vector<double> x,
                                            std::vector<double> y, LengthUnit heightUnit,
                                            std::string& problem) {
    const CrsEngine engine;
    const std::string& from = session.Options.SourceCrs;
    const std::string& to = session.Options.Crs;
    const auto target = engine.Describe(to, problem);
    if (!target) {
        problem = to + ": " + problem;
        return std::nullopt;
    }
    GridConversion conversion;
    conversion.fates.assign(x.size(), PairFate::NotMeasured);
    // Only measured pairs that name a place go to PROJ: a 0 stays "not measured", never a point
    // on the equator, and a longitude of 200 is no place (PROJ would take it as -160).
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<size_t> measured;
    std::vector<double> lon, lat;
    for (size_t i = 0; i < x.size(); ++i) {
        PairFate& fate = conversion.fates[i];
        // A 0 in either value leaves the pair not measured with its values as given, so it is
        // neither converted nor made NaN.
        if (x[i] == 0 || y[i] == 0) continue;
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            fate = PairFate::NotANumber;
        else if (std::fabs(x[i]) > 180 || std::fabs(y[i]) > 90)
            fate = PairFate::BeyondRange;
        if (fate != PairFate::NotMeasured) {
            x[i] = y[i] = nan;
            continue;
        }
        fate = PairFate::Converted;
        measured.push_back(i);
        lon.push_back(x[i]);
        lat.push_back(y[i]);
    }
    // Copies of the geographic values are kept, since Transform replaces lon and lat in place and
    // the area-of-use test needs the values as read.
    const std::vector<double> read = lon, readLat = lat;
    if (!engine.Transform(from, to, lon, lat, problem)) return std::nullopt;
    const std::optional<CrsArea> area = engine.AreaOfUse(to);
    for (size_t k = 0; k < measured.size(); ++k) {
        const size_t i = measured[k];
        x[i] = lon[k];
        y[i] = lat[k];
        // A pair that PROJ could not convert comes back as NaN. A converted pair outside the
        // target's area of use keeps its grid values but is marked OutsideArea.
        if (std::isnan(lon[k]))
            conversion.fates[i] = PairFate::NotConverted;
        else if (area && !area->Holds(read[k], readLat[k]))
            conversion.fates[i] = PairFate::OutsideArea;
    }
    if (area) conversion.areaOfUse = area->Text();
    conversion.grid = target->Label();
    conversion.x = std::move(x);
    conversion.y = std::move(y);
    // Heights with an Unsaid unit are taken to be in the session's height unit.
    if (heightUnit == LengthUnit::Unsaid) heightUnit = session.Options.HeightUnit;
    const double metres = MetresIn(heightUnit);
    // Example: with MetresIn giving 1 and a target unitToMetre of 0.3048006, the scale is 1 /
    // 0.3048006, about 3.28083. A non-positive unitToMetre, or a height unit equal to the grid's,
    // gives 1.
    conversion.heightScale = target->unitToMetre > 0 && metres != target->unitToMetre
                                 ? metres / target->unitToMetre
                                 : 1.0;
    conversion.fromTo = from + " to " + target->Label();
    // The heights text names both units only when the heights are rescaled.
    conversion.heights = conversion.heightScale == 1.0
                             ? std::string("heights in ") + LengthUnitName(heightUnit)
                             : std::string("heights from ") + LengthUnitName(heightUnit) + " to " +
                                   GridUnitName(*target);
    return conversion;
}

}  // namespace tandrel
