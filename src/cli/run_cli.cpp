#include "cli/run_cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "analysis/point_results.h"
#include "cli/cli_options.h"
#include "cli/cli_prompts.h"
#include "cli/output_clashes.h"
#include "core/crs.h"
#include "core/file_io.h"
#include "core/numbers.h"
#include "core/text.h"
#include "export/export_points.h"
#include "loading/crs_conversion.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "model/shot_exclusions.h"
#include "report/computation.h"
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
void ApplyFlag(Session& s, const std::string& flag, const std::string& v) {
    SessionOptions& o = s.Options;
    if (flag == "--mode")
        o.AnalysisMode =
            v == "control" ? AnalysisMode::FieldVsControl : AnalysisMode::FieldShotsOnly;
    else if (flag == "--units")
        SelectUnits(s, v == "english");
    else if (flag == "--sort" || flag == "--no-sort")
        o.SortByPN = flag == "--sort";
    else if (flag == "--convert")
        o.ConversionPolicy = v == "always"  ? ConversionPolicy::Always
                             : v == "never" ? ConversionPolicy::Never
                                            : ConversionPolicy::Confirm;
    else if (flag == "--report-format") {
        o.Detailed = v == "detailed" || v == "photo-detailed";
        o.Photo = v.rfind("photo-", 0) == 0;
    } else if (flag == "--stats" || flag == "--no-stats")
        o.IncStats = flag == "--stats";
    else if (flag == "--point-stats" || flag == "--no-point-stats")
        o.IncPStat = flag == "--point-stats";
    else if (flag == "--max-splits" || flag == "--no-max-splits")
        o.RptMaxSp = flag == "--max-splits";
    else if (flag == "--limits")
        o.IncLimit = true;
    else if (flag == "--no-limits")
        o.IncLimit = false;
    else if (flag == "--decimals") {
        const size_t comma = v.find(',');
        o.ModifyDP = true;
        o.HDecimal = static_cast<uint8_t>(WholeNumberValue(v.substr(0, comma), 1, 4));
        o.VDecimal = static_cast<uint8_t>(WholeNumberValue(v.substr(comma + 1), 1, 4));
    } else if (flag == "--th")
        s.HeaderInfo.THNumber = HeaderText(v);
    else if (flag == "--sp")
        s.HeaderInfo.SPNumber = HeaderText(v);
    else if (flag == "--desc")
        s.HeaderInfo.Comments = HeaderText(v);
    else if (flag == "--hor-datum")
        s.HeaderInfo.HorDatum = HeaderText(v);
    else if (flag == "--ver-datum")
        s.HeaderInfo.VerDatum = HeaderText(v);
    else if (flag == "--projection")
        s.HeaderInfo.CoordSys = HeaderText(v);
    else if (flag == "--file-list" || flag == "--no-file-list")
        s.HeaderInfo.FileList = flag == "--file-list";
    else if (flag == "--date")
        s.Date = ParseDate(v).value_or(s.Date);  // checked when the command line was read
    else if (flag == "--export-decimals") {
        o.ExpDecPl = true;
        o.XDecimal = static_cast<uint8_t>(WholeNumberValue(v, 0, 9));
    } else if (flag == "--exclude-stub-z")
        o.ExcStubZ = true;
    else if (flag == "--exclude-over-z")
        o.ExcOverZ = true;
}

// The limit boxes as the window would show them.
ComputeControls Controls(const Session& s, const CliOptions& options) {
    ComputeControls c = ControlsFromOptions(s);
    if (options.horLimitText) {
        c.horLimitText = *options.horLimitText;
        c.verLimitText = *options.verLimitText;
    }
    return c;
}

// A photo report always checks its limits, and the check stays on when a standard format is
// chosen afterwards, as the window's limits box does.
void SyncLimitCheck(Session& s) {
    if (s.Options.Photo) s.Options.IncLimit = true;
}

