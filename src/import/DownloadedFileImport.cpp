#include "import/DownloadedFileImport.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "app/DataDirectory.h"
#include "app/Interaction.h"
#include "commands/CommandLayer.h"
#include "import/DownloadReuse.h"
#include "import/TextImport.h"

namespace zantry {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

int httpTimeoutMs(const SettingsStore& settings) {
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

bool importDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime,
                          const QDateTime& now) {
    const QString path = downloadTarget(layer.dataDirectory(), fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    const int count =
        isZipPath(path) ? importLargestZipMember(layer, path) : importTextFile(layer, path);
    if (count <= 0) {
        return false;
    }
    if (recordTime) {
        recordDownloadTime(layer.settings(), path, now);
    }
    return true;
}

bool importDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime) {
    return importDownloadedFile(layer, fileName, recordTime, QDateTime::currentDateTime());
}

DownloadStart offerRecentDownload(CommandLayer& layer, const QString& fileName,
                                  const QDateTime& now) {
    const QString path = downloadTarget(layer.dataDirectory(), fileName);
    if (path.isEmpty()) {
        layer.interaction().showMessage(translated(kNotPlainFileName));
        return DownloadStart::Stop;
    }
    switch (askToReuseDownload(layer.settings(), layer.interaction(), path, now)) {
        case ReuseChoice::Download:
            return DownloadStart::Download;
        case ReuseChoice::Stop:
            return DownloadStart::Stop;
        case ReuseChoice::UseExisting:
            break;
    }
    if (importDownloadedFile(layer, fileName, false, now)) {
        return DownloadStart::Imported;
    }
    layer.interaction().showMessage(translated(kNothingFoundInFile));
    return DownloadStart::Stop;
}

}  // namespace zantry
