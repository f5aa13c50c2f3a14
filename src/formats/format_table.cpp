#include "formats/format_table.h"

#include <algorithm>

#include "formats/brevane80.h"
#include "formats/comma_delimited.h"
#include "formats/delimited_layout.h"
#include "formats/export_text.h"
#include "formats/geopak_cogo_input.h"
#include "formats/geopak_delimited.h"
#include "formats/geopak_print_points.h"
#include "formats/read_sink.h"
#include "formats/sdms_points.h"

namespace tandrel {

namespace {

ReadOutcome ReadBrevane(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    ReadBrevane80Column(lines, sink);
    return ReadOutcome::Read;
}

ReadOutcome ReadComma(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    ReadCommaDelimited(lines, sink);
    return ReadOutcome::Read;
}

ReadOutcome ReadGeopak(LineCursor& lines, ReadSink& sink, const ReadSettings& settings) {
    ReadGeopakDelimited(lines, sink, settings.geopakDelimiter);
    return ReadOutcome::Read;
}

ReadOutcome ReadPrintPoints(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    const auto layout = FindGeopakPrintPointsHeader(lines);
    if (!layout) return ReadOutcome::HeaderMissing;
    ReadGeopakPrintPoints(lines, *layout, sink);
    return ReadOutcome::Read;
}

ReadOutcome ReadSdms(LineCursor& lines, ReadSink& sink, const ReadSettings&) {
    std::string header;
    const auto first = FindSdmsHeader(lines, header);
    // The lines before the first record are the file's title, whether a record follows or not.
    if (!header.empty()) sink.Title(header, 1);
    if (!first) return ReadOutcome::HeaderMissing;
    ReadSdmsPoints(lines, *first, sink);
    return ReadOutcome::Read;
}

// The layout was settled for this file before its first pass.
ReadOutcome ReadLayout(LineCursor& lines, ReadSink& sink, const ReadSettings& settings) {
    ReadDelimitedLayout(lines, sink, *settings.layout, settings.recordsBegun);
    return ReadOutcome::Read;
}

// A writer that cannot refuse.
template <std::string (*Write)(const ExportContext&)>
WrittenPoints WriteText(const ExportContext& out) {
    return {Write(out), {}, {}};
}

WrittenPoints WriteBrevane(const ExportContext& out) {
    // The 80-column layout always shows three decimals, rounded to at most three.
    Brevane80Output written =
        WriteBrevane80Column({out.session, std::min<uint8_t>(out.decimals, 3), true});
    WrittenPoints result;
    if (!written.tooWidePoint.empty()) {
        result.refusal = "Point " + written.tooWidePoint + ": the value " + written.tooWideValue +
                         " does not fit the 80-column layout.";
        return result;
    }
    if (written.shortenedNumbers > 0) {
        const std::string& first = written.firstShortened;
        result.warning = std::to_string(written.shortenedNumbers) +
                         " point number(s) longer than 4 characters were written as their last "
                         "4 characters.\r\nThe first: " +
                         first + " written as " + first.substr(first.size() - 4) + ".";
    }
    result.text = std::move(written.text);
    return result;
}

}  // namespace

const std::vector<FormatDescription>& Formats() {
    static const std::vector<FormatDescription> formats = {
        {"Brevane 80-column",
         FileFormat::Brevane80Column,
         &ReadBrevane,
         true,
         nullptr,
         ExportFormat::Brevane80Column,
         &WriteBrevane,
         "Save All Valid Points (Brevane 80-Column Format) As",
         ".dat",
         {{"brevane80", "mnuFilSavUCC", "&Brevane 80-Column", 0}}},
        {"plain comma-delimited",
         FileFormat::CommaDelimited,
         &ReadComma,
         true,
         nullptr,
         ExportFormat::CommaDelimited,
         &WriteText<WriteCommaDelimited>,
         "Save All Valid Points (Plain Comma-Delimited Format) As",
         ".csv",
         {{"comma", "mnuFilSavCDF", "&Comma-Delimited", 0}},
         "P,E,N,Z,D"},
        {"Geopak delimited",
         FileFormat::GeopakDelimited,
         &ReadGeopak,
         true,
         nullptr,
         ExportFormat::GeopakDelimited,
         &WriteText<WriteGeopakDelimited>,
         "Save All Valid Points (Geopak Delimited Format) As",
         ".gpk",
         {{"geopak-semicolon", "mnuFilSavGDF", "Geopak Delimited &;", ';'},
          {"geopak-slash", "mnuFilSavGDFs", "Geopak Delimited &/", '/'}},
         "P,E,N,Z,C;D"},
        {"Geopak NE input",
         FileFormat::Unrecognized,
         nullptr,
         false,
         nullptr,
         ExportFormat::GeopakInputNE,
         &WriteText<WriteGeopakInputNE>,
         "Save All Valid Points (Geopak NE Input Format) As",
         ".inp",
         {{"cogo-ne", "mnuFilSavGpN", "Geopak Input &N/E", 0}}},
        {"Geopak XY input",
         FileFormat::Unrecognized,
         nullptr,
         false,
         nullptr,
         ExportFormat::GeopakInputXY,
         &WriteText<WriteGeopakInputXY>,
         "Save All Valid Points (Geopak XY Input Format) As",
         ".inp",
         {{"cogo-xy", "mnuFilSavGPX", "Geopak Input &X/Y", 0}}},
        {"SDMS points",
         FileFormat::SdmsPoints,
         &ReadSdms,
         false,
         "No SDMS AC: Code Found in",
         ExportFormat::SdmsPoints,
         &WriteText<WriteSdmsPoints>,
         "Save All Valid Points (SDMS Points Format) As",
         ".sdm",
         {{"sdms", "mnuFilSavSDM", "S&DMS Points", 0}}},
        {"delimited text in the point file layout",
         FileFormat::DelimitedLayout,
         &ReadLayout,
         true,
         nullptr,
         ExportFormat::DelimitedText,
         &WriteText<WriteDelimitedLayout>,
         "Save All Valid Points (Delimited Text in the Point File Layout) As",
         ".txt",
         {{"delimited", "mnuFilSavDTL", "Delimited &Text (Point File Layout)", 0}}},
        {"Geopak print points",
         FileFormat::GeopakPrintPoints,
         &ReadPrintPoints,
         false,
         "No Geopak Points Found in",
         ExportFormat{},
         nullptr,
         nullptr,
         nullptr,
         {}},
    };
    return formats;
}

const FormatDescription* ReadableFormat(FileFormat format) {
    for (const FormatDescription& row : Formats())
        if (row.read && row.fileFormat == format) return &row;
    return nullptr;
}

const FormatDescription& ExportableFormat(ExportFormat format) {
    const std::vector<FormatDescription>& formats = Formats();
    return *std::find_if(formats.begin(), formats.end(), [format](const FormatDescription& row) {
        return row.write && row.exportFormat == format;
    });
}

}  // namespace tandrel
