// The list of loaded files with what each load read: how it was read, its records, the shots it
// stored and what it left out, kept until Clear All so that nothing told is gone after a while.
#pragma once

#include <QDockWidget>
#include <QTableWidget>

class QMainWindow;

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

// The list docked below the window's controls: hidden while no file is loaded, and the window
// grows to make room for it rather than squeeze the controls.
class LoadedFilesDock : public QDockWidget {
    Q_OBJECT
  public:
    explicit LoadedFilesDock(QMainWindow* window);
    void Show(const LoadedFileList& files);

  private:
    QMainWindow* window_;
    LoadedFilesView* view_;
    int grownForList_ = 0;  // the height the window took on for the list
};

}  // namespace tandrel::ui
