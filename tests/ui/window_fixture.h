// A main window over a fresh session, with scripted prompts, file dialogs and printer.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "support/scripted_prompts.h"
#include "support/test_support.h"
#include "ui/main_window.h"
#include "ui/report_window.h"
#include "ui/ui_fakes.h"

namespace tandrel::test {

// The window's control of that objectName and type; a missing one ends the test run, naming it.
template <typename T>
T* Find(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(name);
    if (!found) qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return found;
}

// `P` answers the engine's questions: ScriptedPrompts, or a kind that also looks at the screen.
template <typename P = ScriptedPrompts>
struct BasicWindowFixture {
    BasicWindowFixture() : session(DefaultSession()) {
        session.SettingsFilePath = (dir.path() / "Tandrel.ini").string();
        window = std::make_unique<ui::MainWindow>(session, prompts, choosers, printer,
                                                  QStringList{"Zone A", "Zone B"});
        window->ApplyStoredOptions();
    }
    // Loads a file as if chosen in the open dialog.
    void Load(const std::string& name, const std::string& content) {
        choosers.answers.push_back(QString::fromStdString(dir.Write(name, content)));
        Find<QPushButton>(*window, "btnAdd")->click();
    }

    TempDir dir;
    Session session;
    P prompts;
    ScriptedChoosers choosers;
    ScriptedPrinter printer;
    std::unique_ptr<ui::MainWindow> window;
};

using WindowFixture = BasicWindowFixture<>;

// A caption as shown, without its access-letter mark.
inline QString Caption(const QString& text) {
    return QString(text).remove('&');
}

inline const char* kTwoShots = "1,5000,6000,900\r\n1,5000.02,6000,900.01\r\n2,5100,6100,910\r\n";

}  // namespace tandrel::test
