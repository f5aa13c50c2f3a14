/*
 * Keeps a most-recent-first list of opened paths, and the folder of the newest one, in the
 * QSettings given, and mirrors the list as a submenu whose items call back with their path.
 * Remember rewrites both keys and then calls Rebuild, so the menu always matches what is stored.
 * Before SetPreferences nothing is read or written and the submenu stays empty and disabled.
 */
#include "ui/recent_files.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStringList>

namespace tandrel::ui {

namespace {

constexpr const char* kRecentKey = "files/recent";
constexpr const char* kLastFolderKey = "files/lastFolder";
constexpr int kRecentCount = 8;

}  // namespace

RecentFiles::RecentFiles(QMenu* parentMenu, std::function<void(const QString& path)> open)
    : QObject(parentMenu), open_(std::move(open)) {
    menu_ = new QMenu("&Recent Files", parentMenu);
    menu_->setObjectName("mnuRecent");
    menu_->setEnabled(false);
}

void RecentFiles::SetPreferences(QSettings* prefs) {
    prefs_ = prefs;
    Rebuild();
}

QString RecentFiles::LastFolder() const {
    return prefs_ ? prefs_->value(kLastFolderKey).toString() : QString();
}

void RecentFiles::Remember(const QString& path) {
    if (!prefs_) return;
    QStringList recent = prefs_->value(kRecentKey).toStringList();
    // Removing before prepending keeps each path once, so reopening the third file moves it to the
    // top rather than adding it twice.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentCount) recent.removeLast();
    prefs_->setValue(kRecentKey, recent);
    prefs_->setValue(kLastFolderKey, QFileInfo(path).absolutePath());
    Rebuild();
}

void RecentFiles::Rebuild() {
    menu_->clear();
    const QStringList recent = prefs_ ? prefs_->value(kRecentKey).toStringList() : QStringList();
    int number = 0;
    for (const QString& path : recent) {
        ++number;
        QAction* action = menu_->addAction(QString("&%1 %2").arg(number % 10).arg(path));
        connect(action, &QAction::triggered, this, [this, path] { open_(path); });
    }
    menu_->setEnabled(!recent.isEmpty());
}

}  // namespace tandrel::ui
