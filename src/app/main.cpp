#include <QApplication>

#include "core/session.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tandrel::Session session;
    tandrel::AssignStartupDefaults(session);
    tandrel::MainWindow window(session);
    window.show();
    return app.exec();
}
