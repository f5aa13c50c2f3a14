// The settings file Tandrel.ini beside the program: the user's defaults between runs.
#pragma once

#include <string>

#include "model/session.h"

namespace tandrel {

class Prompts;

// Reads the settings over the current options and header texts. A missing, empty or garbled file
// is never an error: false only says that the file could not be opened.
bool ReadSettings(Session& session, const std::string& path);

// What Save All Settings takes from the window rather than from the stored options: the header
// dialog's boxes and the limit boxes.
struct SettingsSources {
    HeaderInfo headerBoxes;  // trimmed when written
    std::string horLimitBox;
    std::string verLimitBox;
};

// The 30 lines of the file, CR LF ended.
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
