/*
 * Writes one CSV table of per-point results, one row per shot, for the session's result points.
 * Each row repeats its point's columns, then adds that shot's file, line, coordinates, offsets,
 * closure and flags. Numbers are in free format, and flags are "yes" or "no". Text cells go
 * through CsvField. A value that does not apply leaves its cell empty, keeping every row at the
 * header's 29 columns.
 */
#include "export/results_csv.h"

#include <string_view>

#include "analysis/point_results.h"
#include "core/text_helpers.h"
#include "model/session.h"
#include "model/shot_exclusions.h"

namespace tandrel {

namespace {

// A text cell. One that a spreadsheet would take for a formula (a point number "=HYPERLINK(...)",
// a description "+cmd|...") is quoted and led by an apostrophe, which the spreadsheet shows as
// text and never runs; numbers are written by Number and stay numbers.
std::string CsvField(const std::string& text) {
    // A leading '=', '+', '-', '@', tab or CR marks a possible formula. Example: "=1+1" is written
    // as "'=1+1" inside double quotes.
    const bool formula =
        !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
    // Text with no formula lead, comma, quote or line break is written bare.
    if (!formula && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = formula ? "\"'" : "\"";
    for (char c : text) {
        // Inner quotes are doubled: a"b,c becomes "a""b,c".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Number(double value) {
    return FormatValue(value, kFreeFormat, false);
}

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

}  // namespace

std::string ResultsCsv(const Session& session) {
    std::string text =
        "point,description,shots,hor_shots,ver_shots,control,ref_n,ref_e,ref_z,mean_hor_closure,"
        "mean_ver_closure,sd_hor,sd_ver,max_split_hor,max_split_ver,hor_over_limit,"
        "ver_over_limit,file,line,n,e,z,dn,de,dz,hor_closure,excluded,suspect,reason\r\n";
    for (int32_t index : ResultPoints(session)) {
        const PointResult r = ResultOfPoint(session, index);
        const PointFigures& f = r.Figures;
        std::string point = CsvField(r.Number) + "," + CsvField(r.Description) + "," +
                            std::to_string(r.Shots) + "," + std::to_string(r.HorShots) + "," +
                            std::to_string(r.VerShots) + "," + YesNo(r.HasControl) + ",";
        // When there is no horizontal reference, "," plus the "," after it leave two empty cells,
        // for ref_n and ref_e.
        point += (r.HasHorReference ? Number(r.RefN) + "," + Number(r.RefE) : ",") + ",";
        point += (r.HasVerReference ? Number(r.RefZ) : "") + ",";
        point += (f.horClosures > 0 ? Number(f.meanHor) : "") + ",";
        point += (f.verClosures > 0 ? Number(f.meanVer) : "") + ",";
        // A standard deviation is written only when there are at least two closures.
        point += (f.horClosures > 1 ? Number(f.sdHor) : "") + ",";
        point += (f.verClosures > 1 ? Number(f.sdVer) : "") + ",";
        point += (f.hasHorSplit ? Number(f.horSplit) : "") + ",";
        point += (f.hasVerSplit ? Number(f.verSplit) : "") + ",";
        point += YesNo(r.HorOverLimit) + "," + YesNo(r.VerOverLimit) + ",";
        // A point with no shot results adds no row.
        for (const ShotResult& s : r.ShotResults) {
            text +=
                point + CsvField(SourcePath(session, s.File)) + "," + std::to_string(s.Line) + ",";
            // The same pairing as the reference columns: n and e are both written or both empty.
            text += (s.HasHor ? Number(s.N) + "," + Number(s.E) : ",") + ",";
            text += (s.HasVer ? Number(s.Z) : "") + ",";
            text += (s.HasHorOffset ? Number(s.DN) + "," + Number(s.DE) : ",") + ",";
            text += (s.HasVerOffset ? Number(s.DZ) : "") + ",";
            text += (s.HasHorOffset ? Number(s.HorClosure) : "") + ",";
            text += YesNo(s.Excluded) + "," + YesNo(s.Suspect) + "," + CsvField(s.Reason) + "\r\n";
        }
    }
    return text;
}

}  // namespace tandrel
