// The window's side of coordinate reference systems: the grid the shots are kept in, chosen by
// typing part of a code or name, and the system longitude and latitude are given in. Both are
// chosen before files are loaded, as the units are; the unit of heights beside longitude and
// latitude in files that do not name it. A grid may also be chosen while a file of longitude and
// latitude loads.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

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
    QComboBox* heights() const { return heights_; }

  private:
    void GridChosen();
    void SourceChosen();

    Session& session_;
    Prompts& prompts_;
    std::function<void()> unitsFollowed_;
    QComboBox* grid_ = nullptr;
    QComboBox* source_ = nullptr;
    QComboBox* heights_ = nullptr;
};

// Asks for the grid to convert a file's longitude and latitude to while it loads: its code, or
// nothing when the user cancels or chooses none.
std::optional<std::string> AskForGrid(QWidget* parent, const std::string& path);

}  // namespace tandrel::ui
