// frmTDLAbout: title, version, what the program does, support and copyright.
#pragma once

#include <QDialog>
#include <QString>

namespace tandrel::ui {

// The publishing organisation's texts of the About box. An office brands its copy through the
// About data file; what the file does not give keeps these defaults.
struct AboutTexts {
    QString contact = "Survey Systems Desk, Example Survey Co.:  (555) 010-0142";
    QString email = "tandrel-support@example.com";
    QString web = "https://www.example.com/tandrel";
    QString copyright = "Copyright (c) 2015-2026 Example Survey Co.";
    QString disclaimer =
        "Warning: by using this program the user releases Example Survey Co. from all liability "
        "for any damage resulting from inaccuracies in this application.";
};

// Reads "Key=Value" lines (UTF-8; keys Contact, Email, Web, Copyright, Disclaimer, in any case;
// blank lines and lines starting with "#" skipped) over the defaults. An empty value empties its
// label; an unreadable file leaves every default.
AboutTexts ReadAboutTexts(const QString& path);

// What the About box says the program does, with every format it reads and every one it writes,
// as the format table has them.
QString AboutDescription();

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(const AboutTexts& texts = {}, QWidget* parent = nullptr);
};

}  // namespace tandrel::ui
