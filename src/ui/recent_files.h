// File > Recent Files: the files and jobs the user opened last, and the folder the last one came
// from. They are the desktop's business, kept with the platform's preferences and never in the
// program's settings file.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMenu;
class QSettings;

namespace tandrel::ui {

class RecentFiles : public QObject {
    Q_OBJECT
  public:
    // `open` runs for the file of the item chosen.
    RecentFiles(QMenu* parentMenu, std::function<void(const QString& path)> open);
    QMenu* menu() const { return menu_; }
    // Where the list is kept (none: nowhere); fills the menu from it.
    void SetPreferences(QSettings* prefs);
    // The file comes first in the list, and its folder is the last folder.
    void Remember(const QString& path);
    // The folder the user last took a file from; empty when none is kept.
    QString LastFolder() const;

  private:
    void Rebuild();

    QMenu* menu_;
    std::function<void(const QString&)> open_;
    QSettings* prefs_ = nullptr;
};

}  // namespace tandrel::ui