// False when the settings file exists but cannot be read: the run would use the wrong units.
bool Prepare(Session& s, const CliOptions& options, Prompts& prompts, std::ostream& err) {
    AssignStartupDefaults(s);
    if (options.settingsPath) {
        const SettingsRead read = ReadSettingsOrTell(s, *options.settingsPath, prompts);
        if (read == SettingsRead::Failed) return false;
        if (read == SettingsRead::Missing)
            err << "Note: settings file " << *options.settingsPath << " not found; defaults used\n";
    }
    SyncLimitCheck(s);
    for (const auto& [flag, value] : options.settings) {
        ApplyFlag(s, flag, value);
        SyncLimitCheck(s);
    }
    // The grid last, so that the units follow it whatever --units said.
    std::string problem, warning;
    if (options.sourceCrs && !ChooseSourceCrs(s, *options.sourceCrs, problem))
        throw UsageError{"bad value for --source-crs: " + problem};
    if (options.crs && !ChooseTargetCrs(s, *options.crs, problem, warning))
        throw UsageError{"bad value for --crs: " + problem};
    if (!warning.empty()) err << "Tandrel Warning: " << warning << "\n";
    // With --columns alone the delimiter and decimal mark are found from each file.
    if (options.columns)
        s.Options.Layout = {*options.columns, options.delimiter.value_or(FieldDelimiter::Auto),
                            options.decimal.value_or(DecimalMark::Auto)};

    const bool control = s.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    if (options.files.empty()) throw UsageError{"no file to load"};
    for (const InputFile& f : options.files)
        if (f.control && !control)
            throw UsageError{"control file " + f.path + " needs --mode control"};
    if (!options.exports.empty() && control)
        throw UsageError{"--export is offered only with --mode field"};
    // A verdict needs a check that can fail.
    if (options.check && !s.Options.IncLimit)
        throw UsageError{"--check needs a limits check: --limits H,V or a photo report format"};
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
    void Reserve(const CliOptions& options) { written.reserve(3 + options.exports.size()); }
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
        s.Loading.ControlFileMode = f.control;
        const LoadResult result = LoadCoordinateFile(s, prompts, {f.path});
        if (!options.quiet &&
            (result.status == LoadStatus::Loaded || result.status == LoadStatus::NothingStored))
            err << f.path << ": " << result.summary.ReadAs << ": "
                << LoadSummaryText(result.summary) << "\n";
        if (result.summary.LooksGeographic)
            err << "Tandrel Warning: " << f.path
                << ": the coordinates look like longitude and latitude; Tandrel needs grid "
                   "coordinates: name the grid with --crs CODE, the columns read as longitude "
                   "and latitude (a header row naming them, or the layout letters O and A)\n";
        // The files loaded before are gone too: a report now would be a partial one.
        if (result.status == LoadStatus::OutOfMemory) return Loaded::OutOfMemory;
        if (result.status != LoadStatus::Loaded && result.status != LoadStatus::AlreadyLoaded &&
            result.status != LoadStatus::Cancelled)
            allGood = false;
        s.Loading.ControlFileMode = false;
    }
    return allGood ? Loaded::All : Loaded::NotAll;
}

// Each --exclude that named no field shot of the files loaded is told: a typing error must not
// pass for a shot left out.
void TellUnmatchedExclusions(const Session& s, const CliOptions& options, std::ostream& err) {
    for (const auto& [file, line] : options.exclusions) {
        bool found = false;
        for (const ExcludedShot& e : s.Last.ExcludedShots) {
            const ShotSource& source = s.Store.Shot(e.Shot).Source;
            found = found || (source.Line == line && SourcePath(s, source.File) == file);
        }
        if (!found)
            err << "Tandrel Warning: no field shot was read from line " << line << " of " << file
                << "; nothing left out there\n";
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

int Run(Session& session, const CliOptions& options, CliPrompts& prompts, std::ostream& out,
        bool outIsTerminal, std::ostream& err, Progress& progress);
int ParseAndRun(const std::vector<std::string>& args, CliOptions& options, std::ostream& out,
                bool outIsTerminal, std::ostream& err, Progress& progress);

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& errTarget,
           bool outIsTerminal) {
    VisibleControlsBuffer visible(errTarget.rdbuf());
    std::ostream err(&visible);
    err.setf(std::ios::unitbuf);
    CliOptions options;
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
                << *options.listCrs << "\" in its code or name\n";
            return kFailed;
        }
        return WriteStandardOutput(out, list, err) ? kOk : kFailed;
    }
    if (options.version) {
        return WriteStandardOutput(out, std::string("Tandrel ") + TANDREL_VERSION + "\n", err)
                   ? kOk
                   : kFailed;
    }
    // Before anything is read or written: an output over an input or over another output would
    // destroy what the user keeps.
    if (const std::optional<std::string> clash = OutputClash(options)) {
        err << "tandrel-cli: " << *clash << "\n" << UsageLine() << "\n";
        return kUsage;
    }
    Session session;
    CliPrompts prompts(options, err);
    return Run(session, options, prompts, out, outIsTerminal, err, progress);
}

int Run(Session& session, const CliOptions& options, CliPrompts& prompts, std::ostream& out,
        bool outIsTerminal, std::ostream& err, Progress& progress) {
    try {
        if (!Prepare(session, options, prompts, err)) return kFailed;
    } catch (const UsageError& usage) {
        err << "tandrel-cli: " << usage.why << "\n" << UsageLine() << "\n";
        return kUsage;
    }

    int status = kOk;
    progress.Reserve(options);
    if (options.writeSettingsPath) {
        SettingsSources sources = SourcesFromSession(session);
        if (options.horLimitText) {
            sources.horLimitBox = *options.horLimitText;
            sources.verLimitBox = *options.verLimitText;
        }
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

    for (const auto& [file, line] : options.exclusions) SetExclusion(session, file, line, true);
    TakeComputeOptions(session, Controls(session, options));
    std::string reportNamed = "the report, added to " + Trim(options.reportFile.value_or(""));
    const ComputationResult computed =
        RunComputation(session, prompts, options.reportFile.value_or(""));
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

    for (const ExportRequest& request : options.exports) {
        if (request.geopakDelimiter) session.GeopakDelimiter = request.geopakDelimiter;
        progress.doing = "Not Enough Memory To Export:\r\n" + request.path;
        bool outOfMemory = false;
        std::string named = "the export " + request.path;
        if (ExportPoints(session, prompts, request.format, request.path, &outOfMemory)) {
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
