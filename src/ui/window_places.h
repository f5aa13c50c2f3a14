// Where the program's own windows open: within the screen, at the place the user left them.
#pragma once

#include <QSize>

class QSettings;
class QWidget;

namespace tandrel::ui {

// `wanted`, made small enough for the screen the window is on, with room for its frame and the
// desktop's panels.
QSize FittingSize(const QWidget& window, QSize wanted);

// Puts the window where `prefs` kept it under `key` (nothing kept: where it is), brought within
// the screen: a place kept on a larger screen, or at a larger scale, must not leave it partly off.
void RestorePlace(QWidget& window, const QSettings* prefs, const char* key);

// Moves the window, no larger than the screen, to lie wholly on it: after it has grown (the list of
// loaded files opening below the controls) its status bar must not be left off the screen.
void KeepOnScreen(QWidget& window);

// Keeps the window's place under `key` (no preferences: nowhere).
void KeepPlace(const QWidget& window, QSettings* prefs, const char* key);

}  // namespace tandrel::ui
