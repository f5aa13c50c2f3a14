/*
 * Builds a labelled list of every file a run would write and every file it reads, and asks
 * FindFileClash whether any two are one file. It then checks standard output against the inputs
 * and words the clash found as a usage message.
 */
#include "cli/output_clashes.h"

#include <vector>

#include "core/output_clash.h"
#include "core/text.h"
#include "model/option_table.h"

namespace tandrel::cli {

std::optional<std::string> OutputClash(const CliOptions& options) {
    std::vector<NamedFile> outputs, inputs;
    // The report file's name is taken trimmed, as the window's box is.
    if (options.reportFile)
        outputs.push_back(
            {"the report file (" + FlagOf(Opt::ReportFile) + ")", Trim(*options.reportFile)});
    for (const ExportRequest& request : options.exports)
        outputs.push_back({"the export (" + FlagOf(Opt::Export) + ")", request.path});
    if (options.resultsCsv)
        outputs.push_back({"the results file (" + FlagOf(Opt::ResultsCsv) + ")", *options.resultsCsv});
    if (options.writeSettingsPath)
        outputs.push_back(
            {"the settings written (" + FlagOf(Opt::WriteSettings) + ")", *options.writeSettingsPath});
    if (options.saveJobPath)
        outputs.push_back({"the job saved (" + FlagOf(Opt::SaveJob) + ")", *options.saveJobPath});
    if (options.jobPath)
        inputs.push_back({"the job run (" + FlagOf(Opt::Job) + ")", *options.jobPath});
    for (const InputFile& file : options.files)
        inputs.push_back({file.control ? "the control file (" +
                                             std::string(Option(Opt::Control).flags.front()) + ")"
                                       : std::string("the field file"),
                          file.path});
    if (options.settingsPath)
        inputs.push_back({"the settings read (" + FlagOf(Opt::Settings) + ")", *options.settingsPath});

    std::optional<FileClash> clash = FindFileClash(outputs, inputs);
    // Standard output is compared only with inputs, and only when no file clash was found, so at
    // most one clash is reported.
    for (size_t i = 0; !clash && i < inputs.size(); ++i)
        if (DescriptorIsFile(options.standardOutput, inputs[i].path))
            clash = FileClash{{"standard output", inputs[i].path}, inputs[i]};
    if (!clash) return std::nullopt;
    std::string why = clash->first.role + " and " + clash->second.role +
                      " are the same file: " + clash->first.path;
    // When the second path is spelled differently ("out.txt" against "./out.txt"), both spellings
    // are shown so the user can see why they match.
    if (clash->second.path != clash->first.path)
        why += " (also given as " + clash->second.path + ")";
    return why + "; nothing was written";
}

}  // namespace tandrel::cli
