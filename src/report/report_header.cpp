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
// hard after column 79 so that no character is lost. Each line looks only at the text it can hold,
// so a text of any length is wrapped in time in proportion to it.
void WrapHeaderInfo(PageHeader& header, std::string_view s) {
    size_t indent = 7;
    while (!s.empty()) {
        ++header.HeaderLineCount;
        const std::string_view fits = s.substr(0, 80 - indent);  // up to column 80
        size_t cut = 0;       // characters of the text on this line
        size_t drop = 0;      // the break character removed after them
        bool marked = false;  // broken at a break mark: the indent stays
        if (const size_t mark = fits.find(kBreakMark); mark != std::string_view::npos) {
            cut = mark;
            drop = 1;
            marked = true;
        } else if (indent + s.size() > 79) {
            const size_t blank = fits.rfind(' ');
            if (blank != std::string_view::npos) {
                cut = blank;
                drop = 1;
            } else {
                cut = 79 - indent;
            }
        } else {
            cut = s.size();
        }
        header.HeaderInfoBlock +=
            PadLine(std::string(indent, ' ') + std::string(s.substr(0, cut))) + kCrLf;
        if (!marked) indent = 12;
        s.remove_prefix(std::min(s.size(), cut + drop));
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
// hard after column 79. Each line looks only at the text it can hold, so that a list of any length
// is wrapped in time in proportion to it.
void WrapFileList(PageHeader& header, std::string_view s) {
    size_t indent = 7;
    while (!s.empty()) {
        ++header.HeaderLineCount;
        const size_t room = 79 - indent;
        size_t take = std::min(s.size(), room);
        if (s.size() > room) {
            const size_t plus = s.substr(0, room).rfind('+');
            if (plus != std::string_view::npos) take = plus + 1;
        }
        header.FileListBlock +=
            PadLine(std::string(indent, ' ') + std::string(s.substr(0, take))) + kCrLf;
        s.remove_prefix(take);
        indent = 13;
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
