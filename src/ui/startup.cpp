#include "ui/startup.h"

#include <QComboBox>
#include <QRadioButton>

#include "core/command_line.h"
#include "model/session.h"
#include "settings/settings_file.h"
#include "ui/main_window.h"

namespace tandrel::ui {

void StartUp(MainWindow& window, const std::vector<std::string>& args) {
    Session& session = window.session();
    session.ExportOptionsShown = false;
    AssignStartupDefaults(session);
    window.btnEngU->setChecked(true);
    window.btnConfirm->setChecked(true);
    session.Options.ConversionPolicy = ConversionPolicy::Confirm;
    session.GeopakDelimiter = ';';

    if (ReadSettings(session, session.SettingsFilePath)) {
        window.headerDialog();
        // The conversion buttons are not part of the window's activation: select them now.
        const ConversionPolicy policy = session.Options.ConversionPolicy;
        (policy == ConversionPolicy::Always  ? window.btnConvert
         : policy == ConversionPolicy::Never ? window.btnIgnore
                                             : window.btnConfirm)
            ->setChecked(true);
    }

    // The files are loaded under the saved units, mode and conversion policy.
    session.CommandLineLoading = true;
    session.FirstCommandLineFile = true;
    for (const std::string& name : SplitCommandLine(JoinArguments(args))) {
        window.LoadFromCommandLine(name);
        session.FirstCommandLineFile = false;
    }
    session.CommandLineLoading = false;
    session.FirstCommandLineFile = false;
    if (window.loadedFiles->count() > 0) window.loadedFiles->setCurrentIndex(0);
    window.ApplyStoredOptions();
    // Activation runs a control's behaviour only when it changes; the saved limits must show even
    // when the report format did not.
    window.ShowStoredLimits();
}

}  // namespace tandrel::ui
