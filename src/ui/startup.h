// Start-up of the desktop program, in its order: defaults, settings, command-line files.
#pragma once

#include <string>
#include <vector>

namespace tandrel::ui {

class MainWindow;

// Runs everything after creating the window (which performs Clear All): defaults, settings, showing
// the window, then the files named on the command line. `args` are the program's arguments after
// its name.
void StartUp(MainWindow& window, const std::vector<std::string>& args);

}  // namespace tandrel::ui
