// Start-up of the desktop program, in its order: defaults, settings, command-line files.
#pragma once

#include <string>
#include <vector>

namespace tandrel::ui {

class MainWindow;

// Runs everything between creating the window (which performs Clear All) and showing it. `args`
// are the program's arguments after its name.
void StartUp(MainWindow& window, const std::vector<std::string>& args);

}  // namespace tandrel::ui
