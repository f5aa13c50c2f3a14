// The window's side of coordinate reference systems: the grid the shots are kept in, chosen by
// typing part of a code or name, and the system longitude and latitude are given in. Both are
// chosen before files are loaded, as the units are.
#pragma once

#include <QWidget>
#include <functional>

class QComboBox;

namespace tandrel {
struct Session;
class Prompts;
}  // namespace tandrel

namespace tandrel::ui {

class CrsBoxes : public QWidget {
    Q_OBJECT
  public:
    // `unitsFollowed` runs after a grid is chosen: the units follow the grid.
    CrsBoxes(Session& session, Prompts& prompts, std::function<void()> unitsFollowed,
             QWidget* parent = nullptr);
    // Shows the systems the stored options hold.
    void ShowStored();
    QComboBox* grid() const { return grid_; }
    QComboBox* source() const { return source_; }

  private:
    void GridChosen();
    void SourceChosen();

    Session& session_;
    Prompts& prompts_;
    std::function<void()> unitsFollowed_;
    QComboBox* grid_ = nullptr;
    QComboBox* source_ = nullptr;
};

}  // namespace tandrel::ui
