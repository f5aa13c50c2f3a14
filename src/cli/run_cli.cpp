#include "cli/run_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "cli/cli_options.h"
#include "cli/cli_prompts.h"
#include "cli/output_clashes.h"
#include "core/crs.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/text.h"
#include "export/export_points.h"
#include "export/results_csv.h"
#include "loading/crs_conversion.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "report/computation.h"
#include "settings/job_file.h"
#include "settings/settings_file.h"

namespace tandrel::cli {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kOverLimit = 3;

struct UsageError {
    std::string why;
};

// One flag, as the window's control for it would set the session.
void ApplyFlag(Session& s, const CliOptions::Given& given) {
    if (given.option->id == Opt::Date)
        s.Date = ParseDate(given.value).value_or(s.Date);  // checked when the command line was read
    else
        ApplyBatchValue(s, *given.option, given.value, given.off);
}

// The settings of the run as the settings file and the job keep them: the limit boxes are the
// limits given (--limits, or the job's), not the stored ones.
SettingsSources SourcesOfRun(const Session& s, const CliOptions& options,
                             const SettingsSources* jobSources) {
    SettingsSources sources = SourcesFromSession(s);
    if (options.horLimitText) {
        sources.horLimitText = *options.horLimitText;
        sources.verLimitText = *options.verLimitText;
    } else if (jobSources) {
        sources.horLimitText = jobSources->horLimitText;
        sources.verLimitText = jobSources->verLimitText;
    }
    return sources;
}

// The limits given (--limits, or the job's) are the run's when it checks limits of its own.
void TakeGivenLimits(Session& s, const CliOptions& options, const SettingsSources* jobSources) {
    SessionOptions& o = s.Options;
    if (!o.IncLimit || o.Photo || !(options.horLimitText || jobSources)) return;
    const SettingsSources sources = SourcesOfRun(s, options, jobSources);
    o.HorLimit = ParseNumber(sources.horLimitText);
    o.VerLimit = ParseNumber(sources.verLimitText);
}

// A photo report always checks its limits, and the check stays on when a standard format is
// chosen afterwards, as the window's limits box does.
void SyncLimitCheck(Session& s) {
    if (s.Options.Photo) s.Options.IncLimit = true;
}

// False when the settings file exists but cannot be read: the run would use the wrong units.
bool Prepare(Session& s, const CliOptions& options, const Job* job, SettingsSources& jobSources,
             Prompts& prompts, std::ostream& err) {
    AssignStartupDefaults(s);
    if (options.settingsPath) {
        const SettingsRead read = ReadSettingsOrTell(s, *options.settingsPath, prompts);
        if (read == SettingsRead::Failed || read == SettingsRead::Refused) return false;
        if (read == SettingsRead::Missing)
            err << "Note: settings file " << QuotedText(*options.settingsPath)
                << " not found; defaults used\n";
    }
    if (job) {
        ApplyJobSettings(*job, s, jobSources);
        // A fault of the job itself (a control file in a job of field shots only) is the job's
        // error, as a job that is not valid is; a flag given with the job is checked below.
        if (s.Options.AnalysisMode != AnalysisMode::FieldVsControl)
            for (const JobInput& input : job->inputs)
                if (input.control) {
                    err << kErrorTitle << ": " << QuotedText(*options.jobPath) << ": the job names "
                        << QuotedText(input.listedAs)
                        << " as a control file, but its \"DoCtlPts\" is field shots only\n";
                    return false;
                }
    }
    SyncLimitCheck(s);
    for (const CliOptions::Given& given : options.settings) {
        ApplyFlag(s, given);
        SyncLimitCheck(s);
    }
    // The grid last, so that the units follow it whatever the units flag said.
    std::string problem, warning;
    if (options.sourceCrs && !ChooseSourceCrs(s, *options.sourceCrs, problem))
        throw UsageError{"bad value for " + FlagOf(Opt::SourceCrs) + ": " + problem};
    if (options.heightUnit) {
        const auto unit = HeightUnitFromWord(*options.heightUnit);
        if (!unit)
            throw UsageError{"bad value for " + FlagOf(Opt::HeightUnit) + ": " +
                             *options.heightUnit + " (m, ft or ftUS)"};
        s.Options.HeightUnit = *unit;
    }
    if (options.crs && !ChooseTargetCrs(s, *options.crs, problem, warning))
        throw UsageError{"bad value for " + FlagOf(Opt::Crs) + ": " + problem};
    if (!warning.empty()) err << "Tandrel Warning: " << warning << "\n";
    // With the columns alone the delimiter and decimal mark are found from each file.
    if (options.columns)
        s.Options.Layout = {*options.columns, options.delimiter.value_or(FieldDelimiter::Auto),
                            options.decimal.value_or(DecimalMark::Auto)};

    const bool control = s.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    if (options.files.empty()) throw UsageError{"no file to load"};
    for (const InputFile& f : options.files)
        if (f.control && !control)
            throw UsageError{"control file " + f.path + " needs " + FlagOf(Opt::DoCtlPts) +
                             " control"};
    if (!options.exports.empty() && control)
        throw UsageError{FlagOf(Opt::Export) + " is offered only with " + FlagOf(Opt::DoCtlPts) +
                         " field"};
    // A verdict needs a check that can fail.
    if (options.check && !s.Options.IncLimit)
        throw UsageError{FlagOf(Opt::Check) + " needs a limits check: " + FlagOf(Opt::IncLimit) +
                         " H,V or a photo report format"};
    return true;
}

// Standard output is a file like any other: a full disk or a closed reader is a failure.
bool WriteStandardOutput(std::ostream& out, std::string_view text, std::ostream& err) {
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (out) return true;
    const int error = errno;
    err << kErrorTitle << ": Unable To Write To Standard Output:\n"
        << (error ? std::strerror(error) : "the output could not be written") << "\n";
    return false;
}

// What the run is doing, for the message when memory runs out, and the files it has written: a
// user who runs it again must know that the report file would get the report a second time.
struct Progress {
    std::string doing;  // empty: still starting
    std::vector<std::string> written;

