#include "import/run/TextImportRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <new>

#include "app/Interaction.h"
#include "app/Progress.h"
#include "app/PromptForFile.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "core/TextRules.h"
#include "import/DomainRecognizer.h"
#include "import/LineReader.h"
#include "import/TextImport.h"
#include "import/ZipArchive.h"
#include "project/ProjectDocument.h"
#include "zone/run/ZoneImportRun.h"

namespace zantry {

namespace {

constexpr int kReportEvery = 2000;

// Drop lists are uniform enough that their first names tell how much room the rest will need.
// Growing a list of millions by doubling would copy it and touch fresh pages several times
// over; room reserved but never used costs address space only.
void reserveForTheRest(DomainList& list, qsizetype names, qsizetype chars, qint64 bytesRead,
                       qint64 fileSize) {
    if (bytesRead <= 0 || bytesRead >= fileSize) {
        return;
    }
    const double restBytes = double(fileSize - bytesRead);
    const double scale = restBytes / double(bytesRead) * 1.5;
    // Each character of a name comes from at least one byte, each name from a line of four.
    const double moreNames = std::min(double(names) * scale, restBytes / 4);
    const double moreChars = std::min(double(chars) * scale, restBytes);
    try {
        list.reserve(qsizetype(moreNames) + 1, qsizetype(moreChars) + 1);
    } catch (const std::bad_alloc&) {
        // Only the guess failed: the list grows as it goes.
    }
}

}  // namespace

int importTextFile(CommandLayer& layer, const QString& path) {
    layer.ensureList();
    DomainList* list = layer.activeList();
    if (!list) {
        return 0;
    }
    const qint64 fileSize = QFileInfo(path).size();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
    progress->createProgress();
    progress->setProgress(0);
    progress->setProgressMessage(translated(kExtractingData));

    LineReader reader(file);
    const bool allowIdn = layer.allowIdn();
    const qsizetype charsBefore = list->totalChars();
    int count = 0;
    bool stop = false;
    // Returns true when the user asked to stop.
    const auto take = [&](QStringView line) {
        if (!importDomainToken(line, *list, false, allowIdn) || ++count % kReportEvery != 0) {
            return false;
        }
        if (count == kReportEvery) {
            reserveForTheRest(*list, count, list->totalChars() - charsBefore, reader.position(),
                              fileSize);
        }
        layer.refreshViews();
        layer.updateStatusCounts();
        const qint64 percent = fileSize > 0 ? reader.position() * 100 / fileSize : 0;
        progress->setProgress(int(std::min<qint64>(percent, 100)));
        return progress->takeCancel();
    };

    // An HTML page or an XML declaration counts only before the first name; after that a line
    // costs no more than the recogniser.
    bool xml = false;
    QString stripped;
    QStringView line;
    while (!stop && count == 0 && reader.readLine(line)) {
        if (text::containsIgnoreCase(line, u"<!DOCTYPE HTML")) {
            stop = true;
            break;
        }
        if (text::containsIgnoreCase(line, u"<?xml")) {
            xml = true;
        }
        stop = take(xml ? stripMarkup(line, stripped) : line);
    }
    if (xml) {
        while (!stop && reader.readLine(line)) {
            stop = take(stripMarkup(line, stripped));
        }
    } else {
        while (!stop && reader.readLine(line)) {
            stop = take(line);
        }
    }

    file.close();
    progress->closeProgress();
    layer.refreshViews();
    layer.updateStatusCounts();
    if (count > 0) {
        layer.document().setSourceDataPath(path);
        layer.document().setModified();
    }
    return count;
}

int importLargestZipMember(CommandLayer& layer, const QString& archivePath,
                           const QString& shownPath) {
    const QFileInfo archive(archivePath);
    // A folder of the archive's own: no member can replace a file the program keeps beside it,
    // and nothing an earlier unpack left is taken for a member of this one.
    QString name = archive.completeBaseName();
    if (name.isEmpty()) {
        name = QStringLiteral("archive");
    }
    const QString folder =
        archive.absoluteDir().filePath(QString::fromUtf16(kUnpackFolderName) + u'/' + name);
    QDir(folder).removeRecursively();
    const ZipLimits limits;
    const ZipUnpackResult unpacked = unpackZipArchive(archivePath, folder, limits);
    if (unpacked.status != ZipUnpackResult::Status::Unpacked) {
        QDir(folder).removeRecursively();
        // The shared parent goes too when this was its only archive.
        QDir().rmdir(QFileInfo(folder).path());
        const QString shown =
            QDir::toNativeSeparators(shownPath.isEmpty() ? archivePath : shownPath);
        QString message;
        switch (unpacked.status) {
            case ZipUnpackResult::Status::TooManyMembers:
                message = translated(kArchiveTooManyMembers).arg(shown).arg(limits.maxMembers);
                break;
            case ZipUnpackResult::Status::TooLarge:
                message = translated(kArchiveTooLarge).arg(shown).arg(limits.maxTotalBytes >> 30);
                break;
            case ZipUnpackResult::Status::WriteFailed:
                message = translated(kArchiveUnpackFailed).arg(shown);
                break;
            default:
                message = translated(kArchiveUnreadable).arg(shown);
                break;
        }
        layer.interaction().showMessage(message);
        return -1;
    }
    if (unpacked.largestMemberPath.isEmpty() || !QFileInfo::exists(unpacked.largestMemberPath)) {
        return 0;
    }
    return importTextFile(layer, QDir::toNativeSeparators(unpacked.largestMemberPath));
}

void importLocalFile(CommandLayer& layer) {
    const std::optional<QString> path = promptForFile(
        layer.settings(), layer.interaction(), true,
        QStringLiteral("txt;*.csv;*.xml;*.zip;*.zone;*.gz"),
        // The start pattern names every kind; the first filter shows them together, so a CSV
        // file or a zone the user came for is not hidden behind "*.txt".
        translated(ZANTRY_TR_NOOP("Domain lists (*.txt *.csv *.xml *.zip *.zone "
                                  "*.gz)|*.txt;*.csv;*.xml;*.zip;*.zone;*.gz|"
                                  "Text Files (*.txt)|*.txt|CSV Files (*.csv)|*.csv|"
                                  "XML Files (*.xml)|*.xml|ZIP Files (*.zip)|*.zip|"
                                  "Zone Files (*.zone *.gz)|*.zone;*.gz|All Files (*.*)|*.*||")),
        translated(ZANTRY_TR_NOOP("Select the Text File")));
    if (path) {
        importLocalPath(layer, *path);
    }
}

int importLocalPath(CommandLayer& layer, const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return 0;
    }
    if (!isZipPath(path)) {
        return isZoneImportPath(path) ? importZoneFile(layer, path) : importTextFile(layer, path);
    }
    const QString copy = QDir(layer.dataDirectory()).filePath(QStringLiteral("tempfile.zip"));
    // Removing the old copy first would delete the archive itself when it is that copy.
    const QFileInfo source(path);
    if (source.canonicalFilePath() != QFileInfo(copy).canonicalFilePath()) {
        QFile::remove(copy);
        if (!QFile::copy(path, copy)) {
            QFile::remove(copy);
            layer.interaction().showMessage(
                translated(kArchiveCopyFailed)
                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy)));
            return -1;
        }
    }
    return importLargestZipMember(layer, copy, path);
}

}  // namespace zantry
