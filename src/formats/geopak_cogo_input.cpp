/*
 * Writes Geopak COGO input text for the points of the last computation, in list order. Each point
 * becomes one "STO POI" line holding its coordinates, an elevation when measured and not excluded,
 * its feature, and a quoted description followed by a status word. The two public writers differ
 * only in coordinate order, and the text closes with "$ END".
 */
#include "formats/geopak_cogo_input.h"

#include "core/numbers.h"
#include "formats/export_text.h"

namespace tandrel {

namespace {

// The first case that holds wins: control beats a single shot, which beats over limit. A
// controlled point with one shot is therefore still "CNTRL PT".
std::string StatusWord(const ExportContext& out, const PointToWrite& p) {
    if (p.HasControl()) return "CNTRL PT";
    if (p.HorShotCount == 1) return "SNGL STB";
    if (p.HorOverLimit) return out.results.LimitTag;
    return "";
}

std::string WriteCogo(const ExportContext& out, bool northFirst) {
    std::string text;
    out.ForEachPoint([&](const PointToWrite& p) {
        const std::string x = out.ValueText(p.Reference.X);
        const std::string y = out.ValueText(p.Reference.Y);
        std::string line = "STO POI " + p.PointNumber;
        // Y goes after N and X after E, giving for example "STO POI 12  N 500.00  E 300.00".
        line += northFirst ? "  N " + y + "  E " + x : "  X " + x + "  Y " + y;
        if (IsMeasured(p.Reference.Z) && !out.ElevationExcluded(p))
            line += "  EL " + out.ValueText(p.Reference.Z);
        if (!p.FeatureCode.empty()) line += "  FEA " + p.FeatureCode;
        const std::string comment = Trim(p.Description + " " + StatusWord(out, p));
        if (!comment.empty()) line += "  DES \"" + comment + "\"";
        text += line + "\r\n";
    });
    return text + "$ END\r\n";
}

}  // namespace

std::string WriteGeopakInputNE(const ExportContext& out) {
    return WriteCogo(out, true);
}
std::string WriteGeopakInputXY(const ExportContext& out) {
    return WriteCogo(out, false);
}

}  // namespace tandrel
