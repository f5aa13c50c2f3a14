#include "settings/job_file.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/file_io.h"
#include "core/line_cursor.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "model/shot_exclusions.h"
#include "settings/settings_file.h"

namespace tandrel {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// ---- Answers -------------------------------------------------------------------------------

// An answer as the job writes it: its button's name in lower case.
std::string AnswerWord(Answer answer) {
    std::string word = AnswerName(answer);
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

std::optional<Answer> AnswerFromWord(const std::string& word) {
    for (const Answer a : {Answer::Yes, Answer::No, Answer::Cancel})
        if (word == AnswerWord(a)) return a;
    return std::nullopt;
}

Json AnswersJson(const LoadAnswers& answers) {
    Json json = Json::object();
    if (answers.Units) json["units"] = AnswerWord(*answers.Units);
    if (answers.SlashComments) json["slashComments"] = AnswerWord(*answers.SlashComments);
    if (answers.Geographic) json["geographic"] = AnswerWord(*answers.Geographic);
    if (answers.PrefixesAsked)
        json["discardPrefixes"] =
            answers.DiscardPrefixes ? Json(*answers.DiscardPrefixes) : Json(nullptr);
    return json;
}

// ---- Paths ---------------------------------------------------------------------------------

fs::path AbsoluteNormal(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(path), error);
    return (error ? fs::path(path) : absolute).lexically_normal();
}

// The folder that holds the job file itself: a job saved or opened through a link is the file
// the link names, and its inputs are named from that file's folder.
fs::path JobFolder(const std::string& jobPath) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(AbsoluteNormal(jobPath), error);
    return (error ? AbsoluteNormal(jobPath) : resolved).parent_path();
}

// The file as named, in its folder with every link of the folder resolved (the file's own name
// is kept, link or not, as the user chose it).
fs::path ResolvedFolderOf(const std::string& path) {
    const fs::path absolute = AbsoluteNormal(path);
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    return error ? absolute : folder / absolute.filename();
}

// The input named from the job's folder, or absolutely when no relative name reaches it.
std::string LocationFrom(const std::string& jobPath, const std::string& input) {
    const fs::path folder = JobFolder(jobPath);
    const fs::path file = ResolvedFolderOf(input);
    if (file.root_name() != folder.root_name()) return file.generic_string();
    const fs::path relative = file.lexically_relative(folder);
    return relative.empty() ? file.generic_string() : relative.generic_string();
}

// Where the file listed `i`-th was read from.
const std::string& ReadFrom(const Session& session, size_t i) {
    const LoadedFileList& files = session.Files;
    if (i < files.Summaries.size() && !files.Summaries[i].Location.empty())
        return files.Summaries[i].Location;
    return files.Paths[i];
}

// ---- Settings sections ---------------------------------------------------------------------

// The settings file's sections as the job names them.
constexpr std::array<std::pair<const char*, const char*>, 6> kSections = {{
    {"[HEADER]", "header"},
    {"[OPTION]", "options"},
    {"[REPORT]", "report"},
    {"[EXPORT]", "export"},
    {"[LAYOUT]", "layout"},
    {"[CRS]", "crs"},
}};

std::vector<JobSection> SectionsOfSettingsText(std::string_view text) {
    std::vector<JobSection> sections;
    LineCursor lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::string trimmed = Trim(line);
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos) {
            for (const auto& [heading, name] : kSections)
                if (trimmed == heading) sections.push_back({name, {}});
        } else if (!sections.empty()) {
            sections.back().values.emplace_back(trimmed.substr(0, equals),
                                                trimmed.substr(equals + 1));
        }
    }
    return sections;
}

std::string SettingsTextOfSections(const std::vector<JobSection>& sections) {
    std::string text;
    for (const JobSection& section : sections) {
        for (const auto& [heading, name] : kSections)
            if (section.name == name) text += std::string(heading) + "\r\n";
        for (const auto& [key, value] : section.values) text += key + "=" + value + "\r\n";
    }
    return text;
}

// A key as a JSON pointer writes it.
std::string PointerToken(const std::string& key) {
    std::string token;
    for (const char c : key) token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return token;
}

// ---- Reading, with the line of each value ----------------------------------------------------

