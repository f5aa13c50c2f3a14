// frmTDLHeader: the project information printed at the top of every report page.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tandrel {
struct Session;
struct HeaderInfo;
}  // namespace tandrel

namespace tandrel::ui {

// The coordinate projections offered: one name a line from `path` (blank lines and lines starting
// with "#" skipped); the five statewide entries when the file cannot be read.
QStringList ReadProjectionList(const QString& path);

class HeaderDialog : public QDialog {
    Q_OBJECT
  public:
    // `saveAll` writes the settings file with the header texts it is given.
    HeaderDialog(Session& session, const QStringList& projections,
                 std::function<void(const HeaderInfo& boxes)> saveAll, QWidget* parent);

    // The boxes as they stand (untrimmed), for the settings file.
    HeaderInfo Boxes() const;

    void Clear();
    void Continue();
    void SaveAll();

  private:
    Session& session_;
    std::function<void(const HeaderInfo&)> saveAll_;
    QLineEdit* th_;
    QLineEdit* sp_;
    QPlainTextEdit* comments_;
    QComboBox* horDatum_;
    QComboBox* verDatum_;
    QComboBox* projection_;
    QCheckBox* fileList_;
};

}  // namespace tandrel::ui
