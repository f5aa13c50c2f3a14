// The desktop program: the window is created, start-up runs in its order, the window is shown.
#include <QApplication>
#include <QDir>

#include "model/session.h"
#include "ui/file_choosers.h"
#include "ui/header_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_prompts.h"
#include "ui/qt_text.h"
#include "ui/report_printing.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    using namespace tandrel;
    QApplication app(argc, argv);
    const QDir folder(QCoreApplication::applicationDirPath());
    Session session;
    session.HelpFilePath = ui::ToPath(folder.filePath("Tandrel.hlp"));
    session.SettingsFilePath = ui::ToPath(folder.filePath("Tandrel.ini"));

    ui::QtPrompts prompts;
    ui::QtFileChoosers choosers;
    ui::QtPrintTarget printer;
    ui::MainWindow window(session, prompts, choosers, printer,
                          ui::ReadProjectionList(folder.filePath("projections.txt")));
    prompts.SetParent(&window);

    ui::StartUp(window, std::vector<std::string>(argv + 1, argv + argc));
    window.show();
    return app.exec();
}
