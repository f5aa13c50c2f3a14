// What the readers of one-record-a-line files share.
#pragma once

#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "formats/read_sink.h"

namespace tandrel {

// "$" lines and empty lines carry no record; a "$" line is a title, trimmed or as read.
inline bool TitleOrBlank(std::string_view line, int32_t number, ReadSink& sink, bool trimTitle) {
    if (!line.empty() && line[0] == '$') {
        sink.Title(trimTitle ? TrimView(line) : line, number);
        return true;
    }
    return line.empty();
}

// A coordinate by the leading-number rule, noting on the record what was left of its text.
inline double Coordinate(std::string_view text, bool& textAfterNumber, bool& notANumber) {
    const CoordinateText read = ReadCoordinate(text);
    textAfterNumber = textAfterNumber || read.read == NumberRead::TextAfter;
    notANumber = notANumber || read.read == NumberRead::NotUsable;
    return read.value;
}
inline double Coordinate(std::string_view text, RecordFields& record) {
    return Coordinate(text, record.TextAfterNumber, record.NotANumber);
}

}  // namespace tandrel
