#include "formats/landxml_points.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "formats/export_text.h"
#include "formats/line_records.h"
#include "formats/read_sink.h"

namespace tandrel {

namespace {

// An element's name without its namespace prefix ("lx:CgPoint" is a CgPoint).
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node ChildNamed(const pugi::xml_node& parent, std::string_view local) {
    for (const pugi::xml_node& child : parent.children())
        if (child.type() == pugi::node_element && LocalName(child) == local) return child;
    return {};
}

// Line numbers of byte offsets met in rising order, counting line ends as LineCursor does.
class LineCounter {
  public:
    explicit LineCounter(std::string_view text) : text_(text) {}
    int32_t LineAt(size_t offset) {
        offset = std::min(offset, text_.size());
        for (; pos_ < offset; ++pos_) {
            const char c = text_[pos_];
            if (c == '\n' || (c == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n')))
                ++line_;
        }
        return line_;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
    int32_t line_ = 1;
};

struct UnitReading {
    DeclaredUnit declared;
    double toDeclared;  // what a value read is multiplied by
};

// The linear unit of the Units element; nothing when the document names none we know.
std::optional<UnitReading> LinearUnit(const pugi::xml_node& root) {
    const pugi::xml_node units = ChildNamed(root, "Units");
    for (const pugi::xml_node& system : units.children()) {
        const std::string_view unit = system.attribute("linearUnit").as_string();
        if (unit == "meter") return UnitReading{DeclaredUnit::Metres, 1.0};
        if (unit == "millimeter") return UnitReading{DeclaredUnit::Metres, 0.001};
        if (unit == "centimeter") return UnitReading{DeclaredUnit::Metres, 0.01};
        if (unit == "kilometer") return UnitReading{DeclaredUnit::Metres, 1000.0};
        if (unit == "USSurveyFoot") return UnitReading{DeclaredUnit::UsSurveyFeet, 1.0};
        // 0.3048 m exactly, against the US survey foot's 1200/3937 m.
        if (unit == "foot")
            return UnitReading{DeclaredUnit::InternationalFeet, 0.3048 / kFeetToMetres};
    }
    return std::nullopt;
}

// Elements nested deeper than this are not a survey's document. The walk below keeps its own
// stack, so it is no guard against the call stack; it keeps a hostile file from costing memory
// and time for nothing.
constexpr size_t kDeepestNesting = 256;

// Every CgPoint within a CgPoints group, at any depth, in document order. Nothing, and the first
// element nested too deep in `tooDeep`, when the document nests deeper than kDeepestNesting.
bool CollectPoints(const pugi::xml_node& root, std::vector<pugi::xml_node>& points,
                   pugi::xml_node& tooDeep) {
    struct Level {
        pugi::xml_node next;  // the next child to visit
        bool inGroup;
    };
    std::vector<Level> levels{{root.first_child(), false}};
    while (!levels.empty()) {
        const pugi::xml_node node = levels.back().next;
        if (!node) {
            levels.pop_back();
            continue;
        }
        levels.back().next = node.next_sibling();
        if (node.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(node);
        const bool inGroup = levels.back().inGroup;
        if (inGroup && name == "CgPoint") {
            points.push_back(node);
        } else if (levels.size() >= kDeepestNesting) {
            points.clear();
            tooDeep = node;
            return false;
        } else {
            levels.push_back({node.first_child(), inGroup || name == "CgPoints"});
        }
    }
    return true;
}

// The coordinate text of a point: its own, or that of the point its pntRef names (followed a few
// steps, so that a reference to itself ends).
std::string_view PointText(pugi::xml_node point,
                           const std::map<std::string_view, pugi::xml_node>& named) {
    for (int step = 0; step < 16; ++step) {
        const std::string_view own = TrimView(point.child_value());
        const std::string_view ref = point.attribute("pntRef").as_string();
        if (!own.empty() || ref.empty()) return own;
        const auto found = named.find(ref);
        if (found == named.end()) return {};
        point = found->second;
    }
    return {};
}

// Northing, easting and elevation, separated by blanks; any other count of values gives no usable
// position.
void ReadCoordinates(std::string_view text, double factor, RecordFields& record) {
    std::vector<std::string_view> values;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        values.push_back(text.substr(start, end - start));
        at = end;
    }
    if (values.size() < 2 || values.size() > 3) return;
    // XML numbers have no digit groups: "1000,5" is no coordinate (a decimal comma, most likely),
    // and reading it as 10005 would place the point far off without a word.
    for (const std::string_view value : values)
        if (value.find(',') != std::string_view::npos) {
            record.NotANumber = true;
            return;
        }
    record.Y = Coordinate(values[0], record) * factor;
    record.X = Coordinate(values[1], record) * factor;
    if (values.size() == 3) record.Z = Coordinate(values[2], record) * factor;
}

}  // namespace

bool IdentifyLandXmlPoints(const FirstText& first, ReadSettings&) {
    std::string_view text = first.text;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || text[start] != '<') return false;
    // The root is the first element: after the declaration, comments and a document type.
    size_t at = start;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at + 1);
        if (rest.substr(0, 1) == "?") {
            at = text.find("?>", at);
        } else if (rest.substr(0, 3) == "!--") {
            at = text.find("-->", at);
        } else if (rest.substr(0, 1) == "!") {
            at = text.find('>', at);
        } else {
            const size_t end = rest.find_first_of(" \t\r\n/>");
            std::string_view name = rest.substr(0, end);
            const size_t colon = name.rfind(':');
            if (colon != std::string_view::npos) name.remove_prefix(colon + 1);
            return name == "LandXML";
        }
        if (at == std::string_view::npos) return false;
    }
    return false;
}

ReadOutcome ReadLandXmlPoints(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    const std::string_view text = lines.Rest();
    pugi::xml_document document;
    // The bytes are taken as they are, as every reader takes them: names and descriptions stay
    // 8-bit text, and the parser's offsets are offsets into the file.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    LineCounter counter(text);
    // Running out of memory says nothing of the document: told as what it is, as when the
    // loading runs out.
    if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
    if (!parsed) {
        const int32_t line =
            counter.LineAt(static_cast<size_t>(std::max<ptrdiff_t>(0, parsed.offset)));
        sink.Refused("Not Well-Formed XML (line " + std::to_string(line) + ": " +
                     parsed.description() + ")");
        return ReadOutcome::Refused;
    }
    pugi::xml_node root = document.document_element();
    const std::optional<UnitReading> unit = LinearUnit(root);
    if (unit) sink.Units(unit->declared);
    const double factor = unit ? unit->toDeclared : 1.0;

    std::vector<pugi::xml_node> points;
    if (pugi::xml_node tooDeep; !CollectPoints(root, points, tooDeep)) {
        const int32_t line = counter.LineAt(static_cast<size_t>(tooDeep.offset_debug()));
        sink.Refused("Not Well-Formed XML (line " + std::to_string(line) +
                     ": elements nested more than " + std::to_string(kDeepestNesting) + " deep)");
        return ReadOutcome::Refused;
    }
    std::map<std::string_view, pugi::xml_node> named;
    for (const pugi::xml_node& point : points)
        named.emplace(point.attribute("name").as_string(), point);
    for (const pugi::xml_node& point : points) {
        RecordFields record;
        record.Line = counter.LineAt(static_cast<size_t>(point.offset_debug()));
        record.PointNumber = TrimView(point.attribute("name").as_string());
        record.FeatureCode = TrimView(point.attribute("code").as_string());
        record.Description = TrimView(point.attribute("desc").as_string());
        ReadCoordinates(PointText(point, named), factor, record);
        sink.Record(record);
    }
    return ReadOutcome::Read;
}

namespace {

// Text as an attribute value holds it. A tab and the line ends are written as character
// references, since a parser reads them written raw in an attribute as blanks; the other control
// characters have no place in an XML 1.0 document at all and are written visibly, as messages
// show them ("\x01"), so that no two texts merge. False when such a character was met.
bool AppendEscaped(std::string& out, std::string_view text) {
    bool whole = true;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    AppendVisible(out, c);
                    whole = false;
                } else {
                    out += c;
                }
        }
    }
    return whole;
}

