#include "import/DownloadedFileImport.h"

#include <QDir>
#include <QFileInfo>

#include "app/DataDirectory.h"
#include "app/Interaction.h"
#include "commands/CommandLayer.h"
#include "import/DownloadReuse.h"
#include "import/TextImport.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

QString BytesReceivedText(qint64 bytes) {
    return QString::fromUtf16(kBytesReceived).arg(bytes);
}

bool IsPlainFileName(QStringView fileName) {
    const QStringView name = fileName.trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(u"..")) {
        return false;
    }
    if (name == u"." || (name.size() >= 2 && isAsciiLetter(name[0]) && name[1] == u':')) {
        return false;
    }
    return !QDir::isAbsolutePath(name.toString());
}

QString DownloadTarget(const QString& dataDirectory, const QString& fileName) {
    if (!IsPlainFileName(fileName)) {
        return QString();
    }
    QString path = dataDirectory;
    if (!EndsWithSeparator(path)) {
        path += QDir::separator();
    }
    return path + fileName.trimmed();
}

bool ImportDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime,
                          const QDateTime& now) {
    const QString path = DownloadTarget(layer.dataDirectory(), fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    const int count =
        IsZipPath(path) ? ImportLargestZipMember(layer, path) : ImportTextFile(layer, path);
    if (count <= 0) {
        return false;
    }
    if (recordTime) {
        RecordDownloadTime(layer.settings(), path, now);
    }
    return true;
}

bool ImportDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime) {
    return ImportDownloadedFile(layer, fileName, recordTime, QDateTime::currentDateTime());
}

DownloadStart OfferRecentDownload(CommandLayer& layer, const QString& fileName,
                                  const QDateTime& now) {
    const QString path = DownloadTarget(layer.dataDirectory(), fileName);
    if (path.isEmpty()) {
        layer.interaction().showMessage(QString::fromUtf16(kNotPlainFileName));
        return DownloadStart::Stop;
    }
    switch (AskToReuseDownload(layer.settings(), layer.interaction(), path, now)) {
        case ReuseChoice::Download:
            return DownloadStart::Download;
        case ReuseChoice::Stop:
            return DownloadStart::Stop;
        case ReuseChoice::UseExisting:
            break;
    }
    if (ImportDownloadedFile(layer, fileName, false, now)) {
        return DownloadStart::Imported;
    }
    layer.interaction().showMessage(QString::fromUtf16(kNothingFoundInFile));
    return DownloadStart::Stop;
}

}  // namespace zantry
