// frmTDLAbout: title, version, what the program does, support and copyright.
#pragma once

#include <QDialog>

namespace tandrel::ui {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);
};

}  // namespace tandrel::ui
