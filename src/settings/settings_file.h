// The settings file Tandrel.ini beside the program: the user's defaults between runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/session.h"

namespace tandrel {

class Prompts;

// What reading the settings file met besides the values.
struct SettingsReadNotes {
    bool missing = false;              // no such file: the defaults stay, and that is no error
    std::string reason;                // why the file could not be read
    std::vector<std::string> cutKeys;  // header texts longer than the limit, cut to it
    // Why the point file layout was not used ("Columns=PN: ..."), one entry a key at fault.
    std::vector<std::string> layoutProblems;
    // Why a coordinate reference system was not used, or what to know of its unit.
    std::vector<std::string> crsProblems;
    // A coordinate reference system PROJ does not know ("CRS=EPSG:25383x: ..."): the run cannot go
    // on, or grid values would be taken for what the file meant to convert.
    std::vector<std::string> unknownCrs;
};

// Reads the settings over the current options and header texts. An empty or garbled file is never
// an error; false says that the file could not be read (`notes` tells whether it is missing).
bool ReadSettings(Session& session, const std::string& path, SettingsReadNotes* notes = nullptr);

// The same from the text of a settings file.
void ReadSettingsText(Session& session, std::string_view bytes, SettingsReadNotes& notes);

// Refused: read and applied, but it names something the run cannot go on with (a coordinate
// reference system PROJ does not know), told as an error.
enum class SettingsRead { Read, Missing, Failed, Refused };

// The same, telling the user: "Tandrel Error" with the reason when the file exists but cannot be
// read or names a coordinate reference system PROJ does not know, "Tandrel Warning" when a header
// text had to be cut or the point file layout is unusable.
SettingsRead ReadSettingsOrTell(Session& session, const std::string& path, Prompts& prompts);

// What the settings file keeps as the user wrote it rather than as the options hold it: the header
// texts being edited, and the limits as typed ("0.150" stays so).
struct SettingsSources {
    HeaderInfo headerTexts;  // written as one line each, trimmed
    std::string horLimitText;
    std::string verLimitText;
};

// The 30 lines of the file, CR LF ended, and the point file layout's section when one is set.
std::string SettingsText(const Session& session, const SettingsSources& sources);

// Replaces the file; false with the reason when it could not be written (the old file stays).
bool WriteSettings(const Session& session, const SettingsSources& sources, const std::string& path,
                   std::string& reason);

// The same, telling the user ("Tandrel Error", with the path and the reason) when it fails.
bool WriteSettingsOrTell(const Session& session, const SettingsSources& sources,
                         const std::string& path, Prompts& prompts);

// The sources as they stand when the boxes show the stored values.
SettingsSources SourcesFromSession(const Session& session);

}  // namespace tandrel
