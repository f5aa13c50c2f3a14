// Start-up of the desktop program, in its order: defaults, settings, command-line files.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace tandrel::ui {

class MainWindow;

// Runs everything after creating the window (which performs Clear All): defaults, settings, showing
// the window, then the files named on the command line. `args` are the program's arguments after
// its name.
void StartUp(MainWindow& window, const std::vector<std::string>& args);

// The settings file: beside the program when its folder is writable, else in the user's
// configuration folder ($XDG_CONFIG_HOME, or ~/.config when that is unset or not absolute), in a
// "tandrel" subfolder that is made when the settings are first saved.
QString SettingsFileLocation(const QString& programDir, bool programDirWritable);

// A data file shipped with the program (projection list, About texts): the copy beside the program
// when there is one, so an office can override an installed copy, else the one in the installed
// data folder found from the program's own folder. When neither exists, the path beside the
// program (whose reader then falls back to its built-in texts).
QString DataFileLocation(const QString& programDir, const QString& name);

// Names the program so that what the desktop keeps for itself (window places, recent files, the
// last folder) goes to the same "tandrel" configuration folder as the settings file, as
// Tandrel.conf beside Tandrel.ini.
void NameTheProgram();

}  // namespace tandrel::ui
