#include "ui/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "core/command_line.h"
#include "model/session.h"
#include "settings/settings_file.h"
#include "ui/main_window.h"

namespace tandrel::ui {

void StartUp(MainWindow& window, const std::vector<std::string>& args) {
    Session& session = window.session();
    AssignStartupDefaults(session);
    // The defaults' units and conversion policy, on their buttons.
    window.ShowStoredUnits();
    window.ShowStoredConversionPolicy();
    session.Options.ConversionPolicy = ConversionPolicy::Confirm;

    // An unreadable settings file is told (the defaults stay); a missing one is not.
    if (const SettingsRead read =
            ReadSettingsOrTell(session, session.SettingsFilePath, window.prompts());
        read == SettingsRead::Read || read == SettingsRead::Refused) {
        window.headerDialog();
        // The conversion buttons are not part of the window's activation: select them now.
        window.ShowStoredConversionPolicy();
    }

    // The saved layout is in use from now on: it is shown before any file is read with it.
    window.ShowLayoutInUse();
    // The window is on the screen before a file named on the command line can ask anything: a
    // question then stands over it rather than alone at the screen's corner.
    window.show();

    // The files are loaded under the saved units, mode and conversion policy.
    bool first = true;
    window.BeginLoads();
    for (const std::string& name : SplitCommandLine(JoinArguments(args))) {
        window.LoadFromCommandLine(name, first);
        first = false;
    }
    window.EndLoads();
    window.ShowFirstLoadedFile();
    window.ApplyStoredOptions();
    // Activation runs a control's behaviour only when it changes; the saved limits must show even
    // when the report format did not.
    window.ShowStoredLimits();
}

QString SettingsFileLocation(const QString& programDir, bool programDirWritable) {
    if (programDirWritable) return QDir(programDir).filePath("Tandrel.ini");
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is to be ignored, as if unset.
    if (config.isEmpty() || QDir::isRelativePath(config)) config = QDir::homePath() + "/.config";
    return QDir(config).filePath("tandrel/Tandrel.ini");
}

QString DataFileLocation(const QString& programDir, const QString& name) {
    const QDir folder(programDir);
    const QString beside = folder.filePath(name);
    if (QFileInfo::exists(beside)) return beside;
    // The relative way from the installed program's folder to its data folder is fixed when the
    // program is configured, so an installation moved as a whole (dpkg --instdir) still finds it.
    const QString installed =
        QDir::cleanPath(folder.filePath(QString(TANDREL_DATA_FROM_BIN "/") + name));
    return QFileInfo::exists(installed) ? installed : beside;
}

void NameTheProgram() {
    QCoreApplication::setOrganizationName("tandrel");
    QCoreApplication::setApplicationName("Tandrel");
}

}  // namespace tandrel::ui
