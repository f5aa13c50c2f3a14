// What a keyboard user of the desktop expects of the main window: F10 opens the first menu, Alt+
// letter is always a command and never typing, and the Edit menu's undo and text commands.
#pragma once

#include <QObject>

class QMainWindow;
class QUndoStack;

namespace tandrel::ui {

class KeyboardHabits : public QObject {
    Q_OBJECT
  public:
    // Watches every key of the application from now on, for as long as the window lives.
    explicit KeyboardHabits(QMainWindow* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The Edit menu: undo and redo of `undo`, then cut, copy, paste and select all, which go to the
// box being typed in.
void AddEditMenu(QMainWindow& window, QUndoStack* undo);

}  // namespace tandrel::ui
