#include "formats/format_table.h"

#include <algorithm>

#include "formats/brevane80.h"
#include "formats/comma_delimited.h"
#include "formats/delimited_layout.h"
#include "formats/export_text.h"
#include "formats/geopak_cogo_input.h"
#include "formats/geopak_delimited.h"
#include "formats/geopak_print_points.h"
#include "formats/sdms_points.h"
#include "model/session.h"

namespace tandrel {

namespace {

// A reader without a header to find.
template <bool (*Read)(Session&, LineCursor&, bool)>
ReadOutcome ReadRecords(Session& session, LineCursor& lines, bool scanning) {
    return Read(session, lines, scanning) ? ReadOutcome::Stored : ReadOutcome::NothingStored;
}

ReadOutcome ReadPrintPoints(Session& session, LineCursor& lines, bool scanning) {
    const auto layout = FindGeopakPrintPointsHeader(lines);
    if (!layout) return ReadOutcome::HeaderMissing;
    return ReadGeopakPrintPoints(session, lines, *layout, scanning) ? ReadOutcome::Stored
                                                                    : ReadOutcome::NothingStored;
}

ReadOutcome ReadSdms(Session& session, LineCursor& lines, bool scanning) {
    // The header goes to the list head once per load, in the scanning pass.
    const bool keepHeader = scanning && session.Store.Empty();
    const auto first = FindSdmsHeader(session, lines, keepHeader);
    if (!first) return ReadOutcome::HeaderMissing;
    return ReadSdmsPoints(session, lines, *first, scanning) ? ReadOutcome::Stored
                                                            : ReadOutcome::NothingStored;
}

// The layout was settled for this file before its first pass.
ReadOutcome ReadLayout(Session& session, LineCursor& lines, bool scanning) {
    return ReadDelimitedLayout(session, lines, scanning, session.Loading.Layout)
               ? ReadOutcome::Stored
               : ReadOutcome::NothingStored;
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
        {FileFormat::Brevane80Column,
         &ReadRecords<ReadBrevane80Column>,
         nullptr,
         ExportFormat::Brevane80Column,
         &WriteBrevane,
         "Save All Valid Points (Brevane 80-Column Format) As",
         ".dat",
         {{"brevane80", "mnuFilSavUCC", "&Brevane 80-Column", 0}}},
        {FileFormat::CommaDelimited,
         &ReadRecords<ReadCommaDelimited>,
         nullptr,
         ExportFormat::CommaDelimited,
         &WriteText<WriteCommaDelimited>,
         "Save All Valid Points (Plain Comma-Delimited Format) As",
         ".csv",
         {{"comma", "mnuFilSavCDF", "&Comma-Delimited", 0}}},
        {FileFormat::GeopakDelimited,
         &ReadRecords<ReadGeopakDelimited>,
         nullptr,
         ExportFormat::GeopakDelimited,
         &WriteText<WriteGeopakDelimited>,
         "Save All Valid Points (Geopak Delimited Format) As",
         ".gpk",
         {{"geopak-semicolon", "mnuFilSavGDF", "Geopak Delimited &;", ';'},
          {"geopak-slash", "mnuFilSavGDFs", "Geopak Delimited &/", '/'}}},
        {FileFormat::Unrecognized,
         nullptr,
         nullptr,
         ExportFormat::GeopakInputNE,
         &WriteText<WriteGeopakInputNE>,
         "Save All Valid Points (Geopak NE Input Format) As",
         ".inp",
         {{"cogo-ne", "mnuFilSavGpN", "Geopak Input &N/E", 0}}},
        {FileFormat::Unrecognized,
         nullptr,
         nullptr,
         ExportFormat::GeopakInputXY,
         &WriteText<WriteGeopakInputXY>,
         "Save All Valid Points (Geopak XY Input Format) As",
         ".inp",
         {{"cogo-xy", "mnuFilSavGPX", "Geopak Input &X/Y", 0}}},
        {FileFormat::SdmsPoints,
         &ReadSdms,
         "No SDMS AC: Code Found in",
         ExportFormat::SdmsPoints,
         &WriteText<WriteSdmsPoints>,
         "Save All Valid Points (SDMS Points Format) As",
         ".sdm",
         {{"sdms", "mnuFilSavSDM", "S&DMS Points", 0}}},
        {FileFormat::DelimitedLayout,
         &ReadLayout,
         nullptr,
         ExportFormat::DelimitedText,
         &WriteText<WriteDelimitedLayout>,
         "Save All Valid Points (Delimited Text in the Point File Layout) As",
         ".txt",
         {{"delimited", "mnuFilSavDTL", "Delimited &Text (Point File Layout)", 0}}},
        {FileFormat::GeopakPrintPoints,
         &ReadPrintPoints,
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
