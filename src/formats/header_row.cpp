#include "formats/header_row.h"

#include <array>
#include <optional>
#include <span>

#include "core/text.h"

namespace tandrel {

namespace {

using enum ColumnRole;

struct NameEntry {
    const char* name;
    ColumnRole role;
    HeightKind height = HeightKind::Plain;
};

// The names a header row may give a column, as NormalWords writes them: upper case, one blank
// between words ("POINT_X" and "PointX" are "POINT X"). x stands for easting and y for northing,
// as everywhere in this program. "CODE" is a description; a second description column is the
// feature code.
constexpr NameEntry kColumnNames[] = {
    // The point's name or number.
    {"POINT", Point},
    {"PT", Point},
    {"PN", Point},
    {"PNT", Point},
    {"P", Point},
    {"POINT ID", Point},
    {"POINT NUMBER", Point},
    {"POINT NO", Point},
    {"POINT NUM", Point},
    {"POINT NAME", Point},
    {"PT ID", Point},
    {"PT NO", Point},
    {"PT NUM", Point},
    {"PT NAME", Point},
    {"ID", Point},
    {"PID", Point},
    {"NAME", Point},
    {"NUMBER", Point},
    {"NO", Point},
    {"STATION", Point},
    {"STN", Point},
    {"STATION NAME", Point},
    {"MARK", Point},
    {"MARK NAME", Point},
    {"LABEL", Point},
    {"GCP", Point},
    {"GCP ID", Point},
    {"GCP NAME", Point},
    {"TARGET", Point},
    // Grid coordinates.
    {"N", North},
    {"NORTH", North},
    {"NORTHING", North},
    {"NORTHINGS", North},
    {"Y", North},
    {"POINT Y", North},
    {"E", East},
    {"EAST", East},
    {"EASTING", East},
    {"EASTINGS", East},
    {"X", East},
    {"POINT X", East},
    // Heights.
    {"Z", Height},
    {"POINT Z", Height},
    {"H", Height, HeightKind::Loose},
    {"HT", Height, HeightKind::Loose},
    {"HGT", Height, HeightKind::Loose},
    {"HEIGHT", Height},
    {"EL", Height},
    {"ELEV", Height},
    {"ELEVATION", Height},
    {"ALT", Height},
    {"ALTITUDE", Height},
    {"RL", Height},
    {"REDUCED LEVEL", Height},
    {"LEVEL", Height},
    {"OH", Height, HeightKind::Orthometric},
    {"HAE", Height, HeightKind::Ellipsoidal},
    {"EH", Height, HeightKind::Ellipsoidal},
    {"EHT", Height, HeightKind::Ellipsoidal},
    // Geographic coordinates.
    {"LAT", Latitude},
    {"LATITUDE", Latitude},
    {"LON", Longitude},
    {"LONG", Longitude},
    {"LNG", Longitude},
    {"LONGITUDE", Longitude},
    // What the point is.
    {"D", Description},
    {"DESC", Description},
    {"DESCRIPTION", Description},
    {"CODE", Description},
    {"NOTE", Description},
    {"NOTES", Description},
    {"REMARK", Description},
    {"REMARKS", Description},
    {"COMMENT", Description},
    {"COMMENTS", Description},
    {"FEATURE", Code},
    {"FEATURE CODE", Code},
    {"FC", Code},
};

// Words that may stand before or after a coordinate's name ("Grid Northing", "AdjH", "Height
// Ortho", "RL (AHD)"); some say which height it is. "Rod Height", "Geoid Height" (the geoid's
// separation) or "Sigma N" name no coordinate: their first word is none of these.
struct Qualifier {
    const char* word;
    std::optional<HeightKind> height;
};
constexpr std::optional<HeightKind> kOrtho = HeightKind::Orthometric;
constexpr std::optional<HeightKind> kEllipsoidal = HeightKind::Ellipsoidal;
constexpr Qualifier kQualifiers[] = {
    {"LOCAL", {}},
    {"GRID", {}},
    {"MAP", {}},
    {"PROJ", {}},
    {"PROJECTED", {}},
    {"UTM", {}},
    {"ADJ", {}},
    {"ADJUSTED", {}},
    {"FINAL", {}},
    {"MEAN", {}},
    {"AVG", {}},
    {"AVERAGE", {}},
    {"PUBLISHED", {}},
    {"MEASURED", {}},
    {"CONTROL", {}},
    {"ABOVE", {}},
    {"ORTHO", kOrtho},
    {"ORTHOMETRIC", kOrtho},
    // Vertical datums and sea level: an orthometric height.
    {"MSL", kOrtho},
    {"AMSL", kOrtho},
    {"ASL", kOrtho},
    {"MASL", kOrtho},
    {"AHD", kOrtho},
    {"NAVD88", kOrtho},
    {"NAVD", kOrtho},
    {"NGVD29", kOrtho},
    {"NGVD", kOrtho},
    {"ODN", kOrtho},
    {"NN", kOrtho},
    {"NHN", kOrtho},
    {"ELLIPSOID", kEllipsoidal},
    {"ELLIPSOIDAL", kEllipsoidal},
    {"ELL", kEllipsoidal},
    {"WGS84", kEllipsoidal},
};

// Words that may follow a coordinate's name: its unit ("Northing (m)", "ELEV_FT", "Height [US
// ft]"), how an angle is written ("LAT_DEC", "Longitude (deg)"), or sea level spelt out ("m
// a.s.l."). Plain feet are US survey feet, the feet surveyors in feet work in.
struct TailWords {
    const char* words;
    LengthUnit unit;
    std::optional<HeightKind> height = {};
};
constexpr TailWords kTails[] = {
    {"M", LengthUnit::Metres},
    {"METRE", LengthUnit::Metres},
    {"METRES", LengthUnit::Metres},
    {"METER", LengthUnit::Metres},
    {"METERS", LengthUnit::Metres},
    {"FT", LengthUnit::UsSurveyFeet},
    {"FEET", LengthUnit::UsSurveyFeet},
    {"FOOT", LengthUnit::UsSurveyFeet},
    {"USFT", LengthUnit::UsSurveyFeet},
    {"FTUS", LengthUnit::UsSurveyFeet},
    {"SFT", LengthUnit::UsSurveyFeet},
    {"US FT", LengthUnit::UsSurveyFeet},
    {"US FEET", LengthUnit::UsSurveyFeet},
    {"US SURVEY FT", LengthUnit::UsSurveyFeet},
    {"US SURVEY FEET", LengthUnit::UsSurveyFeet},
    {"SURVEY FEET", LengthUnit::UsSurveyFeet},
    {"IFT", LengthUnit::InternationalFeet},
    {"INT FT", LengthUnit::InternationalFeet},
    {"INTL FT", LengthUnit::InternationalFeet},
    {"INTERNATIONAL FEET", LengthUnit::InternationalFeet},
    {"DEG", LengthUnit::Unsaid},
    {"DEGREES", LengthUnit::Unsaid},
    {"DD", LengthUnit::Unsaid},
    {"DEC", LengthUnit::Unsaid},
    {"DECIMAL", LengthUnit::Unsaid},
    {"DMS", LengthUnit::Unsaid},
    {"COORD", LengthUnit::Unsaid},
    {"COORDINATE", LengthUnit::Unsaid},
    {"A S L", LengthUnit::Unsaid, HeightKind::Orthometric},
    {"A M S L", LengthUnit::Unsaid, HeightKind::Orthometric},
};

bool IsCoordinate(ColumnRole role) {
    return role == North || role == East || role == Height || role == Latitude || role == Longitude;
}

bool IsAsciiLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// The words of a name, upper case: split at blanks and punctuation and where a lower-case letter
// meets an upper-case one ("AdjH_m" gives ADJ H M, "PointID" POINT ID). A bracketed part
// ("Northing (m)") is put after the rest.
std::vector<std::string> NormalWords(std::string_view field) {
    std::string name(field), bracketed;
    if (const size_t open = name.find_first_of("(["); open != std::string::npos) {
        bracketed = name.substr(open + 1);
        name.erase(open);
    }
    std::vector<std::string> words;
    auto split = [&words](std::string_view text) {
        std::string word;
        auto flush = [&] {
            if (!word.empty()) words.push_back(FoldUpper(word));
            word.clear();
        };
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // Blanks, punctuation, and the degree sign (in Latin-1 or UTF-8).
            const auto byte = static_cast<unsigned char>(c);
            if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.' || c == '/' || c == ':' ||
                c == '(' || c == ')' || c == '[' || c == ']' || c == '#' || c == ',' || c == ';' ||
                byte == 0xB0 || byte == 0xC2) {
                flush();
                continue;
            }
            if (i > 0 && IsAsciiUpper(c) && IsAsciiLower(text[i - 1])) flush();
            word += c;
        }
        flush();
    };
    split(name);
    split(bracketed);
    return words;
}

