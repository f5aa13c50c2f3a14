// The window's side of point file layouts.
#include <QLabel>

#include "model/session.h"
#include "ui/layout_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"

namespace tandrel::ui {

void MainWindow::ChoosePointFileLayout() {
    LayoutDialog dialog(choosers_, this);
    if (const auto chosen = dialog.Choose(session_.Options.Layout)) UsePointFileLayout(*chosen);
}

void MainWindow::UsePointFileLayout(const PointFileLayout& layout) {
    session_.Options.Layout = layout;
    ShowLayoutInUse();
}

void MainWindow::ShowLayoutInUse() {
    const QString text = "Point files: " + FromText(LayoutDescription(session_.Options.Layout));
    lblLayout->setText(text);
    lblLayout->setToolTip(text);
    // Never cut: the layout in use decides how every file is read.
    lblLayout->setMinimumWidth(lblLayout->sizeHint().width());
}

}  // namespace tandrel::ui
