#include "report/report_header.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "core/text.h"
#include "core/text_helpers.h"
#include "loading/crs_conversion.h"
#include "loading/file_loading.h"
#include "model/session.h"

namespace tandrel {

namespace {

constexpr char kBreakMark = '`';
const std::string kCrLf = "\r\n";

std::string TitleLine(const HeaderSources& sources) {
    const SessionOptions& o = sources.Options;
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", sources.Date.Month % 100,
                  sources.Date.Day % 100, sources.Date.Year % 10000);
    return "       " + ProgramTitleWithVersion() + "  " +
           (o.Photo ? "Photo Control " : "Standard Mode ") +
           (o.EnglishUnits ? "English " : "Metric ") + (o.Detailed ? "Report  " : "Summary  ") +
           date + " ";
}

std::string HeaderInfoText(const HeaderInfo& h) {
    std::string s;
    if (!h.THNumber.empty()) s += "T.H.:" + h.THNumber + "   ";
    if (!h.SPNumber.empty()) s += "S.P.:" + h.SPNumber + "   ";
    if (!h.Comments.empty()) {
        // A description that does not fit beside the numbers starts its own line.
        if (h.Comments.size() + s.size() > 67 && !s.empty() && h.Comments.size() < 61)
            s += kBreakMark;
        s += "Desc:" + h.Comments;
    }
    return s;
}

// Wraps at break marks, else at the last blank that fits; a word too long for the line is broken
// hard after column 79 so that no character is lost.
void WrapHeaderInfo(PageHeader& header, std::string s) {
    std::string indent(7, ' ');
    while (!s.empty()) {
        ++header.HeaderLineCount;
        s = indent + s;
        size_t cut = 0;       // characters on this line
        size_t drop = 0;      // the break character removed after them
        bool marked = false;  // broken at a break mark: the indent stays
        const size_t mark = s.find(kBreakMark);
        if (mark != std::string::npos && mark < 80) {
            cut = mark;
            drop = 1;
            marked = true;
        } else if (s.size() > 79) {
            const size_t blank = s.rfind(' ', 79);
            if (blank != std::string::npos && blank >= indent.size()) {
                cut = blank;
                drop = 1;
            } else {
                cut = 79;
            }
        } else {
            cut = s.size();
        }
        header.HeaderInfoBlock += PadLine(s.substr(0, cut)) + kCrLf;
        if (!marked) indent.assign(12, ' ');
        s.erase(0, std::min(s.size(), cut + drop));
    }
}

std::string DatumText(const HeaderInfo& h) {
    std::string t;
    if (!h.HorDatum.empty()) {
        t = "Horizontal Datum:" + h.HorDatum;
        if (!h.CoordSys.empty()) t += " " + h.CoordSys;
    } else if (!h.CoordSys.empty()) {
        t = "Coordinate System:" + h.CoordSys;
    }
    if (!h.VerDatum.empty()) {
        const std::string label = t.size() + h.VerDatum.size() < 55 ? "Vertical Datum:" + h.VerDatum
                                                                    : "Vertical:" + h.VerDatum;
        // The label ends in column 79 of the finished line; a datum and system too long for that
        // still keep one blank before it, so the label never runs into the system's name.
        if (!t.empty())
            t.append(t.size() + label.size() < 72 ? 72 - t.size() - label.size() : 1, ' ');
        t += label;
    }
    return t;
}

// "Converted: day2.xml from international feet to US survey feet; gnss.csv from EPSG:4326 to
// EPSG:25833, heights in metres": what the loads converted, so a report never hides it. Empty
// when no file was converted.
std::string ConversionsLine(const LoadedFileList& files) {
    std::string line;
    for (size_t i = 0; i < files.Summaries.size() && i < files.Paths.size(); ++i) {
        std::string told;
        for (std::string c : ConversionsOf(files.Summaries[i])) {
            if (c.starts_with("converted ")) c.erase(0, 10);
            told += (told.empty() ? "" : ", ") + c;
        }
        if (told.empty()) continue;
        std::string name = std::filesystem::path(files.Paths[i]).filename().string();
        std::replace(name.begin(), name.end(), kBreakMark, '\'');
        line += (line.empty() ? "Converted: " : "; ") + name + " " + told;
    }
    return line;
}

// Lines end after the last "+" at or before column 79; an entry too long for that is broken
// hard after column 79.
void WrapFileList(PageHeader& header, std::string s) {
    std::string indent(7, ' ');
    while (!s.empty()) {
        ++header.HeaderLineCount;
        s = indent + s;
        size_t cut = 79;
        if (s.size() > 79) {
            const size_t plus = s.rfind('+', 78);
            if (plus != std::string::npos && plus >= indent.size()) cut = plus + 1;
        }
        header.FileListBlock += PadLine(s.substr(0, cut)) + kCrLf;
        s.erase(0, std::min(s.size(), cut));
        indent.assign(13, ' ');
    }
}

// Five columns with a blank after the value where the value leaves room for it; a longer value
// is written whole.
std::string LimitValue(double value) {
    return LeftField(TwoOrThreeDecimals(value) + " ", 5);
}

std::string LimitsText(const HeaderSources& sources) {
    const SessionOptions& o = sources.Options;
    const std::string lead =
        std::string(o.Photo ? "       (Photo Control Maximum " : "       (User-Defined Maximum ") +
        (o.RptMaxSp ? "Splits: " : "Errors: ");
    const std::string h = LimitValue(sources.Results.HorLimitInUse);
    const std::string v = LimitValue(sources.Results.VerLimitInUse);
    if (o.EnglishUnits) return lead + "Horizontal = " + h + "ft  Vertical = " + v + "ft)";
    return lead + " Horizontal = " + h + "m   Vertical = " + v + "m)";
}

void ColumnHeadings(const SessionOptions& o, PageHeader& header) {
    const std::string u(1, UnitLetter(o));
    if (o.Detailed) {
        header.ColumnHeadingLine =
            PadLine("       Point Num      Point Description      X-Coord (" + u + ")  Y-Coord (" +
                    u + ")  Elev (" + u + ")");
        header.ColumnRuleLine = PadLine(
            "       ---------  -------------------------  -----------  -----------  --------");
        return;
    }
    header.ColumnHeadingLine = PadLine(
        o.RptMaxSp
            ? "       Point Num      Point Description      HMax(" + u + ")  VMax(" + u + ")"
            : "       Point Num      Point Description      Hor (" + u + ")  Ver (" + u + ")");
    header.ColumnRuleLine =
        PadLine("       ---------  -------------------------  -------  -------");
}

}  // namespace

