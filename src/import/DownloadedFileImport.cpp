/*
 * Turns settings and catalog values into what a download can use: a bounded timeout, a status text
 * and a target path. downloadTarget() gives a path only for names that pass isPlainFileName().
 */
#include "import/DownloadedFileImport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "app/DataDirectory.h"
#include "import/DownloadReuse.h"
#include "import/TextImport.h"

namespace zantry {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

int httpTimeoutMs(const SettingsStore& settings) {
    // Clamped before the multiplication: 0 gives 10000 ms, and the largest result, 86400000, still
    // fits an int.
    return std::clamp(kHttpTimeoutSetting.get(settings), kMinHttpTimeoutSeconds,
                      kMaxHttpTimeoutSeconds) *
           1000;
}

QString bytesReceivedText(qint64 bytes) {
    return translated(kBytesReceived).arg(bytes);
}

bool isPlainFileName(QStringView fileName) {
    const QStringView name = fileName.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u"..")) {
        return false;
    }
    // On systems without drive letters C:x counts as relative, so the absolute-path test alone
    // would let it through.
    if (name == u"." || (name.size() >= 2 && isAsciiLetter(name[0]) && name[1] == u':')) {
        return false;
    }
    return !QDir::isAbsolutePath(name.toString());
}

QString downloadTarget(const QString& dataDirectory, const QString& fileName) {
    if (!isPlainFileName(fileName)) {
        return QString();
    }
    QString path = dataDirectory;
    if (!endsWithSeparator(path)) {
        path += QDir::separator();
    }
    return path + QString::fromUtf16(kDownloadFolderName) + QDir::separator() + fileName.trimmed();
}

}  // namespace zantry
