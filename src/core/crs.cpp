/*
 * Wraps one PROJ context to describe, list, bound and transform coordinate reference systems that
 * the rest of the program names by text. Each call first turns that text into a PROJ object
 * through CreateCrs, where a bare number becomes an EPSG code and anything that is not a CRS is
 * refused with a reason. From that object Describe reads the name, identifier, type and first-axis
 * unit, and Transform builds an operation between two such objects. Every PROJ object sits in a
 * PjPtr, so each early return frees it. The context lives exactly as long as its CrsEngine.
 */
#include "core/crs.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/text.h"
#include "core/text_helpers.h"

namespace tandrel {

// Holds the raw PROJ context, so the header needs no PROJ types.
struct CrsEngine::Context {
    PJ_CONTEXT* ctx = nullptr;
};

namespace {

struct PjDeleter {
    void operator()(PJ* p) const { proj_destroy(p); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

// Falls back to a generic reason when the context has no error set or PROJ has no text for it.
std::string LastError(PJ_CONTEXT* ctx) {
    const int err = proj_context_errno(ctx);
    const char* text = err ? proj_context_errno_string(ctx, err) : nullptr;
    return text ? text : "not a coordinate reference system PROJ knows";
}

// "2227" is an EPSG code; everything else goes to PROJ as typed.
std::string ProjInput(std::string_view text) {
    const std::string trimmed = Trim(text);
    // For example, " 2227 " trims to "2227", which is all digits and becomes "EPSG:2227".
    // "EPSG:2227" has a colon and passes unchanged. An empty text stays empty, and CreateCrs
    // refuses it.
    const bool digits = !trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    return digits ? "EPSG:" + trimmed : trimmed;
}

PjPtr CreateCrs(PJ_CONTEXT* ctx, std::string_view text, std::string& why) {
    const std::string input = ProjInput(text);
    if (input.empty()) {
        why = "no coordinate reference system given";
        return nullptr;
    }
    PjPtr crs(proj_create(ctx, input.c_str()));
    if (!crs) {
        // PROJ's own reason is mostly "Unknown error" for a code or name it lacks.
        why = "not a coordinate reference system PROJ knows";
        return nullptr;
    }
    // proj_create also accepts operations and pipelines, so text that parses but names no CRS is
    // turned away here.
    if (!proj_is_crs(crs.get())) {
        why = "not a coordinate reference system";
        return nullptr;
    }
    return crs;
}

CrsKind KindOf(const PJ* crs) {
    switch (proj_get_type(crs)) {
        case PJ_TYPE_PROJECTED_CRS:
            return CrsKind::Projected;
        case PJ_TYPE_GEOGRAPHIC_2D_CRS:
        case PJ_TYPE_GEOGRAPHIC_3D_CRS:
            return CrsKind::Geographic;
        default:
            // Compound, geocentric, vertical and other types all count as Other.
            return CrsKind::Other;
    }
}

// The unit of the first axis, told apart by its EPSG code where it has one, else by its size.
void ReadUnit(PJ_CONTEXT* ctx, const PJ* crs, CrsDescription& d) {
    // When the coordinate system or its first axis cannot be read, the unit stays Other and
    // unitToMetre stays 1.0.
    PjPtr cs(proj_crs_get_coordinate_system(ctx, crs));
    if (!cs) return;
    double factor = 1.0;
    const char* unitName = nullptr;
    const char* unitAuthority = nullptr;
    const char* unitCode = nullptr;
    if (!proj_cs_get_axis_info(ctx, cs.get(), 0, nullptr, nullptr, nullptr, &factor, &unitName,
                               &unitAuthority, &unitCode))
        return;
    d.unitName = unitName ? unitName : "";
    d.unitToMetre = factor;
    // A unit written without an identifier (WKT2 text) comes back as empty texts, not as null.
    const std::string code = unitAuthority && *unitAuthority && unitCode && *unitCode
                                 ? std::string(unitAuthority) + ":" + unitCode
                                 : std::string();
    // The tolerance keeps the two feet apart: 1200/3937 is about 0.3048006, which differs from
    // 0.3048 by roughly 6e-7.
    auto near = [factor](double size) { return std::fabs(factor - size) < 1e-12; };
    // A factor of 1.0 means metre only for a projected system, because for a geographic one the
    // factor counts radians per unit.
    if (code == "EPSG:9001" || (code.empty() && d.kind == CrsKind::Projected && near(1.0)))
        d.unit = CrsUnit::Metre;
    else if (code == "EPSG:9003" || near(1200.0 / 3937.0))
        d.unit = CrsUnit::UsSurveyFoot;
    else if (code == "EPSG:9002" || near(0.3048))
        d.unit = CrsUnit::InternationalFoot;
    else if (d.kind == CrsKind::Geographic)
        d.unit = CrsUnit::Degree;
}

// The comparison ignores case through FoldUpper. An empty part is found at position 0, so it
// matches every entry.
bool Contains(std::string_view text, std::string_view part) {
    return FoldUpper(text).find(FoldUpper(part)) != std::string::npos;
}

}  // namespace

CrsEngine::CrsEngine() : context_(std::make_unique<Context>()) {
    context_->ctx = proj_context_create();
    // Grids are never fetched: a transformation that needs one it lacks uses the next best.
    proj_context_set_enable_network(context_->ctx, 0);
    // PROJ's own messages would go to standard error; its errors reach the user through ours.
    proj_log_level(context_->ctx, PJ_LOG_NONE);
}

CrsEngine::~CrsEngine() {
    proj_context_destroy(context_->ctx);
}

std::optional<CrsDescription> CrsEngine::Describe(std::string_view text, std::string& why) const {
    PJ_CONTEXT* ctx = context_->ctx;
    const PjPtr crs = CreateCrs(ctx, text, why);
    if (!crs) return std::nullopt;
    CrsDescription d;
    const char* name = proj_get_name(crs.get());
    d.name = name ? name : "";
    const char* authority = proj_get_id_auth_name(crs.get(), 0);
    const char* code = proj_get_id_code(crs.get(), 0);
    if (authority && code) d.code = std::string(authority) + ":" + code;
    // The kind must be set before ReadUnit, because the unit rules for metre and degree depend on
    // it.
    d.kind = KindOf(crs.get());
    ReadUnit(ctx, crs.get(), d);
    return d;
}

std::vector<CrsListEntry> CrsEngine::ProjectedMatching(std::string_view text) const {
    PJ_CONTEXT* ctx = context_->ctx;
    // params->types points at a local, which stays valid because the list is read before params is
    // destroyed.
    PROJ_CRS_LIST_PARAMETERS* params = proj_get_crs_list_parameters_create();
    const PJ_TYPE projected = PJ_TYPE_PROJECTED_CRS;
    params->types = &projected;
    params->typesCount = 1;
    params->allow_deprecated = 0;
    int count = 0;
    PROJ_CRS_INFO** list = proj_get_crs_info_list_from_database(ctx, "EPSG", params, &count);
    proj_get_crs_list_parameters_destroy(params);
    std::vector<CrsListEntry> found;
    const std::string wanted = Trim(text);
    for (int i = 0; i < count && list; ++i) {
        CrsListEntry entry{std::string(list[i]->auth_name) + ":" + list[i]->code, list[i]->name};
        if (Contains(entry.code, wanted) || Contains(entry.name, wanted))
            found.push_back(std::move(entry));
    }
    proj_crs_info_list_destroy(list);
    // Sorts by the number after the colon: "EPSG:2227" gives 2227, so it comes before
    // "EPSG:32610", which text order would reverse. The stable sort keeps database order for equal
    // numbers.
    auto number = [](const CrsListEntry& e) {
        return std::strtol(e.code.c_str() + e.code.find(':') + 1, nullptr, 10);
    };
    std::stable_sort(found.begin(), found.end(),
                     [&number](const auto& a, const auto& b) { return number(a) < number(b); });
    return found;
}

std::string CrsArea::Text() const {
    return "longitude " + GeneralNumber(west) + " to " + GeneralNumber(east) + ", latitude " +
           GeneralNumber(south) + " to " + GeneralNumber(north);
}

std::optional<CrsArea> CrsEngine::AreaOfUse(std::string_view text) const {
    std::string why;
    // Any failure to create the system gives nullopt; its reason is dropped.
    const PjPtr crs = CreateCrs(context_->ctx, text, why);
    CrsArea area;
    if (!crs || !proj_get_area_of_use(context_->ctx, crs.get(), &area.west, &area.south, &area.east,
                                      &area.north, nullptr))
        return std::nullopt;
    // PROJ gives -1000 for a bound it does not know.
    if (area.west < -180 || area.south < -90 || area.east > 180 || area.north > 90)
        return std::nullopt;
    return area;
}

bool CrsEngine::Transform(std::string_view from, std::string_view to, std::span<double> x,
                          std::span<double> y, std::string& why) const {
    PJ_CONTEXT* ctx = context_->ctx;
    const PjPtr source = CreateCrs(ctx, from, why);
    const PjPtr target = source ? CreateCrs(ctx, to, why) : nullptr;
    if (!target) {
        why = std::string(source ? to : from) + ": " + why;
        return false;
    }
    const PjPtr raw(
        proj_create_crs_to_crs_from_pj(ctx, source.get(), target.get(), nullptr, nullptr));
    if (!raw) {
        why = "no transformation from " + std::string(from) + " to " + std::string(to) + ": " +
              LastError(ctx);
        return false;
    }
    // Normalising puts longitude or easting first whatever axis order the systems declare.
    const PjPtr op(proj_normalize_for_visualization(ctx, raw.get()));
    if (!op) {
        why = LastError(ctx);
        return false;
    }
    // Only as many points as the shorter span holds are transformed; extra entries in the longer
    // span stay untouched. An empty input still returns true once a transformation is known to
    // exist.
    const size_t n = std::min(x.size(), y.size());
    if (n == 0) return true;
    proj_trans_generic(op.get(), PJ_FWD, x.data(), sizeof(double), n, y.data(), sizeof(double), n,
                       nullptr, 0, 0, nullptr, 0, 0);
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // PROJ marks a point it cannot transform with an infinite value. Setting both coordinates to
    // NaN lets a caller test either one.
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) x[i] = y[i] = nan;
    }
    return true;
}

}  // namespace tandrel