std::string Joined(std::span<const std::string> words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

const NameEntry* Lookup(std::string_view name) {
    for (const NameEntry& entry : kColumnNames)
        if (name == entry.name) return &entry;
    return nullptr;
}

const Qualifier* QualifierOf(std::string_view word) {
    for (const Qualifier& q : kQualifiers)
        if (word == q.word) return &q;
    return nullptr;
}

// A coordinate's name once the units and the qualifiers around it are taken off.
ColumnName CoordinateAmong(std::vector<std::string> words) {
    ColumnName named;
    // The tails: each time the longest run of last words that names one.
    for (bool taken = true; taken && words.size() > 1;) {
        taken = false;
        for (size_t take = std::min<size_t>(3, words.size() - 1); take >= 1 && !taken; --take) {
            const std::string tail = Joined(std::span(words).last(take));
            for (const TailWords& t : kTails) {
                if (tail != t.words) continue;
                if (named.unit == LengthUnit::Unsaid) named.unit = t.unit;
                if (t.height) named.height = *t.height;
                words.resize(words.size() - take);
                taken = true;
                break;
            }
        }
    }
    auto qualify = [&named](const Qualifier& q) {
        if (q.height) named.height = *q.height;
    };
    while (words.size() > 1) {
        if (const Qualifier* q = QualifierOf(words.front())) {
            qualify(*q);
            words.erase(words.begin());
        } else if (const Qualifier* q = QualifierOf(words.back())) {
            qualify(*q);
            words.pop_back();
        } else {
            break;
        }
    }
    const NameEntry* entry = Lookup(Joined(words));
    // A qualifier written onto the name ("ADJH", "ELLH").
    if (!entry && words.size() == 1) {
        for (const Qualifier& q : kQualifiers) {
            const std::string_view word = words[0];
            const std::string_view prefix = q.word;
            if (word.size() <= prefix.size() || word.substr(0, prefix.size()) != prefix) continue;
            entry = Lookup(word.substr(prefix.size()));
            if (entry && IsCoordinate(entry->role)) {
                qualify(q);
                break;
            }
            entry = nullptr;
        }
    }
    if (!entry || !IsCoordinate(entry->role)) return {};
    named.role = entry->role;
    if (entry->height != HeightKind::Plain) named.height = entry->height;
    return named;
}

const char* RoleWord(ColumnRole role) {
    switch (role) {
        case North:
            return "northing";
        case East:
            return "easting";
        case Latitude:
            return "latitude";
        case Longitude:
            return "longitude";
        default:
            return "height";
    }
}

// Whether a name not understood holds a word that names heights ("Height above geoid", "RL
// (local datum)").
bool MayNameAHeight(std::string_view field) {
    const std::vector<std::string> words = NormalWords(field);
    // The heights of what stands on the mark, and the geoid's, are no elevation of it.
    static constexpr std::string_view kOfOtherThings[] = {"ROD",    "ANTENNA", "ANT",  "INSTRUMENT",
                                                          "TARGET", "PRISM",   "POLE", "GEOID"};
    for (const std::string_view other : kOfOtherThings)
        if (!words.empty() && words.front() == other) return false;
    for (const std::string& word : words)
        if (const NameEntry* entry = Lookup(word);
            entry && entry->role == Height && entry->height != HeightKind::Loose && word != "Z")
            return true;
    return false;
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

}  // namespace

ColumnName NameOfColumn(std::string_view field) {
    std::vector<std::string> words = NormalWords(field);
    if (words.empty()) return {};
    if (const NameEntry* entry = Lookup(Joined(words))) return {entry->role, entry->height};
    return CoordinateAmong(std::move(words));
}

bool NamesTwoCoordinates(const std::vector<std::string>& fields) {
    int coordinates = 0;
    for (const std::string& field : fields)
        if (IsCoordinate(NameOfColumn(field).role) && ++coordinates == 2) return true;
    return false;
}

HeaderRowReading ReadHeaderRow(const std::vector<std::string>& fields,
                               const std::vector<bool>& numeric) {
    const size_t n = fields.size();
    std::vector<ColumnName> names(n);
    bool grid = false;
    for (size_t i = 0; i < n; ++i) {
        names[i] = NameOfColumn(fields[i]);
        grid = grid || names[i].role == North || names[i].role == East;
    }
    HeaderRowReading reading;
    reading.columns.assign(n, '-');
    auto holdsNumber = [&numeric](size_t i) { return i < numeric.size() && numeric[i]; };
    auto note = [&reading](const std::string& text) {
        reading.named.choices += (reading.named.choices.empty() ? "" : "; ") + text;
    };
    // The column read for a coordinate: of those naming it (the better heights first), the first
    // whose value under the row is a number; told when there were several.
    auto take = [&](ColumnRole role, char letter) -> std::optional<size_t> {
        std::vector<size_t> naming;
        for (const HeightKind kind : {HeightKind::Orthometric, HeightKind::Plain,
                                      HeightKind::Ellipsoidal, HeightKind::Loose})
            for (size_t i = 0; i < n; ++i)
                if (names[i].role == role && names[i].height == kind) naming.push_back(i);
        if (naming.empty()) return std::nullopt;
        size_t chosen = naming.front();
        for (const size_t i : naming)
            if (holdsNumber(i)) {
                chosen = i;
                break;
            }
        reading.columns[chosen] = letter;
        if (naming.size() > 1) {
            std::string others;
            int count = 0;
            for (const size_t i : naming)
                if (i != chosen) {
                    others += (others.empty() ? "" : ", ") + std::to_string(i + 1);
                    ++count;
                }
            note(std::string(RoleWord(role)) + " read from column " + std::to_string(chosen + 1) +
                 " " + Quoted(fields[chosen]) + ", not from column" + (count > 1 ? "s " : " ") +
                 others);
        }
        return chosen;
    };
    // Grid columns beside longitude and latitude: the file is projected already.
    if (grid) {
        if (const auto i = take(North, 'N')) reading.named.gridUnit = names[*i].unit;
        if (const auto i = take(East, 'E'); i && reading.named.gridUnit == LengthUnit::Unsaid)
            reading.named.gridUnit = names[*i].unit;
    } else {
        take(Latitude, 'A');
        take(Longitude, 'O');
    }
    if (const auto i = take(Height, 'Z')) reading.named.heightUnit = names[*i].unit;

    // The point: the column a point name names, else the first that names nothing known.
    std::optional<size_t> point;
    for (size_t i = 0; i < n && !point; ++i)
        if (names[i].role == Point) point = i;
    reading.pointInferred = !point;
    // A number is a value, never a name; a column with no name comes last.
    auto aNumber = [&fields](size_t i) {
        const std::string name = Trim(fields[i]);
        return !name.empty() && name.find_first_not_of("0123456789.,+-") == std::string::npos;
    };
    for (size_t i = 0; i < n && !point; ++i)
        if (names[i].role == None && !Trim(fields[i]).empty() && !aNumber(i)) point = i;
    for (size_t i = 0; i < n && !point; ++i)
        if (names[i].role == None && Trim(fields[i]).empty()) point = i;
    if (!point) {
        reading.refusal = "No column of the header row names a point";
        return reading;
    }
    reading.columns[*point] = 'P';
    for (size_t i = 0; i < n; ++i) {
        if (reading.columns[i] != '-') continue;
        const bool described = reading.columns.find('D') != std::string::npos;
        if (names[i].role == Description && !described)
            reading.columns[i] = 'D';
        else if ((names[i].role == Code || names[i].role == Description) &&
                 reading.columns.find('C') == std::string::npos)
            reading.columns[i] = 'C';
    }

    static constexpr std::string_view kLetters = "PNEZDCOA";
    // A list no one reads whole is no account: the first names, and how many more.
    constexpr int kNamesListed = 20;
    int unread = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string name = Trim(fields[i]);
        if (reading.columns[i] == '-') {
            if (!name.empty() && ++unread <= kNamesListed)
                reading.named.notRead += (reading.named.notRead.empty() ? "" : ", ") + name;
            continue;
        }
        if (kLetters.find(reading.columns[i]) == std::string_view::npos) continue;
        reading.named.read += (reading.named.read.empty() ? "" : ", ") +
                              std::string(1, reading.columns[i]) + "=" +
                              (name.empty() ? "column " + std::to_string(i + 1) : name);
    }
    if (unread > kNamesListed)
        reading.named.notRead += " and " + std::to_string(unread - kNamesListed) + " more";
    // An elevation by a name not understood is told, never dropped without a word.
    if (reading.columns.find('Z') == std::string::npos) {
        for (size_t i = 0; i < n; ++i) {
            if (reading.columns[i] != '-' || !MayNameAHeight(fields[i])) continue;
            note("no elevation read, though " + Quoted(Trim(fields[i])) + " may name one");
            break;
        }
    }
    std::string why;
    if (!ParseColumnsWord(reading.columns, why))
        reading.refusal = "The header row's columns cannot be read: " + why;
    return reading;
}

}  // namespace tandrel
