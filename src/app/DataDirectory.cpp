#include "app/DataDirectory.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

const QString kSettingsSection = u"Settings"_s;
const QString kDataDirectoryKey = u"Data Directory"_s;

}  // namespace

bool EndsWithSeparator(const QString& path) {
    // '/' separates folders on every platform Qt runs on; '\' only on Windows.
    return path.endsWith(u'/') || path.endsWith(QDir::separator());
}

QString AppDataRoot() {
#if defined(Q_OS_WIN)
    return qEnvironmentVariable("APPDATA");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

QString GetAppDataFolder(const QString& appDataRoot) {
    if (appDataRoot.isEmpty()) {
        return QString();
    }
    QString folder = QDir::toNativeSeparators(appDataRoot);
    if (!EndsWithSeparator(folder)) {
        folder += QDir::separator();
    }
    folder += kProductFolderName;
    folder += QDir::separator();
    QDir().mkpath(folder);
    return folder;
}

QString GetAppDataFolder() {
    return GetAppDataFolder(AppDataRoot());
}

QString GetDataDirectory(const SettingsStore& settings, const QString& appDataRoot) {
    QString d = settings.GetSettingString(kSettingsSection, kDataDirectoryKey, QString());
    if (d.isEmpty()) {
        d = GetAppDataFolder(appDataRoot);
    }
    if (!d.isEmpty()) {
        if (!EndsWithSeparator(d)) {
            d += QDir::separator();
        }
        QDir().mkdir(d);
    }
    return d;
}

QString GetDataDirectory(const SettingsStore& settings) {
    return GetDataDirectory(settings, AppDataRoot());
}

}  // namespace zantry