    // Each file is named before it is written and noted without taking memory once it is, so
    // that running out right after a write never hides it.
    void Reserve(const CliOptions& options) { written.reserve(4 + options.exports.size()); }
    void Note(std::string& named) { written.push_back(std::move(named)); }
};

// "Nothing was written." or "Already written: ..." naming each file.
std::string WrittenNote(const Progress& progress) {
    if (progress.written.empty()) return "Nothing was written.";
    std::string note = "Already written: ";
    for (size_t i = 0; i < progress.written.size(); ++i)
        note += (i ? "; " : "") + progress.written[i];
    return note + ".";
}

// Memory ran out where the engine tells it (loading, computing): what was written is added.
void TellWrittenAfterShortage(const Progress& progress, std::ostream& err) {
    err << WrittenNote(progress) << "\n";
}

enum class Loaded { All, NotAll, OutOfMemory };

// Every file the desktop program would load in turn; NotAll when one was not loaded and no
// answer skipped it (each failure has been told through the prompts).
Loaded LoadAll(Session& s, CliPrompts& prompts, const CliOptions& options, std::ostream& err,
               Progress& progress) {
    bool allGood = true;
    for (const InputFile& f : options.files) {
        progress.doing = "Not Enough Memory To Load:\r\n" + f.path;
        LoadRequest request{f.path};
        request.control = f.control;
        request.listedAs = f.listedAs;
        if (f.answers) request.answers = &*f.answers;
        const LoadResult result = LoadCoordinateFile(s, prompts, request);
        if (!options.quiet &&
            (result.status == LoadStatus::Loaded || result.status == LoadStatus::NothingStored))
            err << QuotedText(f.path) << ": " << result.summary.ReadAs << ": "
                << LoadSummaryText(result.summary) << "\n";
        if (result.status == LoadStatus::AlreadyLoaded)
            err << "Tandrel Warning: " << AlreadyLoadedText(f.path, result) << "\n";
        // Only columns the user named northing and easting are read so: told all the same.
        if (result.summary.LooksGeographic)
            err << "Tandrel Warning: " << QuotedText(f.path)
                << WithFlags(
                       ": the coordinates look like longitude and latitude, not grid "
                       "coordinates; to convert them, choose the letters O and A for their "
                       "columns with {Columns} and name the grid with {Crs} CODE\n");
        if (result.summary.HugeElevationLine > 0)
            err << "Tandrel Warning: " << QuotedText(f.path) << ": "
                << HugeElevationText(result.summary) << "\n";
        if (result.summary.OutsideAreaRecords > 0)
            err << "Tandrel Warning: " << QuotedText(f.path) << ": "
                << OutsideAreaText(result.summary) << "\n";
        // The files loaded before are gone too: a report now would be a partial one.
        if (result.status == LoadStatus::OutOfMemory) return Loaded::OutOfMemory;
        if (result.status != LoadStatus::Loaded && result.status != LoadStatus::AlreadyLoaded &&
            result.status != LoadStatus::Cancelled)
            allGood = false;
    }
    return allGood ? Loaded::All : Loaded::NotAll;
}

// Each exclusion that named no field shot of the files loaded is told: a typing error must not
// pass for a shot left out.
void TellUnmatchedExclusions(const Session& s, const CliOptions& options, std::ostream& err) {
    for (const auto& [file, line] : options.exclusions) {
        bool found = false;
        for (const ExcludedShot& e : s.Last.ExcludedShots) {
            const ShotSource& source = s.Store.Shot(e.Shot).Source;
            found = found || (source.Line == line && SourcePath(s, source.File) == file);
        }
        if (!found)
            err << "Tandrel Warning: no field shot was read from line " << line << " of "
                << QuotedText(file) << "; nothing left out there\n";
    }
}

bool WriteResults(const Session& s, Prompts& prompts, const std::string& path, Progress& progress) {
    progress.doing = "Not Enough Memory To Write The Results File:\r\n" + path;
    std::string named = "the results file " + path;
    std::string reason;
    if (ReplaceFile(path, ResultsCsv(s), reason)) {
        progress.Note(named);
        return true;
    }
    prompts.ShowMessage(kErrorTitle,
                        "Unable To Write The Results File:\r\n" + path + "\r\n" + reason,
                        MessageIcon::Critical);
    return false;
}

// The job's files become the files of the run, each found from the job's folder and listed as
// the run that saved it named it. An answer flag given now overrides the job's answer.
void TakeJobInputs(const Job& job, CliOptions& options) {
    for (const JobInput& input : job.inputs) {
        LoadAnswers answers = input.answers;
        if (options.unitsAnswer) answers.Units.reset();
        if (options.slashComments) answers.SlashComments.reset();
        if (options.discardPrefixes) answers.PrefixesAsked = false;
        options.files.push_back(
            {InputPath(*options.jobPath, input), input.control, input.listedAs, answers});
    }
}

// A missing input is an error (a report without it would be another report); a changed one is
// told and the run goes on.
bool JobInputsPresent(const Job& job, const CliOptions& options, std::ostream& err) {
    bool present = true;
    for (size_t i = 0; i < job.inputs.size(); ++i) {
        const std::string& path = options.files[i].path;
        switch (CheckInput(path, job.inputs[i])) {
            case InputState::Same:
                break;
            case InputState::Changed:
                err << kWarningTitle << ": " << QuotedText(path)
                    << " has changed since the job was saved\n";
                break;
            case InputState::Missing:
                err << kErrorTitle << ": " << QuotedText(path) << " named by the job "
                    << QuotedText(*options.jobPath) << " cannot be read\n";
                present = false;
                break;
        }
    }
    return present;
}

bool SaveJob(const Session& session, const SettingsSources& sources, const std::string& path,
             Prompts& prompts, Progress& progress) {
    progress.doing = "Not Enough Memory To Save The Job:\r\n" + path;
    std::string named = "the job " + path;
    std::string reason;
    Job job;
    if (JobFromSession(session, sources, path, job, reason) && WriteJob(job, path, reason)) {
        progress.Note(named);
        return true;
    }
    prompts.ShowMessage(kErrorTitle, "Unable To Save The Job:\r\n" + path + "\r\n" + reason,
                        MessageIcon::Critical);
    return false;
}

int Run(Session& session, const CliOptions& options, const Job* job, CliPrompts& prompts,
        std::ostream& out, bool outIsTerminal, std::ostream& err, Progress& progress);
int ParseAndRun(const std::vector<std::string>& args, CliOptions& options, std::ostream& out,
                bool outIsTerminal, std::ostream& err, Progress& progress);

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& errTarget,
           bool outIsTerminal, int outFd) {
    VisibleControlsBuffer visible(errTarget.rdbuf());
    std::ostream err(&visible);
    err.setf(std::ios::unitbuf);
    CliOptions options;
    options.standardOutput = outFd;
    Progress progress;
    try {
        return ParseAndRun(args, options, out, outIsTerminal, err, progress);
    } catch (const std::bad_alloc&) {
        // Nothing is written before the work it depends on is complete, so stopping here leaves
        // no file half written; what was written before is named.
        CliPrompts(options, err)
            .ShowMessage(kErrorTitle,
                         (progress.doing.empty() ? "Not Enough Memory To Start" : progress.doing) +
                             "\r\n" + WrittenNote(progress),
                         MessageIcon::Critical);
        return kFailed;
    }
}

