/*
 * Asks PROJ directly for one projected point or for a system's WKT2 (2019) text. Each call makes
 * its own context with network access turned off and destroys everything it created before
 * returning or throwing std::runtime_error. proj_normalize_for_visualization puts the axes in
 * longitude, latitude and easting, northing order, which is why the point goes in longitude first.
 */
#include "support/proj_reference.h"

#include <proj.h>

#include <stdexcept>

namespace tandrel::test {

GridPoint ProjectWithProj(const std::string& from, const std::string& to, double longitude,
                          double latitude) {
    PJ_CONTEXT* ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    PJ* raw = proj_create_crs_to_crs(ctx, from.c_str(), to.c_str(), nullptr);
    PJ* op = raw ? proj_normalize_for_visualization(ctx, raw) : nullptr;
    if (!op) {
        proj_destroy(raw);
        proj_context_destroy(ctx);
        throw std::runtime_error("PROJ has no transformation from " + from + " to " + to);
    }
    const PJ_COORD out = proj_trans(op, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
    proj_destroy(op);
    proj_destroy(raw);
    proj_context_destroy(ctx);
    return {out.xy.x, out.xy.y};
}

std::string Wkt2Of(const std::string& crs) {
    PJ_CONTEXT* ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    PJ* pj = proj_create(ctx, crs.c_str());
    const char* wkt = pj ? proj_as_wkt(ctx, pj, PJ_WKT2_2019, nullptr) : nullptr;
    const std::string text = wkt ? wkt : "";
    proj_destroy(pj);
    proj_context_destroy(ctx);
    if (text.empty()) throw std::runtime_error("PROJ writes no WKT2 for " + crs);
    return text;
}

}  // namespace tandrel::test
