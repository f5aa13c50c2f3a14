// The job file: a small JSON file that reproduces a check as it was signed, naming its input
// files (with their sizes and SHA-256 sums), the layout, every option and header text, the report
// date, the answers given while loading and the shots left out with their reasons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/loading_context.h"
#include "model/session.h"
#include "settings/settings_file.h"

namespace tandrel {

inline constexpr const char* kJobFormat = "tandrel-job";
inline constexpr int kJobVersion = 1;

struct JobInput {
    std::string location;  // where the file lies, relative to the job's folder when it can be
    std::string listedAs;  // the name the run that saved the job gave it (report, exclusions)
    bool control = false;
    uint64_t size = 0;
    std::string sha256;  // 64 lower-case hex digits
    LoadAnswers answers;
};

struct JobExclusion {
    std::string file;  // as listed
    int32_t line = 0;
    double easting = 0, northing = 0, elevation = 0;  // the shot as it was stored
    std::string reason;
};

// A settings section of the job: its keys and values as the settings file spells them.
struct JobSection {
    std::string name;  // "header", "options", "report", "export", "layout"
    std::vector<std::pair<std::string, std::string>> values;
};

struct Job {
    CalendarDate date;
    std::vector<JobSection> settings;
    std::vector<JobInput> inputs;
    std::vector<JobExclusion> exclusions;
};

// The job of the session as it stands: the loaded files named from `jobPath`'s folder, each
// summed as it is on disk now. `sources` as for the settings file (the header and limit boxes).
// False with the reason when an input cannot be read.
bool JobFromSession(const Session& session, const SettingsSources& sources,
                    const std::string& jobPath, Job& job, std::string& reason);

// The same without the sums and sizes of the inputs (nothing read): what the session would save,
// to tell whether it still is what was saved.
Job JobOfSession(const Session& session, const SettingsSources& sources,
                 const std::string& jobPath);

// Whether the file opens as a job file (its first bytes name the job format).
bool LooksLikeJob(const std::string& path);

// The job as its file holds it (UTF-8 JSON, LF ended).
std::string JobText(const Job& job);

// Writes the job with the safe-write rules; false with the reason.
bool WriteJob(const Job& job, const std::string& path, std::string& reason);

// Reads a job. On failure `error` names the path and the line: "job.json:7: ...".
std::optional<Job> ReadJob(const std::string& path, std::string& error);

// The job's options, header texts, layout and date, set over the session. The limit boxes the job
// holds come back in `sources` for the computation.
void ApplyJobSettings(const Job& job, Session& session, SettingsSources& sources);
// The same, keeping what the settings reader said of the values it could not use.
void ApplyJobSettings(const Job& job, Session& session, SettingsSources& sources,
                      SettingsReadNotes& notes);

// Where an input of a job read from `jobPath` lies now.
std::string InputPath(const std::string& jobPath, const JobInput& input);

// How an input stands against the job: as it was, changed, or missing.
enum class InputState { Same, Changed, Missing };
InputState CheckInput(const std::string& path, const JobInput& input);

// The SHA-256 of a file's bytes in hex, or nothing with the reason.
std::optional<std::string> FileSha256(const std::string& path, std::string& reason);

// Leaves out, in a session loaded from a job, each shot the job leaves out. An exclusion whose
// line no longer holds the same coordinates is not applied: its text ("line 12 of a.txt") is
// returned for the user to be told.
std::vector<std::string> ApplyJobExclusions(const Job& job, Session& session);

}  // namespace tandrel