namespace {

int ParseAndRun(const std::vector<std::string>& args, CliOptions& options, std::ostream& out,
                bool outIsTerminal, std::ostream& err, Progress& progress) {
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        err << "tandrel-cli: " << error << "\n" << UsageLine() << "\n";
        return kUsage;
    }
    if (options.help) {
        return WriteStandardOutput(out, HelpText(), err) ? kOk : kFailed;
    }
    if (options.listCrs) {
        std::string list;
        for (const CrsListEntry& crs : CrsEngine().ProjectedMatching(*options.listCrs))
            list += crs.code + "  " + crs.name + "\n";
        if (list.empty()) {
            err << "tandrel-cli: no projected coordinate reference system has \""
                << QuotedText(*options.listCrs) << "\" in its code or name\n";
            return kFailed;
        }
        return WriteStandardOutput(out, list, err) ? kOk : kFailed;
    }
    if (options.version) {
        return WriteStandardOutput(out, std::string("Tandrel ") + TANDREL_VERSION + "\n", err)
                   ? kOk
                   : kFailed;
    }
    std::optional<Job> job;
    if (options.jobPath) {
        if (!options.files.empty()) {
            err << "tandrel-cli: " << FlagOf(Opt::Job)
                << " takes its files from the job; name no file\n"
                << UsageLine() << "\n";
            return kUsage;
        }
        if (!(job = ReadJob(*options.jobPath, error))) {
            err << kErrorTitle << ": " << error << "\n";
            return kFailed;
        }
        // A fault of the job, not of the command line: told as the job's error.
        if (job->inputs.empty()) {
            err << kErrorTitle << ": " << QuotedText(*options.jobPath)
                << ": the job names no file to load\n";
            return kFailed;
        }
        TakeJobInputs(*job, options);
    }
    // Before anything is read or written: an output over an input or over another output would
    // destroy what the user keeps.
    if (const std::optional<std::string> clash = OutputClash(options)) {
        err << "tandrel-cli: " << *clash << "\n" << UsageLine() << "\n";
        return kUsage;
    }
    if (job && !JobInputsPresent(*job, options, err)) return kFailed;
    Session session;
    CliPrompts prompts(options, err);
    return Run(session, options, job ? &*job : nullptr, prompts, out, outIsTerminal, err, progress);
}

