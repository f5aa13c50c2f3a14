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
    const QScreen* screen = ScreenOf(window);
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    window.resize(FittingSize(window, window.size()));
    QRect frame = window.frameGeometry();
    frame.moveLeft(
        std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() - frame.height())));
    window.move(frame.topLeft());
}

void KeepPlace(const QWidget& window, QSettings* prefs, const char* key) {
    if (prefs) prefs->setValue(key, window.saveGeometry());
}

}  // namespace tandrel::ui
