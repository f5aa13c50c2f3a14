#include "ui/window_places.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace tandrel::ui {

namespace {

// Room for the window's frame and the desktop's panels.
const QSize kFrameRoom(16, 48);

const QScreen* ScreenOf(const QWidget& window) {
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

}  // namespace

QSize FittingSize(const QWidget& window, QSize wanted) {
    if (const QScreen* screen = ScreenOf(window))
        wanted = wanted.boundedTo(screen->availableGeometry().size() - kFrameRoom);
    return wanted;
}

void RestorePlace(QWidget& window, const QSettings* prefs, const char* key) {
    if (!prefs) return;
    const QByteArray geometry = prefs->value(key).toByteArray();
    if (geometry.isEmpty() || !window.restoreGeometry(geometry)) return;
    const QSize fitting = FittingSize(window, window.size());
    if (fitting != window.size()) window.resize(fitting);
    KeepOnScreen(window);
}

void KeepOnScreen(QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // Moved only when it lies partly off the screen: before the window is shown its frame is not
    // known, and a move to where it already is would shift it by the frame on every start.
    const QRect frame = window.frameGeometry();
    const QPoint inside(std::clamp(frame.left(), room.left(),
                                   std::max(room.left(), room.right() + 1 - frame.width())),
                        std::clamp(frame.top(), room.top(),
                                   std::max(room.top(), room.bottom() + 1 - frame.height())));
    if (inside != frame.topLeft()) window.move(inside);
}

void KeepPlace(const QWidget& window, QSettings* prefs, const char* key) {
    if (prefs) prefs->setValue(key, window.saveGeometry());
}

}  // namespace tandrel::ui
