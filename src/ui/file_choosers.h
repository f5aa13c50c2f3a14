// The file dialogs of the window, behind a seam so that tests can script them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tandrel::ui {

class FileChoosers {
  public:
    virtual ~FileChoosers() = default;
    // Nothing when the user cancels. Several files can be chosen at once. `filters`: what the
    // dialog offers to show, as QFileDialog takes them ("Name (*.a *.b);;All files (*)").
    virtual std::optional<QStringList> OpenFiles(QWidget* parent, const QString& title,
                                                 const QString& initialName,
                                                 const QString& filters) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, const QString& title,
                                            const QString& initialName, bool askOverwrite,
                                            const QString& filters) = 0;
    // A PDF file to write: the dialog offers PDF files only.
    virtual std::optional<QString> SavePdf(QWidget* parent, const QString& title,
                                           const QString& initialName) {
        return SaveFile(parent, title, initialName, true, "PDF files (*.pdf)");
    }
};

class QtFileChoosers : public FileChoosers {
  public:
    std::optional<QStringList> OpenFiles(QWidget* parent, const QString& title,
                                         const QString& initialName,
                                         const QString& filters) override;
    std::optional<QString> SaveFile(QWidget* parent, const QString& title,
                                    const QString& initialName, bool askOverwrite,
                                    const QString& filters) override;
    std::optional<QString> SavePdf(QWidget* parent, const QString& title,
                                   const QString& initialName) override;
};

}  // namespace tandrel::ui