// Bounds far beyond any job Tandrel writes (four levels deep, a few dozen keys to an object, names
// a file system takes), so that a hostile or broken file costs neither minutes nor gigabytes.
constexpr size_t kDeepestJob = 64;
constexpr size_t kMostKeys = 10000;
constexpr uintmax_t kLargestJob = 64u << 20;
constexpr size_t kLongestName = 4096;

// A fault found while parsing, told with the line the parser stands on.
struct ParseFault {
    std::string what;
};

// Counts the lines of the text as the parser takes its characters, so that each value can be
// told by the line it stands on.
struct LineCountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    int* line = nullptr;     // the line of the last character taken that is not white space
    int* pending = nullptr;  // line feeds taken since then

    reference operator*() const { return *at; }
    LineCountingIterator& operator++() {
        const char c = *at++;
        if (c == '\n') {
            ++*pending;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            *line += *pending;
            *pending = 0;
        }
        return *this;
    }
    LineCountingIterator operator++(int) {
        LineCountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const LineCountingIterator& other) const { return at == other.at; }
};

// The line each value of the document starts on, by JSON pointer ("/inputs/0/sha256").
class ValueLines {
  public:
    explicit ValueLines(const int& line) : line_(line) {}

    bool Event(nlohmann::json::parse_event_t event, const Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (frames_.size() >= kDeepestJob)
                    throw ParseFault{"values nested more than " + std::to_string(kDeepestJob) +
                                     " deep"};
                lines_[Path()] = line_;
                frames_.push_back({event == Event::array_start, 0, {}});
                break;
            case Event::key:
                // Each key is looked for among those before it, so their count is bounded.
                if (++frames_.back().index > kMostKeys)
                    throw ParseFault{"more than " + std::to_string(kMostKeys) +
                                     " keys in an object"};
                frames_.back().key = parsed.get<std::string>();
                lines_[Path()] = line_;
                break;
            case Event::value:
                lines_[Path()] = line_;
                Next();
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                Next();
                break;
        }
        return true;
    }

    int LineOf(const std::string& pointer) const {
        const auto found = lines_.find(pointer);
        return found == lines_.end() ? 1 : found->second;
    }

  private:
    struct Frame {
        bool array;
        size_t index;  // of the next value of an array; of keys met in an object
        std::string key;
    };

    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_)
            path += "/" + (f.array ? std::to_string(f.index) : PointerToken(f.key));
        return path;
    }
    void Next() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    const int& line_;
    std::vector<Frame> frames_;
    std::map<std::string, int> lines_;
};

// A fault in a job that parsed: the pointer of the value at fault and what is wrong with it.
struct JobFault {
    std::string pointer;
    std::string what;
};

const Json& Member(const Json& object, const std::string& pointer, const char* key,
                   Json::value_t type, const char* kind) {
    const auto found = object.find(key);
    if (found == object.end()) throw JobFault{pointer, std::string("\"") + key + "\" is missing"};
    const bool fits =
        type == Json::value_t::number_unsigned
            ? found->is_number_unsigned()
            : (type == Json::value_t::number_float ? found->is_number() : found->type() == type);
    if (!fits) throw JobFault{pointer + "/" + key, std::string("\"") + key + "\" must be " + kind};
    return *found;
}

std::string StringMember(const Json& object, const std::string& pointer, const char* key) {
    return Member(object, pointer, key, Json::value_t::string, "a text").get<std::string>();
}

// A file's name: no longer than a file system's path can be.
std::string NameMember(const Json& object, const std::string& pointer, const char* key) {
    std::string name = StringMember(object, pointer, key);
    if (name.size() > kLongestName)
        throw JobFault{pointer + "/" + key, std::string("\"") + key + "\" is longer than " +
                                                std::to_string(kLongestName) + " characters"};
    return name;
}

std::optional<Answer> AnswerMember(const Json& answers, const std::string& pointer,
                                   const char* key) {
    if (!answers.contains(key)) return std::nullopt;
    const auto answer = AnswerFromWord(StringMember(answers, pointer, key));
    if (!answer)
        throw JobFault{pointer + "/" + key,
                       std::string("\"") + key + "\" must be \"yes\", \"no\" or \"cancel\""};
    return answer;
}