std::string ProgramTitleWithVersion() {
    return std::string("Tandrel (") + TANDREL_VERSION + ")";
}

PageHeader BuildReportHeader(const HeaderSources& sources) {
    PageHeader header;
    header.PageTitleLine = TitleLine(sources);

    HeaderInfo texts = sources.Texts;
    texts.CoordSys = ProjectionText(sources.Options, sources.Texts);
    texts.VerDatum = HeightDatumText(sources.Texts, sources.Files);
    for (std::string* text : {&texts.THNumber, &texts.SPNumber, &texts.Comments, &texts.HorDatum,
                              &texts.VerDatum, &texts.CoordSys})
        *text = HeaderText(*text);
    WrapHeaderInfo(header, HeaderInfoText(texts));
    const std::string datum = DatumText(texts);
    if (!datum.empty()) {
        header.HeaderInfoBlock += PadLine("       " + datum) + kCrLf;
        ++header.HeaderLineCount;
    }
    if (const std::string converted = ConversionsLine(sources.Files); !converted.empty())
        WrapHeaderInfo(header, converted);
    if (sources.Texts.FileList) WrapFileList(header, sources.Files.FileListText);
    if (sources.Options.IncLimit) header.LimitsLine = PadLine(LimitsText(sources)) + kCrLf;
    ColumnHeadings(sources.Options, header);
    return header;
}

}  // namespace tandrel