int Run(Session& session, const CliOptions& options, const Job* job, CliPrompts& prompts,
        std::ostream& out, bool outIsTerminal, std::ostream& err, Progress& progress) {
    SettingsSources jobSources;
    const SettingsSources* fromJob = job ? &jobSources : nullptr;
    try {
        if (!Prepare(session, options, job, jobSources, prompts, err)) return kFailed;
    } catch (const UsageError& usage) {
        err << "tandrel-cli: " << usage.why << "\n" << UsageLine() << "\n";
        return kUsage;
    }

    int status = kOk;
    progress.Reserve(options);
    if (options.writeSettingsPath) {
        const SettingsSources sources = SourcesOfRun(session, options, fromJob);
        progress.doing =
            "Not Enough Memory To Write The Settings File:\r\n" + *options.writeSettingsPath;
        std::string named = "the settings file " + *options.writeSettingsPath;
        if (WriteSettingsOrTell(session, sources, *options.writeSettingsPath, prompts))
            progress.Note(named);
        else
            status = kFailed;
    }

    const Loaded loaded = LoadAll(session, prompts, options, err, progress);
    if (loaded == Loaded::OutOfMemory) {
        TellWrittenAfterShortage(progress, err);
        return kFailed;
    }
    if (loaded == Loaded::NotAll) status = kFailed;
    progress.doing = "Not Enough Memory To Compute The Report";
    if (session.Files.FileCount == 0) {
        err << "tandrel-cli: no file was loaded; nothing computed\n";
        return kFailed;
    }

    if (job)
        for (const std::string& where : ApplyJobExclusions(*job, session))
            err << kWarningTitle << ": " << QuotedText(*options.jobPath)
                << ": the shot left out at " << where
                << " is not as the job saved it; it is not left out\n";
    for (const auto& [file, line] : options.exclusions) SetExclusion(session, file, line, true);
    // Saved before computing: a computation that fails still leaves the job to look into.
    if (options.saveJobPath) {
        if (!SaveJob(session, SourcesOfRun(session, options, fromJob), *options.saveJobPath,
                     prompts, progress))
            status = kFailed;
    }
    TakeGivenLimits(session, options, fromJob);
    std::string reportNamed = "the report, added to " + Trim(options.reportFile.value_or(""));
    // The exports are composed while the report file goes to disk, and written after it, in
    // their order; one that could not be composed then (memory) is composed again in its turn.
    std::vector<std::optional<WrittenPoints>> composed(options.exports.size());
    const auto composeExports = [&] {
        try {
            for (size_t i = 0; i < composed.size(); ++i)
                composed[i] = ComposeExport(session, options.exports[i].format);
        } catch (const std::bad_alloc&) {
            for (std::optional<WrittenPoints>& export_ : composed) export_.reset();
        }
    };
    const ComputationResult computed =
        RunComputation(session, prompts, options.reportFile.value_or(""), {},
                       options.quiet ? ReportKeeping::FileOnly : ReportKeeping::Whole,
                       composed.empty() ? std::function<void()>() : composeExports);
    if (computed.outOfMemory) {
        TellWrittenAfterShortage(progress, err);
        return kFailed;
    }
    if (computed.reportFileFailed) status = kFailed;
    if (computed.reportFileWritten) progress.Note(reportNamed);
    // Standard output may be a reader that has gone (a pipe to head): that is told, and the
    // files named on the command line are written all the same.
    progress.doing = "Not Enough Memory To Write The Report To Standard Output";
    if (!options.quiet &&
        !WriteStandardOutput(
            out, outIsTerminal ? TerminalText(session.ReportText) : session.ReportText, err))
        status = kFailed;

    TellUnmatchedExclusions(session, options, err);

    for (size_t i = 0; i < options.exports.size(); ++i) {
        const ExportRequest& request = options.exports[i];
        progress.doing = "Not Enough Memory To Export:\r\n" + request.path;
        bool outOfMemory = false;
        std::string named = "the export " + request.path;
        const bool written = ExportPoints(session, prompts, request.format, request.path,
                                          &outOfMemory, composed[i] ? &*composed[i] : nullptr);
        composed[i].reset();
        if (written) {
            progress.Note(named);
        } else if (outOfMemory) {
            TellWrittenAfterShortage(progress, err);
            return kFailed;
        } else {
            status = kFailed;
        }
    }
    if (options.resultsCsv && !WriteResults(session, prompts, *options.resultsCsv, progress))
        status = kFailed;
    // A failure says more than the verdict: the verdict stands only when everything else worked.
    const bool overLimit = session.Last.HorOverLimitCount + session.Last.VerOverLimitCount > 0;
    if (options.check && status == kOk && overLimit) status = kOverLimit;
    return status;
}

}  // namespace

}  // namespace tandrel::cli
