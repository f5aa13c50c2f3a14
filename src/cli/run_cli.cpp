#include "cli/run_cli.h"

#include <cstdio>

#include "cli/cli_prompts.h"
#include "core/numbers.h"
#include "core/text.h"
#include "export/export_points.h"
#include "loading/file_loading.h"
#include "model/session.h"
#include "report/computation.h"
#include "settings/settings_file.h"

namespace tandrel::cli {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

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
        s.HeaderInfo.THNumber = Trim(v);
    else if (flag == "--sp")
        s.HeaderInfo.SPNumber = Trim(v);
    else if (flag == "--desc")
        s.HeaderInfo.Comments = Trim(v);
    else if (flag == "--hor-datum")
        s.HeaderInfo.HorDatum = Trim(v);
    else if (flag == "--ver-datum")
        s.HeaderInfo.VerDatum = Trim(v);
    else if (flag == "--projection")
        s.HeaderInfo.CoordSys = Trim(v);
    else if (flag == "--file-list" || flag == "--no-file-list")
        s.HeaderInfo.FileList = flag == "--file-list";
    else if (flag == "--date") {
        s.Date.Year = std::stoi(v.substr(0, 4));
        s.Date.Month = std::stoi(v.substr(5, 2));
        s.Date.Day = std::stoi(v.substr(8, 2));
    } else if (flag == "--export-decimals") {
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

void Prepare(Session& s, const CliOptions& options, std::ostream& err) {
    AssignStartupDefaults(s);
    if (options.settingsPath && !ReadSettings(s, *options.settingsPath))
        err << "Note: settings file " << *options.settingsPath << " not found; defaults used\n";
    for (const auto& [flag, value] : options.settings) ApplyFlag(s, flag, value);
    // A photo report always checks its limits, as the window does.
    if (s.Options.Photo) s.Options.IncLimit = true;

    const bool control = s.Options.AnalysisMode == AnalysisMode::FieldVsControl;
    if (options.files.empty()) throw UsageError{"no file to load"};
    for (const InputFile& f : options.files)
        if (f.control && !control)
            throw UsageError{"control file " + f.path + " needs --mode control"};
    if (!options.exports.empty() && control)
        throw UsageError{"--export is offered only with --mode field"};
}

bool LoadAll(Session& s, CliPrompts& prompts, const CliOptions& options, std::ostream& err) {
    bool allGood = true;
    for (const InputFile& f : options.files) {
        s.FileToLoad = f.path;
        s.Loading.ControlFileMode = f.control;
        const LoadResult result = LoadCoordinateFile(s, prompts);
        switch (result.status) {
            case LoadStatus::Loaded:
            case LoadStatus::AlreadyLoaded:
            case LoadStatus::Cancelled:
                break;
            case LoadStatus::NothingStored:
                err << "Tandrel Warning: No valid point (no usable coordinates) in\r\n"
                    << f.path << "\n";
                allGood = false;
                break;
            default:
                allGood = false;
                break;
        }
        s.Loading.ControlFileMode = false;
    }
    return allGood;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CliOptions options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        err << "tandrel-cli: " << error << "\n" << UsageLine() << "\n";
        return kUsage;
    }
    if (options.help) {
        out << HelpText();
        return kOk;
    }
    if (options.version) {
        out << "Tandrel " << TANDREL_VERSION << "\n";
        return kOk;
    }

    Session session;
    try {
        Prepare(session, options, err);
    } catch (const UsageError& usage) {
        err << "tandrel-cli: " << usage.why << "\n" << UsageLine() << "\n";
        return kUsage;
    }

    int status = kOk;
    CliPrompts prompts(options, err);
    if (options.writeSettingsPath) {
        SettingsSources sources = SourcesFromSession(session);
        if (options.horLimitText) {
            sources.horLimitBox = *options.horLimitText;
            sources.verLimitBox = *options.verLimitText;
        }
        if (!WriteSettingsOrTell(session, sources, *options.writeSettingsPath, prompts))
            status = kFailed;
    }

    if (!LoadAll(session, prompts, options, err)) status = kFailed;
    if (session.Files.FileCount == 0) {
        err << "tandrel-cli: no file was loaded; nothing computed\n";
        return kFailed;
    }

    TakeComputeOptions(session, Controls(session, options));
    const ComputationResult computed =
        RunComputation(session, prompts, options.reportFile.value_or(""));
    if (computed.reportFileFailed) status = kFailed;
    if (!options.quiet)
        out.write(session.ReportText.data(),
                  static_cast<std::streamsize>(session.ReportText.size()));

    for (const ExportRequest& request : options.exports) {
        if (request.geopakDelimiter) session.GeopakDelimiter = request.geopakDelimiter;
        if (!ExportPoints(session, prompts, request.format, request.path)) status = kFailed;
    }
    return status;
}

}  // namespace tandrel::cli
