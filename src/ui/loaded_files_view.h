// The list of loaded files with what each load read: how it was read, its records, the shots it
// stored and what it left out, kept until Clear All so that nothing told is gone after a while.
#pragma once

#include <QTableWidget>

namespace tandrel {
struct LoadedFileList;
}

namespace tandrel::ui {

class LoadedFilesView : public QTableWidget {
    Q_OBJECT
  public:
    explicit LoadedFilesView(QWidget* parent = nullptr);
    // One row a loaded file, in load order; empty after Clear All.
    void Show(const LoadedFileList& files);
    // Room for the header and four files; more scroll.
    QSize sizeHint() const override;
};

}  // namespace tandrel::ui
