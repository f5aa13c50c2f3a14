// LandXML points: the CgPoint elements of a LandXML document (1.0, 1.1 or 1.2, with or without a
// namespace), read through pugixml, which no other file sees; and a LandXML 1.2 document of the
// computed points.
#pragma once

#include <cstdint>
#include <string>

#include "core/codes.h"
#include "core/line_cursor.h"
#include "formats/read_sink.h"

namespace tandrel {

// The key of its row in the format table.
inline constexpr FormatKey kLandXmlPointsKey = "landxml";

struct ExportContext;

// A document whose first text is XML and whose root element is LandXML.
bool IdentifyLandXmlPoints(const FirstText& first, ReadSettings& settings);

// Every CgPoint of every CgPoints group, nested groups too, is a record on the line where its
// element starts: name the point number as written, code the feature code, desc the description,
// its text northing, easting and, when there is a third value, elevation. A point with a pntRef
// takes the coordinates of the point it names. The Units element's linear unit is told to the
// sink; international feet are converted to US survey feet. A document that is not well-formed
// is refused through the sink with the parser's reason and line. Throws std::bad_alloc when
// memory runs out while parsing.
ReadOutcome ReadLandXmlPoints(LineCursor& lines, ReadSink& sink, const ReadSettings& settings);

struct LandXmlOutput {
    std::string text;
    // Names, codes and descriptions holding control characters XML cannot carry (written as
    // "\x01"), and the point number of the first.
    int64_t textsChanged = 0;
    std::string firstChanged;
};

// The points of the last computation as a LandXML 1.2 document in the session's units, declared
// UTF-8 when its texts are, ISO-8859-1 otherwise.
LandXmlOutput WriteLandXmlPoints(const ExportContext& out);

}  // namespace tandrel
