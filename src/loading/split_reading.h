// A load's reading of a big file of one record a line, on two threads: the text is cut at a line
// end near a thirty-second of it, the rest read into batches on a thread of its own while the
// first part is read into the sink, then the batches handed to the sink in order. The sink sees
// the same calls, with the same line numbers, as from one reading of the whole text. The sink's
// own work (filing shots) takes about as long as reading: the calling thread, which does it, reads
// little. The batches waiting are bounded, so the reading thread stops once they are full: the
// first part is about what they hold, or the reading thread would wait for the calling one.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "formats/format_table.h"
#include "formats/read_sink.h"

namespace tandrel {

// Below this size a second thread costs more than it saves.
constexpr size_t kSplitReadingFrom = size_t{1} << 20;

// One pass of the format's reader over `text` into `sink`, reporting progress from `from` to `to`
// (progress may be null). Formats with a record across several lines, and texts smaller than
// `splitFrom`, are read in one piece on the calling thread.
ReadOutcome ReadIntoSink(const FormatDescription& format, std::string_view text,
                         const ReadSettings& settings, ReadSink& sink,
                         const std::function<void(double)>* progress, double from, double to,
                         size_t splitFrom = kSplitReadingFrom);

// Where the text is cut: just after the first line end at or after its thirty-second (a CR LF
// stays whole); the text's size when there is none.
size_t SplitPoint(std::string_view text);

}  // namespace tandrel
