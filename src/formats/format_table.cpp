/*
 * Keeps every format in one static table and answers three questions from it: which rows detection
 * tries and in what order, which row a key names, and which row and menu choice an export command
 * names. DetectionOrder and FindExport return pointers and references into the table Formats
 * builds once; they stay valid because that vector is static and const. Unset fields in a row keep
 * their defaults (null identify, read or write), and these lookups test those fields to leave a
 * row out. The writers in the anonymous namespace adapt each format's output into WrittenPoints,
 * turning what the writer reports into a refusal or a warning.
 */
#include "formats/format_table.h"

#include <algorithm>

#include "formats/brevane80.h"
#include "formats/comma_delimited.h"
#include "formats/delimited_layout.h"
#include "formats/export_text.h"
#include "formats/geopak_cogo_input.h"
#include "formats/geopak_delimited.h"
#include "formats/geopak_print_points.h"
#include "formats/landxml_points.h"
#include "formats/leica_gsi.h"
#include "formats/read_sink.h"
#include "formats/sdms_points.h"

namespace tandrel {

namespace {

// A writer that cannot refuse.
template <std::string (*Write)(const ExportContext&)>
WrittenPoints WriteText(const ExportContext& out) {
    // Refusal and warning stay empty, so the caller writes the text and tells the user nothing.
    return {Write(out), {}, {}};
}

// LandXML never refuses. A count of texts with control characters only adds a warning, worded by
// number: 1 gives "1 name or description held …", and 3 gives "3 names or descriptions held …".
WrittenPoints WriteLandXml(const ExportContext& out) {
    LandXmlOutput written = WriteLandXmlPoints(out);
    WrittenPoints result{std::move(written.text), {}, {}};
    if (written.textsChanged > 0)
        result.warning =
            std::to_string(written.textsChanged) +
            (written.textsChanged == 1 ? " name or description" : " names or descriptions") +
            " held control characters that XML cannot carry; they were written as "
            "\\x01 and the like (first: point " +
            written.firstChanged + ").";
    return result;
}

// Works on a copy so the caller's context keeps its own decimals. The cap means 5 decimals become
// 3, while 2 stays 2.
WrittenPoints WriteBrevane(const ExportContext& out) {
    // The 80-column layout always shows three decimals, rounded to at most three.
    ExportContext threeDecimals = out;
    threeDecimals.decimals = std::min<uint8_t>(out.decimals, 3);
    threeDecimals.threeDecimals = true;
    Brevane80Output written = WriteBrevane80Column(threeDecimals);
    WrittenPoints result;
    // A value too wide for a column refuses the whole export before anything else is checked. The
    // text is left empty and no warning is set, so a refusal always wins over shortened numbers.
    if (!written.tooWidePoint.empty()) {
        result.refusal = "Point " + written.tooWidePoint + ": the value " + written.tooWideValue +
                         " does not fit the 80-column layout.";
        return result;
    }
    // The substr relies on the first shortened number being longer than four characters, as the
    // count says. For example, "12345" is reported as written as "2345".
    if (written.shortenedNumbers > 0) {
        const std::string& first = written.firstShortened;
        result.warning = std::to_string(written.shortenedNumbers) +
                         " point number(s) longer than 4 characters were written as their last "
                         "4 characters.\r\nThe first: " +
                         first + " written as " + first.substr(first.size() - 4) + ".";
    }
    // The text is moved in only once the export is known not to be refused.
    result.text = std::move(written.text);
    return result;
}

}  // namespace

// Row order here is the order of the export menu and the command line. Every row needs key and
// name; all other fields fall back to the defaults in FormatDescription.
const std::vector<FormatDescription>& Formats() {
    static const std::vector<FormatDescription> formats = {
        {.key = "brevane80",
         .name = "Brevane 80-column",
         .identify = &IdentifyBrevane80Column,
         .precedence = 50,
         .identifiesItself = true,
         .read = &ReadBrevane80Column,
         .fileNames = "*.dat *.txt",
         .recordPerLine = true,
         .write = &WriteBrevane,
         .dialogTitle = "Save All Valid Points (Brevane 80-Column Format) As",
         .extension = ".dat",
         .exportChoices = {{"brevane80", "mnuFilSavUCC", "&Brevane 80-Column", 0}}},
        {.key = "comma",
         .name = "plain comma-delimited",
         .identify = &IdentifyCommaDelimited,
         .precedence = 80,
         .read = &ReadCommaDelimited,
         .fileNames = "*.csv *.txt",
         .recordPerLine = true,
         .columnOrder = "P,E,N,Z,D",
         .write = &WriteText<WriteCommaDelimited>,
         .dialogTitle = "Save All Valid Points (Plain Comma-Delimited Format) As",
         .extension = ".csv",
         .exportChoices = {{"comma", "mnuFilSavCDF", "&Comma-Delimited", 0}}},
        {.key = "geopak",
         .name = "Geopak delimited",
         .identify = &IdentifyGeopakDelimited,
         .precedence = 70,
         .readOption = ReadOption{.open = &SlashMayDelimitComments,
                                  .question = Question::SlashComments,
                                  .text = "This appears to be a comma-delimited Geopak "
                                          "file\r\nusing '/' as the comment "
                                          "delimiter.\r\n\r\nIs this correct?",
                                  .take = &TakeSlashComments},
         .read = &ReadGeopakDelimited,
         .fileNames = "*.gpk *.csv *.txt",
         .recordPerLine = true,
         .columnOrder = "P,E,N,Z,C;D",
         .write = &WriteText<WriteGeopakDelimited>,
         .dialogTitle = "Save All Valid Points (Geopak Delimited Format) As",
         .extension = ".gpk",
         .exportChoices = {{"geopak-semicolon", "mnuFilSavGDF", "Geopak Delimited &;", ';'},
                           {"geopak-slash", "mnuFilSavGDFs", "Geopak Delimited &/", '/'}}},
        {.key = "cogo-ne",
         .name = "Geopak NE input",
         .write = &WriteText<WriteGeopakInputNE>,
         .dialogTitle = "Save All Valid Points (Geopak NE Input Format) As",
         .extension = ".inp",
         .exportChoices = {{"cogo-ne", "mnuFilSavGpN", "Geopak Input &N/E", 0}}},
        {.key = "cogo-xy",
         .name = "Geopak XY input",
         .write = &WriteText<WriteGeopakInputXY>,
         .dialogTitle = "Save All Valid Points (Geopak XY Input Format) As",
         .extension = ".inp",
         .exportChoices = {{"cogo-xy", "mnuFilSavGPX", "Geopak Input &X/Y", 0}}},
        {.key = "sdms",
         .name = "SDMS points",
         .identify = &IdentifySdmsPoints,
         .precedence = 30,
         .identifiesItself = true,
         .read = &ReadSdmsPoints,
         .fileNames = "*.sdm",
         .scansApart = true,
         .noHeaderMessage = "No SDMS AC: Code Found in",
         .write = &WriteText<WriteSdmsPoints>,
         .dialogTitle = "Save All Valid Points (SDMS Points Format) As",
         .extension = ".sdm",
         .exportChoices = {{"sdms", "mnuFilSavSDM", "S&DMS Points", 0}}},
        {.key = "layout",
         .name = "delimited text in the point file layout",
         // A header row naming the columns says which column is which: read as a layout of
         // columns named by a header row reads it, never in an order assumed.
         .identify = &IdentifyHeaderRow,
         .precedence = 60,
         .readsLayout = true,
         .read = &ReadDelimitedLayout,
         .fileNames = "*.txt *.csv",
         .recordPerLine = true,
         .keepLeadingZeros = true,
         .write = &WriteText<WriteDelimitedLayout>,
         .dialogTitle = "Save All Valid Points (Delimited Text in the Point File Layout) As",
         .extension = ".txt",
         .exportChoices = {{"delimited", "mnuFilSavDTL", "Delimited &Text (Point File Layout)",
                            0}}},
        {.key = "print-points",
         .name = "Geopak print points",
         .identify = &IdentifyGeopakPrintPoints,
         .precedence = 40,
         .identifiesItself = true,
         .read = &ReadGeopakPrintPoints,
         .fileNames = "*.txt *.lst",
         .noHeaderMessage = "No Geopak Points Found in"},
        {.key = kLandXmlPointsKey,
         .name = "LandXML points",
         .identify = &IdentifyLandXmlPoints,
         .precedence = 10,
         .identifiesItself = true,
         .read = &ReadLandXmlPoints,
         .fileNames = "*.xml",
         .keepLeadingZeros = true,
         .write = &WriteLandXml,
         .dialogTitle = "Save All Valid Points (LandXML Points Format) As",
         .extension = ".xml",
         .exportChoices = {{"landxml", "mnuFilSavLXP", "&LandXML Points", 0}}},
        {.key = kLeicaGsiKey,
         .name = "Leica GSI",
         .identify = &IdentifyLeicaGsi,
         .precedence = 20,
         .identifiesItself = true,
         .read = &ReadLeicaGsi,
         .fileNames = "*.gsi",
         .recordPerLine = true},
    };
    return formats;
}

const std::vector<const FormatDescription*>& DetectionOrder() {
    // Built once, on first use, by a lambda called in place, so the sort runs only one time per
    // process.
    static const std::vector<const FormatDescription*> order = [] {
        std::vector<const FormatDescription*> rows;
        // Rows that lack either identify or read are left out. Here that means "cogo-ne" and
        // "cogo-xy".
        for (const FormatDescription& row : Formats())
            if (row.identify && row.read) rows.push_back(&row);
        // Ties go by key. (No stable_sort: its scratch buffer comes from the
        // nothrow operator new, which the memory-shortage tests do not replace.)
        std::sort(rows.begin(), rows.end(),
                  [](const FormatDescription* a, const FormatDescription* b) {
                      // Lower precedence is tried first: LandXML 10, Leica GSI 20, SDMS 30, print
                      // points 40, Brevane 50, layout 60, Geopak 70, comma 80. These rows all
                      // differ in precedence, so the key decides order only for rows sharing one.
                      return a->precedence != b->precedence ? a->precedence < b->precedence
                                                            : a->key < b->key;
                  });
        return rows;
    }();
    return order;
}

// A linear search over the table that returns the first row with the key. Keys are meant to be
// unique, so at most one row matches.
const FormatDescription* FindFormat(FormatKey key) {
    for (const FormatDescription& row : Formats())
        if (row.key == key) return &row;
    return nullptr;
}

// Rows without a writer are skipped. One row can answer several names: "geopak-semicolon" and
// "geopak-slash" both lead to the geopak row, each with its own choice carrying ';' or '/'.
std::optional<ExportTarget> FindExport(std::string_view commandName) {
    for (const FormatDescription& row : Formats())
        if (row.write)
            for (const ExportChoice& choice : row.exportChoices)
                if (choice.commandName == commandName) return ExportTarget{row, choice};
    return std::nullopt;
}

}  // namespace tandrel
