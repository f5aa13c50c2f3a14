/*
 * Resolves an export name to its format-table entry and writes the session's points through that
 * format. Each lookup goes through Target, which throws std::logic_error for an unknown name.
 * ExportInitialName derives the save dialog's proposed path from the first loaded file.
 * ComposeExport builds the text with the session's decimals. ExportPoints writes either that text
 * or a freshly composed one, turning refusals, write failures and running out of memory into
 * messages and a false result.
 */
#include "export/export_points.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "core/file_io.h"
#include "core/prompts.h"
#include "formats/export_text.h"
#include "formats/format_table.h"

namespace tandrel {

namespace {

// The names come from the format table's rows: one that is not there is a fault of the program.
ExportTarget Target(std::string_view exportName) {
    if (std::optional<ExportTarget> target = FindExport(exportName)) return *target;
    throw std::logic_error("no export is named " + std::string(exportName));
}

}  // namespace

std::string ExportDialogTitle(std::string_view exportName) {
    return Target(exportName).format.dialogTitle;
}

std::string ExportExtension(std::string_view exportName) {
    return Target(exportName).format.extension;
}

std::string ExportInitialName(const Session& session, std::string_view exportName) {
    // Example: with a first file "data.txt" and an export extension ".txt", the derived name would
    // be the loaded file itself, so "data-means.txt" is offered instead.
    std::filesystem::path name(session.Files.FirstFilePath);
    name.replace_extension(ExportExtension(exportName));
    // A comma export beside a comma field file would otherwise be offered the field file's own
    // name: one press of Save (and one "yes") would replace the crew's data with the means.
    const auto isLoaded = [&session](const std::filesystem::path& candidate) {
        // Paths are compared after lexical normalisation, so "dir/./a.csv" matches "dir/a.csv"; no
        // file system lookup is made.
        for (const std::string& loaded : session.Files.Paths)
            if (std::filesystem::path(loaded).lexically_normal() == candidate.lexically_normal())
                return true;
        return false;
    };
    if (isLoaded(name) || name == std::filesystem::path(session.Files.FirstFilePath)) {
        const std::string extension = name.extension().string();
        name.replace_filename(name.stem().string() + "-means" + extension);
    }
    return name.string();
}

namespace {

bool ExportWithinMemory(Session& session, Prompts& prompts, std::string_view exportName,
                        const std::string& path, const WrittenPoints* composed);

}  // namespace

WrittenPoints ComposeExport(const Session& session, std::string_view exportName) {
    // Free format is used unless the export-decimals option is on, which fixes the places to
    // XDecimal.
    const uint8_t decimals = session.Options.ExpDecPl ? session.Options.XDecimal : kFreeFormat;
    const ExportTarget target = Target(exportName);
    ExportContext context = ExportContextOf(session, decimals);
    // A non-zero delimiter from the chosen format overrides the one from the context.
    if (target.choice.geopakDelimiter) context.geopakDelimiter = target.choice.geopakDelimiter;
    return target.format.write(context);
}

bool ExportPoints(Session& session, Prompts& prompts, std::string_view exportName,
                  const std::string& path, bool* outOfMemory, const WrittenPoints* composed) {
    // Cleared first so that a caller sees false after any outcome other than running out of
    // memory.
    if (outOfMemory) *outOfMemory = false;
    try {
        return ExportWithinMemory(session, prompts, exportName, path, composed);
    } catch (const std::bad_alloc&) {
        if (outOfMemory) *outOfMemory = true;
        prompts.ShowMessage(
            kErrorTitle,
            "Not Enough Memory To Export:\r\n" + path + "\r\nNothing was written to it.",
            MessageIcon::Critical);
        return false;
    }
}

ExportContext ExportContextOf(const Session& session, uint8_t decimals) {
    return {session.Store, session.Last,           session.Options, session.Files.FirstFileFormat,
            session.Date,  session.Loading.Layout, decimals};
}

namespace {

bool ExportWithinMemory(Session& session, Prompts& prompts, std::string_view exportName,
                        const std::string& path, const WrittenPoints* composed) {
    WrittenPoints composedHere;
    if (!composed) {
        // Without a caller's text, the export is composed here, and composedHere keeps it alive
        // for the reference.
        composedHere = ComposeExport(session, exportName);
        composed = &composedHere;
    }
    const WrittenPoints& written = *composed;
    // A writer's refusal means the file is never touched.
    if (!written.refusal.empty()) {
        prompts.ShowMessage(kErrorTitle,
                            written.refusal + "\r\nNothing was exported to:\r\n" + path,
                            MessageIcon::Critical);
        return false;
    }
    std::string reason;
    // ReplaceFile's failure text is passed on after the path.
    if (!ReplaceFile(path, written.text, reason)) {
        prompts.ShowMessage(kErrorTitle,
                            "Unable To Write The Export File:\r\n" + path + "\r\n" + reason,
                            MessageIcon::Critical);
        return false;
    }
    // A warning is shown only after the file was written.
    if (!written.warning.empty())
        prompts.ShowMessage(kWarningTitle, written.warning, MessageIcon::Warning);
    return true;
}

}  // namespace

}  // namespace tandrel
