#include "ui/file_choosers.h"

#include <QFileDialog>

namespace tandrel::ui {

std::optional<QStringList> QtFileChoosers::OpenFiles(QWidget* parent, const QString& title,
                                                     const QString& initialName) {
    // No file type filter: field files come with every extension.
    const QStringList chosen = QFileDialog::getOpenFileNames(parent, title, initialName);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtFileChoosers::SaveFile(QWidget* parent, const QString& title,
                                                const QString& initialName, bool askOverwrite) {
    const QString chosen = QFileDialog::getSaveFileName(
        parent, title, initialName, QString(), nullptr,
        askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtFileChoosers::SavePdf(QWidget* parent, const QString& title,
                                               const QString& initialName) {
    const QString chosen = QFileDialog::getSaveFileName(parent, title, initialName,
                                                        "PDF files (*.pdf);;All files (*)");
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

}  // namespace tandrel::ui
