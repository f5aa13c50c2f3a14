#include "ui/main_window.h"

#include "core/session.h"

namespace tandrel {

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName("frmTandrel");
    setWindowTitle(" Tandrel");
    resize(640, 480);
}

}  // namespace tandrel
