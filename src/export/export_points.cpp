#include "export/export_points.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "core/file_io.h"
#include "core/prompts.h"
#include "formats/brevane80.h"
#include "formats/comma_delimited.h"
#include "formats/delimited_layout.h"
#include "formats/export_text.h"
#include "formats/geopak_cogo_input.h"
#include "formats/geopak_delimited.h"
#include "formats/sdms_points.h"

namespace tandrel {

std::string ExportDialogTitle(ExportFormat format) {
    const char* part = "";
    switch (format) {
        case ExportFormat::CommaDelimited:
            part = "(Plain Comma-Delimited Format)";
            break;
        case ExportFormat::GeopakDelimited:
            part = "(Geopak Delimited Format)";
            break;
        case ExportFormat::GeopakInputNE:
            part = "(Geopak NE Input Format)";
            break;
        case ExportFormat::GeopakInputXY:
            part = "(Geopak XY Input Format)";
            break;
        case ExportFormat::SdmsPoints:
            part = "(SDMS Points Format)";
            break;
        case ExportFormat::Brevane80Column:
            part = "(Brevane 80-Column Format)";
            break;
        case ExportFormat::DelimitedText:
            part = "(Delimited Text in the Point File Layout)";
            break;
    }
    return std::string("Save All Valid Points ") + part + " As";
}

std::string ExportExtension(ExportFormat format) {
    switch (format) {
        case ExportFormat::CommaDelimited:
            return ".csv";
        case ExportFormat::GeopakDelimited:
            return ".gpk";
        case ExportFormat::GeopakInputNE:
        case ExportFormat::GeopakInputXY:
            return ".inp";
        case ExportFormat::SdmsPoints:
            return ".sdm";
        case ExportFormat::DelimitedText:
            return ".txt";
        case ExportFormat::Brevane80Column:
            break;
    }
    return ".dat";
}

std::string ExportInitialName(const Session& session, ExportFormat format) {
    std::filesystem::path name(session.Files.FirstFilePath);
    name.replace_extension(ExportExtension(format));
    return name.string();
}

namespace {

bool ExportWithinMemory(Session& session, Prompts& prompts, ExportFormat format,
                        const std::string& path);

}  // namespace

bool ExportPoints(Session& session, Prompts& prompts, ExportFormat format,
                  const std::string& path) {
    try {
        return ExportWithinMemory(session, prompts, format, path);
    } catch (const std::bad_alloc&) {
        session.ThreeDecimalFormat = false;
        prompts.ShowMessage(kErrorTitle,
                            "Not Enough Memory To Export:\r\n" + path + "\r\nNothing was written.",
                            MessageIcon::Critical);
        return false;
    }
}

namespace {

bool ExportWithinMemory(Session& session, Prompts& prompts, ExportFormat format,
                        const std::string& path) {
    const uint8_t decimals = session.Options.ExpDecPl ? session.Options.XDecimal : kFreeFormat;
    session.ThreeDecimalFormat = false;
    std::string text;
    std::string warning;
    switch (format) {
        case ExportFormat::CommaDelimited:
            text = WriteCommaDelimited({session, decimals});
            break;
        case ExportFormat::GeopakDelimited:
            text = WriteGeopakDelimited({session, decimals});
            break;
        case ExportFormat::GeopakInputNE:
            text = WriteGeopakInputNE({session, decimals});
            break;
        case ExportFormat::GeopakInputXY:
            text = WriteGeopakInputXY({session, decimals});
            break;
        case ExportFormat::SdmsPoints:
            text = WriteSdmsPoints({session, decimals});
            break;
        case ExportFormat::DelimitedText:
            text = WriteDelimitedLayout({session, decimals});
            break;
        case ExportFormat::Brevane80Column: {
            // The 80-column layout always shows three decimals, rounded to at most three.
            session.ThreeDecimalFormat = true;
            Brevane80Output out = WriteBrevane80Column(
                {session, std::min<uint8_t>(decimals, 3), session.ThreeDecimalFormat});
            session.ThreeDecimalFormat = false;
            if (!out.tooWidePoint.empty()) {
                prompts.ShowMessage(kErrorTitle,
                                    "Point " + out.tooWidePoint + ": the value " +
                                        out.tooWideValue +
                                        " does not fit the 80-column layout.\r\nNothing was "
                                        "exported to:\r\n" +
                                        path,
                                    MessageIcon::Critical);
                return false;
            }
            if (out.shortenedNumbers > 0) {
                const std::string& first = out.firstShortened;
                warning = std::to_string(out.shortenedNumbers) +
                          " point number(s) longer than 4 characters were written as their last "
                          "4 characters.\r\nThe first: " +
                          first + " written as " + first.substr(first.size() - 4) + ".";
            }
            text = std::move(out.text);
            break;
        }
    }
    std::string reason;
    if (!ReplaceFile(path, text, reason)) {
        prompts.ShowMessage(kErrorTitle,
                            "Unable To Write The Export File:\r\n" + path + "\r\n" + reason,
                            MessageIcon::Critical);
        return false;
    }
    if (!warning.empty()) prompts.ShowMessage(kWarningTitle, warning, MessageIcon::Warning);
    return true;
}

}  // namespace

}  // namespace tandrel
