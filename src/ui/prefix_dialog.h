// frmTDLPrefix: offers the non-numeric point-number prefixes found in a file for discarding.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tandrel::ui {

class PrefixDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PrefixDialog(QWidget* parent = nullptr);

    // Shows the dialog modally: the typed text for "Discard Selected Prefixes", nothing for
    // "Keep All Prefixes" or a closed window.
    std::optional<std::string> Choose(const std::string& path,
                                      const std::vector<std::string>& found);

    // Fills the dialog without showing it (for Choose and for tests).
    void Prepare(const std::string& path, const std::vector<std::string>& found);
    std::optional<std::string> result() const { return result_; }

  private:
    void AppendSelected(int index);

    QLabel* fileName_;
    QComboBox* prefixList_;
    QLineEdit* typed_;
    std::optional<std::string> result_;
};

}  // namespace tandrel::ui
