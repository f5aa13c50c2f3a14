// "Point File Layout": the columns, delimiter and decimal mark of the user's point files, with a
// preview of a file split as it will be read, or back to detecting the format.
#pragma once

#include <QDialog>
#include <optional>

#include "core/point_file_layout.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tandrel::ui {

class FileChoosers;

class LayoutDialog : public QDialog {
    Q_OBJECT
  public:
    LayoutDialog(FileChoosers& choosers, QWidget* parent = nullptr);

    // Shows the dialog modally, starting from `current`: the layout chosen ("Detect format"
    // gives one that is not set), nothing when the dialog is cancelled.
    std::optional<PointFileLayout> Choose(const PointFileLayout& current);

    // The controls set from a layout, and the layout they show (for Choose and for tests).
    void Show(const PointFileLayout& layout);
    // Nothing, with the reason shown, when the columns word cannot be used.
    std::optional<PointFileLayout> Shown();
    // Splits the first lines of the file text into the preview table.
    void Preview(const std::string& text);

    QComboBox *cboColumns, *cboDelimiter, *cboDecimal;
    QPushButton *btnPreviewFile, *btnDetect, *btnUse;
    QTableWidget* tblPreview;
    QLabel* lblProblem;

  private:
    void ChooseFileToPreview();
    void Refresh();

    FileChoosers& choosers_;
    std::string previewText_;
    std::optional<PointFileLayout> result_;
};

}  // namespace tandrel::ui
