// frmTDLHeader: the project information printed at the top of every report page.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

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
    ~HeaderDialog() override;
    // Run after Continue has set new header information (the report shown is then out of date).
    void OnContinue(std::function<void()> changed) { changed_ = std::move(changed); }

    // The boxes as they stand (untrimmed), for the settings file.
    HeaderInfo Boxes() const;

    void Clear();
    void Continue();
    void SaveAll();
    // Cancel and Escape: the boxes go back to what they held when the dialog was opened.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Fill(const HeaderInfo& boxes);

    Session& session_;
    std::function<void(const HeaderInfo&)> saveAll_;
    std::function<void()> changed_;
    QLineEdit* th_;
    QLineEdit* sp_;
    QPlainTextEdit* comments_;
    QComboBox* horDatum_;
    QComboBox* verDatum_;
    QComboBox* projection_;
    QCheckBox* fileList_;
    // The boxes as the user found them, restored by Cancel.
    std::unique_ptr<HeaderInfo> opened_;
};

}  // namespace tandrel::ui