// A coordinate as the export decimals give it; a value not measured is written as 0, which reads
// back as not measured.
std::string Value(const ExportContext& out, double value) {
    const std::string text = Trim(out.ValueText(value));
    return text.empty() ? "0" : text;
}

}  // namespace

LandXmlOutput WriteLandXmlPoints(const ExportContext& out) {
    LandXmlOutput written;
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", out.date.Year % 10000, out.date.Month % 100,
                  out.date.Day % 100);
    std::string points;
    // Names and descriptions are written byte for byte; the declaration names the encoding they
    // are in: UTF-8 when every text is, otherwise 8-bit text, where every byte is a character.
    bool utf8 = true;
    auto attribute = [&](const char* key, const std::string& value, const PointToWrite& p) {
        utf8 = utf8 && IsUtf8(value);
        points += std::string(" ") + key + "=\"";
        if (!AppendEscaped(points, value) && written.textsChanged++ == 0)
            written.firstChanged = p.PointNumber;
        points += "\"";
    };
    out.ForEachPoint([&](const PointToWrite& p) {
        points += "    <CgPoint";
        attribute("name", p.PointNumber, p);
        if (!p.FeatureCode.empty()) attribute("code", p.FeatureCode, p);
        // The description with the over-limit mark, as the Geopak comment carries them.
        const std::string desc =
            Trim(p.Description + " " + (p.HorOverLimit ? out.results.LimitTag : std::string()));
        if (!desc.empty()) attribute("desc", desc, p);
        // North first, as the schema orders a point's values.
        points += ">" + Value(out, p.Reference.Y) + " " + Value(out, p.Reference.X);
        const std::string z = out.ElevationText(p);
        if (!z.empty()) points += " " + z;
        points += "</CgPoint>\r\n";
    });
    std::string& text = written.text;
    text = std::string("<?xml version=\"1.0\" encoding=\"") + (utf8 ? "UTF-8" : "ISO-8859-1") +
           "\"?>\r\n";
    text += "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\" date=\"";
    text += date;
    text += "\" time=\"00:00:00\">\r\n  <Units>\r\n";
    text +=
        out.options.EnglishUnits
            ? "    <Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" "
              "volumeUnit=\"cubicFeet\" temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\"/>\r\n"
            : "    <Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" "
              "volumeUnit=\"cubicMeter\" temperatureUnit=\"celsius\" "
              "pressureUnit=\"milliBars\"/>\r\n";
    text += "  </Units>\r\n  <CgPoints>\r\n";
    text += points;
    text += "  </CgPoints>\r\n</LandXML>\r\n";
    return written;
}

}  // namespace tandrel
