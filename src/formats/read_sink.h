// Where a reader puts what it finds in a file's bytes. A reader knows nothing of the store or the
// session: loading gives it a sink that scans (units, prefixes) or stores (shots, summary), and a
// test gives it one that only collects.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/point_file_layout.h"

namespace tandrel {

// One record as read. The views are valid only during the sink's call; those of a record that
// lies on one line point into the file's text where the reader found the value there.
struct RecordFields {
    std::string_view PointNumber;
    std::string_view FeatureCode;
    std::string_view Description;
    std::string_view RecordText;
    double X = 0;
    double Y = 0;
    double Z = 0;
    int32_t Line = 0;  // where the record starts, counted from 1
    // A coordinate was read from the number leading its text, with more text after it; or its
    // text was no usable number ("nan", "inf", 1E15 or more), which makes the record unusable.
    bool TextAfterNumber = false;
    bool NotANumber = false;
};

// The linear unit a file says its values are in. International feet are converted to US survey
// feet, the feet Tandrel works in, by the reader, which says so with InternationalFeet.
enum class DeclaredUnit : uint8_t { Metres, UsSurveyFeet, InternationalFeet };

class ReadSink {
  public:
    virtual ~ReadSink() = default;
    // False while only point numbers and elevations are wanted: the reader may leave the rest of
    // the record unread (X, Y, description, feature code and record text may then be empty).
    virtual bool WantsWholeRecords() const = 0;
    virtual void Record(const RecordFields& record) = 0;
    // A title: a "$" line, or the lines before an SDMS file's first record. Not a record.
    virtual void Title(std::string_view text, int32_t line) = 0;
    // A line left out as a title or a comment (blank lines are not counted).
    virtual void Skipped(int32_t line) = 0;
    // The header row that named the columns: read, not left out.
    virtual void HeaderRow(int32_t line) { Skipped(line); }
    // The file declares the unit of its values; said before the first record.
    virtual void Units(DeclaredUnit) {}
    // The file cannot be read at all (a document that is not well-formed): why, for the user.
    // The reader then returns ReadOutcome::Refused.
    virtual void Refused(std::string_view) {}
};

// What detection shows a format: the first data line (the first line that is neither empty nor a
// "$" line) and the text it belongs to, for a format that opens with a heading of several lines.
struct FirstText {
    std::string_view line;
    std::string_view text;
};

// How a reading of a file ended: read, refused for a header it did not find (the format's
// noHeaderMessage tells the user), or refused through the sink's Refused.
enum class ReadOutcome { HeaderMissing, Refused, Read };

// What a reader needs to know besides the bytes.
struct ReadSettings {
    // The comment delimiter of a Geopak delimited file: ";" unless the user says "/" is one.
    char geopakDelimiter = ';';
    // The layout the delimited-text reader reads in; settled before the first pass.
    const ResolvedLayout* layout = nullptr;
    // The lines read so far already held a record: a layout reader taking up a file in the
    // middle reads every line as one.
    bool recordsBegun = false;
};

}  // namespace tandrel
