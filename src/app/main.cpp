// The desktop program: the window is created and start-up runs in its order.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <csignal>

#include "model/session.h"
#include "ui/about_box.h"
#include "ui/file_choosers.h"
#include "ui/header_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_prompts.h"
#include "ui/qt_text.h"
#include "ui/report_printing.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
    using namespace tandrel;
#ifdef SIGXFSZ
    // Under a file-size limit a write past it must fail like a full disk, so that the report file
    // is taken back and the temporaries removed, rather than end the program mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    ui::NameTheProgram();
    QApplication::setWindowIcon(QIcon::fromTheme("tandrel"));
    const QString programDir = QCoreApplication::applicationDirPath();
    Session session;
    session.SettingsFilePath =
        ui::ToPath(ui::SettingsFileLocation(programDir, QFileInfo(programDir).isWritable()));

    ui::QtPrompts prompts;
    ui::QtFileChoosers choosers;
    ui::QtPrintTarget printer;
    ui::MainWindow window(
        session, prompts, choosers, printer,
        ui::ReadProjectionList(ui::DataFileLocation(programDir, "projections.txt")));
    window.SetAboutTexts(ui::ReadAboutTexts(ui::DataFileLocation(programDir, "about.txt")));
    prompts.SetParent(&window);
    QSettings preferences;  // the platform's usual place; Tandrel.ini keeps only the options
    window.SetPreferences(&preferences);

    ui::StartUp(window, std::vector<std::string>(argv + 1, argv + argc));
    return app.exec();
}
