/*
 * Implements the file choosers with Qt's static file dialogs. Each method maps an empty result,
 * which the dialogs return on cancel, to nothing.
 */
#include "ui/file_choosers.h"

#include <QFileDialog>

namespace tandrel::ui {

std::optional<QStringList> QtFileChoosers::OpenFiles(QWidget* parent, const QString& title,
                                                     const QString& initialName,
                                                     const QString& filters) {
    const QStringList chosen = QFileDialog::getOpenFileNames(parent, title, initialName, filters);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtFileChoosers::SaveFile(QWidget* parent, const QString& title,
                                                const QString& initialName, bool askOverwrite,
                                                const QString& filters) {
    const QString chosen = QFileDialog::getSaveFileName(
        parent, title, initialName, filters, nullptr,
        askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtFileChoosers::SavePdf(QWidget* parent, const QString& title,
                                               const QString& initialName) {
    // Unlike the base default, this also offers all files, and it always confirms overwriting
    // because no options are passed.
    const QString chosen = QFileDialog::getSaveFileName(parent, title, initialName,
                                                        "PDF files (*.pdf);;All files (*)");
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace tandrel::ui
