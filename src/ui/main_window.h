#pragma once

#include <QMainWindow>

namespace tandrel {

struct Session;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);

  private:
    Session& session_;
};

}  // namespace tandrel
