#include "ui/keyboard_habits.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QUndoStack>

namespace tandrel::ui {

KeyboardHabits::KeyboardHabits(QMainWindow* window) : QObject(window) {
    // F10 opens the first menu, as on other desktops.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    connect(f10, &QShortcut::activated, this, [window] {
        for (QAction* menu : window->menuBar()->actions()) {
            if (menu->isVisible() && menu->isEnabled()) {
                window->menuBar()->setActiveAction(menu);
                return;
            }
        }
    });
    // Alt+letter is a command; a text box must never take it as typing.
    qApp->installEventFilter(this);
}

bool KeyboardHabits::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // Text widgets take Alt+letter as a character (AltGr is not Alt here; Ctrl+Alt is AltGr on
        // some systems). A menu or button took it first if it was theirs.
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto mods = key->modifiers();
        const bool textBox =
            watched->inherits("QLineEdit") || watched->inherits("QPlainTextEdit") ||
            watched->inherits("QTextEdit") || watched->inherits("QAbstractSpinBox");
        if (textBox && (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) &&
            !key->text().isEmpty())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void AddEditMenu(QMainWindow& window, QUndoStack* undo) {
    // E, A and I are taken by the Export menu and the Add and Exit buttons.
    QMenu* edit = window.menuBar()->addMenu("E&dit");
    edit->setObjectName("mnuEdit");
    QAction* undoItem = undo->createUndoAction(&window, "&Undo");
    undoItem->setObjectName("mnuUndo");
    undoItem->setShortcuts(QKeySequence::Undo);
    QAction* redoItem = undo->createRedoAction(&window, "&Redo");
    redoItem->setObjectName("mnuRedo");
    redoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undoItem);
    edit->addAction(redoItem);
    edit->addSeparator()->setObjectName("sep15");
    // The text commands go to the box being typed in, as its own context menu would; the box
    // takes its own keys first.
    const struct {
        const char* name;
        const char* caption;
        QKeySequence::StandardKey keys;
        const char* slot;
    } texts[] = {{"mnuCut", "Cu&t", QKeySequence::Cut, "cut"},
                 {"mnuCopy", "&Copy", QKeySequence::Copy, "copy"},
                 {"mnuPaste", "&Paste", QKeySequence::Paste, "paste"},
                 {"mnuSelectAll", "Select &All", QKeySequence::SelectAll, "selectAll"}};
    for (const auto& t : texts) {
        QAction* action = edit->addAction(t.caption);
        action->setObjectName(t.name);
        action->setShortcuts(t.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        const char* slot = t.slot;
        QObject::connect(action, &QAction::triggered, &window, [slot] {
            if (QWidget* box = QApplication::focusWidget()) QMetaObject::invokeMethod(box, slot);
        });
    }
}

}  // namespace tandrel::ui