LoadAnswers AnswersOf(const Json& answers, const std::string& pointer) {
    if (!answers.is_object()) throw JobFault{pointer, "\"answers\" must be an object"};
    LoadAnswers a;
    a.Units = AnswerMember(answers, pointer, "units");
    a.SlashComments = AnswerMember(answers, pointer, "slashComments");
    a.Geographic = AnswerMember(answers, pointer, "geographic");
    if (const auto prefixes = answers.find("discardPrefixes"); prefixes != answers.end()) {
        a.PrefixesAsked = true;
        if (prefixes->is_string())
            a.DiscardPrefixes = prefixes->get<std::string>();
        else if (!prefixes->is_null())
            throw JobFault{pointer + "/discardPrefixes",
                           "\"discardPrefixes\" must be a text or null"};
    }
    return a;
}

bool IsSha256(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

Job JobOfJson(const Json& json) {
    if (!json.is_object()) throw JobFault{"", "a job file holds one JSON object"};
    if (StringMember(json, "", "format") != kJobFormat)
        throw JobFault{"/format",
                       std::string("not a job file (\"format\" is not \"") + kJobFormat + "\")"};
    const Json& version = Member(json, "", "version", Json::value_t::number_unsigned, "a number");
    if (version.get<uint64_t>() > static_cast<uint64_t>(kJobVersion))
        throw JobFault{"/version", "the job is of version " + version.dump() +
                                       ", newer than this Tandrel reads (" +
                                       std::to_string(kJobVersion) + ")"};
    Job job;
    const std::optional<CalendarDate> date = ParseDate(StringMember(json, "", "date"));
    if (!date) throw JobFault{"/date", "\"date\" must be a date written YYYY-MM-DD"};
    job.date = *date;

    for (const auto& [heading, name] : kSections) {
        const auto section = json.find(name);
        if (section == json.end()) continue;
        const std::string pointer = std::string("/") + name;
        if (!section->is_object())
            throw JobFault{pointer, "\"" + std::string(name) + "\" must be an object"};
        JobSection read{name, {}};
        for (const auto& [key, value] : section->items()) {
            if (!value.is_string())
                throw JobFault{pointer + "/" + key, "\"" + key + "\" must be a text"};
            read.values.emplace_back(key, value.get<std::string>());
        }
        job.settings.push_back(std::move(read));
    }

    const Json& inputs = Member(json, "", "inputs", Json::value_t::array, "a list");
    for (size_t i = 0; i < inputs.size(); ++i) {
        const std::string pointer = "/inputs/" + std::to_string(i);
        const Json& in = inputs[i];
        if (!in.is_object()) throw JobFault{pointer, "each input must be an object"};
        JobInput input;
        input.location = NameMember(in, pointer, "path");
        input.listedAs = NameMember(in, pointer, "listedAs");
        input.control =
            Member(in, pointer, "control", Json::value_t::boolean, "true or false").get<bool>();
        input.size = Member(in, pointer, "size", Json::value_t::number_unsigned, "a whole number")
                         .get<uint64_t>();
        input.sha256 = StringMember(in, pointer, "sha256");
        if (!IsSha256(input.sha256))
            throw JobFault{pointer + "/sha256", "\"sha256\" must be 64 hex digits"};
        if (const auto answers = in.find("answers"); answers != in.end())
            input.answers = AnswersOf(*answers, pointer + "/answers");
        job.inputs.push_back(std::move(input));
    }

    if (const auto exclusions = json.find("exclusions"); exclusions != json.end()) {
        if (!exclusions->is_array()) throw JobFault{"/exclusions", "\"exclusions\" must be a list"};
        for (size_t i = 0; i < exclusions->size(); ++i) {
            const std::string pointer = "/exclusions/" + std::to_string(i);
            const Json& ex = (*exclusions)[i];
            if (!ex.is_object()) throw JobFault{pointer, "each exclusion must be an object"};
            JobExclusion e;
            e.file = NameMember(ex, pointer, "file");
            const uint64_t line =
                Member(ex, pointer, "line", Json::value_t::number_unsigned, "a line number")
                    .get<uint64_t>();
            if (line < 1 || line > INT32_MAX)
                throw JobFault{pointer + "/line", "\"line\" must be a line number"};
            e.line = static_cast<int32_t>(line);
            auto number = [&](const char* key) {
                return Member(ex, pointer, key, Json::value_t::number_float, "a number")
                    .get<double>();
            };
            e.easting = number("easting");
            e.northing = number("northing");
            e.elevation = number("elevation");
            e.reason = StringMember(ex, pointer, "reason");
            job.exclusions.push_back(std::move(e));
        }
    }
    return job;
}

// The settings keys of the job that the settings reader does not take as written: a value it
// would read otherwise (a misspelt word, a number out of range) must not pass silently.
std::optional<JobFault> SettingsFault(const Job& job) {
    Session probe;
    AssignStartupDefaults(probe);
    SettingsSources sources;
    SettingsReadNotes notes;
    ApplyJobSettings(job, probe, sources, notes);
    const std::vector<JobSection> taken = SectionsOfSettingsText(SettingsText(probe, sources));
    // What the settings reader said of a key it could not use ("Columns=PN: ..."), if anything.
    auto noteOf = [&notes](const std::string& key) -> std::string {
        for (const auto* said : {&notes.layoutProblems, &notes.crsProblems, &notes.unknownCrs})
            for (const std::string& note : *said)
                if (note.rfind(key + "=", 0) == 0 || note.rfind(key + ":", 0) == 0) return note;
        return {};
    };
    for (const JobSection& section : job.settings) {
        const auto same = std::find_if(taken.begin(), taken.end(),
                                       [&](const JobSection& t) { return t.name == section.name; });
        // A section the reader dropped whole (a layout that cannot read a file): the key at
        // fault, as the reader told it.
        if (same == taken.end() && !section.values.empty()) {
            for (const auto& setting : section.values)
                if (const std::string note = noteOf(setting.first); !note.empty())
                    return JobFault{"/" + section.name + "/" + PointerToken(setting.first),
                                    "\"" + setting.first + "\" cannot be used: " + note};
            return JobFault{"/" + section.name,
                            "\"" + section.name + "\" cannot be used as it is written"};
        }
        for (const auto& setting : section.values) {
            // Named, not bound: a lambda may not capture a structured binding before C++20's
            // later compilers (clang 14 refuses it).
            const std::string& key = setting.first;
            const std::string& value = setting.second;
            const std::string pointer = "/" + section.name + "/" + PointerToken(key);
            const auto found = std::find_if(same->values.begin(), same->values.end(),
                                            [&](const auto& kv) { return kv.first == key; });
            if (found == same->values.end())
                return JobFault{pointer,
                                "\"" + key + "\" is not a setting of \"" + section.name + "\""};
            // The limit boxes are checked when the limits are used, as the window's are.
            if (found->second != value && key != Option(Opt::HorLimit).key &&
                key != Option(Opt::VerLimit).key) {
                const std::string note = noteOf(key);
                return JobFault{pointer, note.empty() ? "\"" + key + "\": \"" + value +
                                                            "\" is not a value Tandrel reads"
                                                      : "\"" + key + "\" cannot be used: " + note};
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Job JobOfSession(const Session& session, const SettingsSources& sources,
                 const std::string& jobPath) {
    Job job;
    job.date = session.Date;
    job.settings = SectionsOfSettingsText(SettingsText(session, sources));
    const LoadedFileList& files = session.Files;
    for (size_t i = 0; i < files.Paths.size(); ++i) {
        JobInput input;
        input.listedAs = files.Paths[i];
        const LoadSummary* summary = i < files.Summaries.size() ? &files.Summaries[i] : nullptr;
        input.location = LocationFrom(jobPath, ReadFrom(session, i));
        input.control = i < files.Entries.size() && files.Entries[i].rfind("C-", 0) == 0;
        if (summary) input.answers = summary->Answers;
        job.inputs.push_back(std::move(input));
    }
    const ShotStore& store = session.Store;
    for (const ShotExclusion& e : session.Exclusions) {
        JobExclusion out{e.File, e.Line, 0, 0, 0, e.Reason};
        for (int32_t k = 0; k < store.ShotCount(); ++k) {
            const StoredShot& shot = store.Shot(k);
            if (shot.Source.Line == e.Line && SourcePath(session, shot.Source.File) == e.File) {
                out.easting = shot.X;
                out.northing = shot.Y;
                out.elevation = shot.Z;
                break;
            }
        }
        job.exclusions.push_back(std::move(out));
    }
    return job;
}

bool JobFromSession(const Session& session, const SettingsSources& sources,
                    const std::string& jobPath, Job& job, std::string& reason) {
    job = JobOfSession(session, sources, jobPath);
    // A name the job file cannot keep exactly (JSON text is UTF-8) would name no file when the
    // job is opened: refused rather than saved as a job that cannot be run again.
    auto keepable = [&reason](const std::string& name) {
        if (IsUtf8(name)) return true;
        reason = name +
                 ": the name is not UTF-8 text, which a job file keeps names in; rename "
                 "the file to save the job";
        return false;
    };
    for (const JobInput& input : job.inputs)
        if (!keepable(input.location) || !keepable(input.listedAs)) return false;
    for (const JobExclusion& e : job.exclusions)
        if (!keepable(e.file)) return false;
    for (size_t i = 0; i < job.inputs.size(); ++i) {
        const std::string& location = ReadFrom(session, i);
        // Where the job will look for the file must be the file.
        // (A file gone since it was loaded is told below, as one that cannot be read.)
        std::error_code gone;
        if (!fs::equivalent(InputPath(jobPath, job.inputs[i]), location, gone) && !gone) {
            reason = location + ": the job would not find the file as " + job.inputs[i].location +
                     " from " + JobFolder(jobPath).string();
            return false;
        }
        std::error_code error;
        job.inputs[i].size = fs::file_size(location, error);
        const std::optional<std::string> sum = FileSha256(location, reason);
        if (error || !sum) {
            if (error) reason = error.message();
            reason = location + ": " + reason;
            return false;
        }
        job.inputs[i].sha256 = *sum;
    }
    return true;
}

bool LooksLikeJob(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string::npos && head[first] == '{' &&
           head.find(std::string("\"") + kJobFormat + "\"") != std::string::npos;
}

std::string JobText(const Job& job) {
    Json json;
    json["format"] = kJobFormat;
    json["version"] = kJobVersion;
    json["date"] = DateText(job.date);
    for (const JobSection& section : job.settings) {
        Json values = Json::object();
        for (const auto& [key, value] : section.values) values[key] = value;
        json[section.name] = std::move(values);
    }
    json["inputs"] = Json::array();
    for (const JobInput& input : job.inputs) {
        Json in;
        in["path"] = input.location;
        in["listedAs"] = input.listedAs;
        in["control"] = input.control;
        in["size"] = input.size;
        in["sha256"] = input.sha256;
        Json answers = AnswersJson(input.answers);
        if (!answers.empty()) in["answers"] = std::move(answers);
        json["inputs"].push_back(std::move(in));
    }
    json["exclusions"] = Json::array();
    for (const JobExclusion& e : job.exclusions)
        json["exclusions"].push_back({{"file", e.file},
                                      {"line", e.line},
                                      {"easting", e.easting},
                                      {"northing", e.northing},
                                      {"elevation", e.elevation},
                                      {"reason", e.reason}});
    // Text that is not UTF-8 (a Latin-1 reason or path) is kept by replacing what cannot be
    // written rather than refusing the whole job.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool WriteJob(const Job& job, const std::string& path, std::string& reason) {
    return ReplaceFile(path, JobText(job), reason);
}

std::optional<Job> ReadJob(const std::string& path, std::string& error) {
    std::string bytes;
    std::string reason;
    std::error_code sizeError;
    if (const uintmax_t size = fs::file_size(path, sizeError); !sizeError && size > kLargestJob) {
        error = QuotedText(path) + ": not a valid job file: larger than " +
                std::to_string(kLargestJob >> 20) + " MB";
        return std::nullopt;
    }
    if (!ReadTextFile(path, bytes, reason)) {
        error = QuotedText(path) + ": " + reason;
        return std::nullopt;
    }
    int line = 1;
    int pending = 0;
    ValueLines lines(line);
    Json json;
    try {
        json = Json::parse(LineCountingIterator{bytes.data(), &line, &pending},
                           LineCountingIterator{bytes.data() + bytes.size(), &line, &pending},
                           [&lines](int, nlohmann::json::parse_event_t event, Json& parsed) {
                               return lines.Event(event, parsed);
                           });
    } catch (const nlohmann::json::exception& e) {
        // Any fault of the parser (a syntax error, a number beyond a double) in its own words,
        // with our line count rather than its byte offset or its exception's name.
        std::string what = e.what();
        if (const size_t colon = what.find(": syntax error"); colon != std::string::npos)
            what = what.substr(colon + 2);
        else if (const size_t name = what.find("] ");
                 what.rfind("[json.", 0) == 0 && name != std::string::npos)
            what = what.substr(name + 2);
        error = QuotedText(path) + ":" + std::to_string(line + pending) +
                ": not a valid job file: " + what;
        return std::nullopt;
    } catch (const ParseFault& fault) {
        error = QuotedText(path) + ":" + std::to_string(line + pending) +
                ": not a valid job file: " + fault.what;
        return std::nullopt;
    }
    try {
        Job job = JobOfJson(json);
        if (const std::optional<JobFault> fault = SettingsFault(job)) throw *fault;
        return job;
    } catch (const JobFault& fault) {
        error = QuotedText(path) + ":" + std::to_string(lines.LineOf(fault.pointer)) +
                ": not a valid job file: " + fault.what;
        return std::nullopt;
    }
}

void ApplyJobSettings(const Job& job, Session& session, SettingsSources& sources) {
    SettingsReadNotes notes;
    ApplyJobSettings(job, session, sources, notes);
}

void ApplyJobSettings(const Job& job, Session& session, SettingsSources& sources,
                      SettingsReadNotes& notes) {
    // A job without a layout uses none, whatever the settings said.
    session.Options.Layout = PointFileLayout{};
    ReadSettingsText(session, SettingsTextOfSections(job.settings), notes);
    session.Date = job.date;
    sources = SourcesFromSession(session);
    for (const JobSection& section : job.settings)
        for (const auto& [key, value] : section.values) {
            if (key == Option(Opt::HorLimit).key) sources.horLimitText = value;
            if (key == Option(Opt::VerLimit).key) sources.verLimitText = value;
        }
}

std::string InputPath(const std::string& jobPath, const JobInput& input) {
    const fs::path location(input.location);
    if (location.is_absolute()) return location.string();
    // Named as the job was named where that is the same file (the usual case, and the shorter
    // name); from the folder of the file itself where a link makes them differ.
    const fs::path named = (fs::path(jobPath).parent_path() / location).lexically_normal();
    const fs::path physical = (JobFolder(jobPath) / location).lexically_normal();
    std::error_code error;
    if (fs::equivalent(named, physical, error)) return named.string();
    // Neither there: the name the job gives, for the message.
    return !fs::exists(physical, error) && !fs::exists(named, error) ? named.string()
                                                                     : physical.string();
}

InputState CheckInput(const std::string& path, const JobInput& input) {
    std::error_code error;
    if (!fs::exists(path, error)) return InputState::Missing;
    std::string reason;
    const std::optional<std::string> sum = FileSha256(path, reason);
    if (!sum) return InputState::Missing;
    return *sum == input.sha256 && fs::file_size(path, error) == input.size ? InputState::Same
                                                                            : InputState::Changed;
}

std::optional<std::string> FileSha256(const std::string& path, std::string& reason) {
    // A device or a pipe may never end (/dev/zero) or be read only once; it is no saved input.
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        reason = "not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "the file cannot be opened";
        return std::nullopt;
    }
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                          &EVP_MD_CTX_free);
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr)) {
        reason = "SHA-256 is not available";
        return std::nullopt;
    }
    std::vector<char> chunk(1 << 20);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        if (in.gcount() > 0)
            EVP_DigestUpdate(context.get(), chunk.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
        reason = "the file cannot be read";
        return std::nullopt;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::vector<std::string> ApplyJobExclusions(const Job& job, Session& session) {
    std::vector<std::string> notApplied;
    const ShotStore& store = session.Store;
    for (const JobExclusion& e : job.exclusions) {
        const StoredShot* shot = nullptr;
        for (int32_t k = 0; k < store.ShotCount() && !shot; ++k) {
            const StoredShot& s = store.Shot(k);
            if (s.Source.Line == e.line && SourcePath(session, s.Source.File) == e.file) shot = &s;
        }
        if (!shot || shot->X != e.easting || shot->Y != e.northing || shot->Z != e.elevation) {
            notApplied.push_back("line " + std::to_string(e.line) + " of " + e.file);
            continue;
        }
        SetExclusion(session, e.file, e.line, true, e.reason);
    }
    return notApplied;
}

}  // namespace tandrel
