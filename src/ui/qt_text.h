// Conversions at the window's edge: the engine's 8-bit text is Latin-1, paths are the system's.
#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace tandrel::ui {

inline QString FromText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToText(const QString& text) {
    return text.toLatin1().toStdString();
}

inline QString FromPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
inline std::string ToPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

}  // namespace tandrel::ui
