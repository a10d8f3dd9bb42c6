/*
 * Works out where the program keeps its own files and creates that folder on the way. The setting
 * comes first; without it the product folder under the platform's application-data root is used.
 * The overloads without a root ask appDataRoot() for it, while the others take it as an argument
 * and so can run against another folder.
 */
#include "app/DataDirectory.h"

#include <QDir>
#include <QStandardPaths>

#include "app/Setting.h"

namespace zantry {
namespace {

constexpr Setting<QString> kDataDirectorySetting{kSettingsSection, u"Data Directory"};

}  // namespace

bool endsWithSeparator(const QString& path) {
    // '/' separates folders on every platform Qt runs on; '\' only on Windows.
    return path.endsWith(u'/') || path.endsWith(QDir::separator());
}

QString appDataRoot() {
#if defined(Q_OS_WIN)
    return qEnvironmentVariable("APPDATA");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString getAppDataFolder(const QString& appDataRoot) {
    // Without this check an empty root would gain a separator and name a folder at the top of the
    // file system.
    if (appDataRoot.isEmpty()) {
        return QString();
    }
    QString folder = QDir::toNativeSeparators(appDataRoot);
    if (!endsWithSeparator(folder)) {
        folder += QDir::separator();
    }
    folder += kProductFolderName;
    folder += QDir::separator();
    QDir().mkpath(folder);
    return folder;
}

QString getAppDataFolder() {
    return getAppDataFolder(appDataRoot());
}

QString getDataDirectory(const SettingsStore& settings, const QString& appDataRoot) {
    QString d = kDataDirectorySetting.get(settings);
    if (d.isEmpty()) {
        d = getAppDataFolder(appDataRoot);
    }
    // Still empty when there is neither a setting nor a root; "" is then returned and no folder is
    // made.
    if (!d.isEmpty()) {
        if (!endsWithSeparator(d)) {
            d += QDir::separator();
        }
        QDir().mkdir(d);
    }
    return d;
}

QString getDataDirectory(const SettingsStore& settings) {
    return getDataDirectory(settings, appDataRoot());
}

}  // namespace zantry
