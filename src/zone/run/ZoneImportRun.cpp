/*
 * Imports a zone file or a gzip'd list of names into the active list. The names pass from the
 * reader through a filter that counts them into a sorter, and from there in order into a local
 * list, which joins the active one as the last step. Counting, sorting and reading can each stop
 * the read, so the checks after it find out which one did. One progress window spans both the read
 * and the walk over the sorted names, and it can be cancelled in either.
 */
#include "zone/run/ZoneImportRun.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "app/Interaction.h"
#include "app/Progress.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "import/DomainRecognizer.h"
#include "project/ProjectDocument.h"
#include "zone/NameFiles.h"
#include "zone/NameSorter.h"
#include "zone/ZoneReader.h"

namespace zantry {

namespace {

// Reading the file takes this share of the bar; moving the sorted names into a list the rest.
constexpr int kReadShare = 90;

// Bytes below 0x80 mean the same in Latin-1 and in UTF-8, so takeSorted can append such a name as
// it is and convert only the others through QString.
bool isAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString withCliHint(const QString& message) {
    return message + QStringLiteral("\n\n") + translated(kZoneCliHint);
}

// The sorted names as a list, or false when the user cancelled on the way.
bool takeSorted(NameSorter& sorter, qint64 names, qint64 bytes, Progress& progress,
                DomainList& out) {
    out.reserve(qsizetype(names), qsizetype(bytes));
    ReportClock clock;
    std::string_view name;
    for (qsizetype k = 0; sorter.next(name); ++k) {
        if (clock.due(k)) {
            // With 1000 names and k at 500 the bar stands at 90 + 500 * 10 / 1000 = 95. The min
            // keeps it from passing 100, the max keeps the divisor from being zero.
            progress.setProgress(kReadShare + int(std::min<qint64>(k, names) * (100 - kReadShare) /
                                                  std::max<qint64>(names, 1)));
            if (progress.takeCancel()) {
                return false;
            }
        }
        if (isAscii(name)) {
            out.appendLatin1(QByteArrayView(name.data(), qsizetype(name.size())));
        } else {
            out.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
        }
    }
    // True means only that nobody cancelled: the loop also ends when the sorter fails, so the
    // caller must look at sorter.error() afterwards.
    return true;
}

}  // namespace

bool isZoneImportPath(const QString& path) {
    const NameFileSniff sniff = sniffNameFile(path);
    return sniff.gzip || sniff.zone;
}

int importZoneFile(CommandLayer& layer, const QString& path) {
    const NameFileSniff sniff = sniffNameFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Done after the file has opened, so that a file that cannot be opened does not leave a new
    // list behind.
    layer.ensureList();
    if (!layer.activeList()) {
        return 0;
    }
    const QString shown = QDir::toNativeSeparators(path);
    const qint64 fileSize = file.size();
    // A setting of zero or less counts as 1.
    const qint64 maxNames = std::max(1, kZoneImportMaxNamesSetting.get(layer.settings()));
    const bool allowWords = layer.allowWords();
    const bool allowIdn = layer.allowIdn();

    const std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
    progress->createProgress();
    progress->setProgress(0);
    progress->setProgressMessage(translated(kExtractingData));

    // Success, cancel and failure all close the window, and a bad_alloc can arrive after it has
    // been closed; the flag makes the second call do nothing.
    bool open = true;
    const auto close = [&] {
        if (open) {
            open = false;
            progress->closeProgress();
        }
    };
    // Closes the window before the message appears, and returns -1 so that a failing step can end
    // the import in one statement.
    const auto fail = [&](const QString& message) {
        close();
        layer.interaction().showMessage(message);
        return -1;
    };
    try {
        // Used in a fixed order: add for each name, finish once, then next until it gives no more.
        NameSorter sorter(kZoneImportSortBudget, QString());
        qint64 names = 0;
        qint64 bytes = 0;
        bool tooMany = false;
        std::string last;
        // Names are counted as they come, a repeat in a row (the second NS record of a name)
        // once, so that a zone too big is refused as soon as it shows, not after a long sort.
        const auto take = [&](std::string_view name) {
            // The names a, a, b count as 2, but a, b, a count as 3, since only the name just
            // before is compared. The count can therefore be higher than the number of different
            // names. The test for zero lets the first name count whatever it is, as last starts
            // out empty.
            if (names == 0 || name != last) {
                if (++names > maxNames) {
                    tooMany = true;
                    return false;
                }
                bytes += qint64(name.size());
                last.assign(name);
            }
            // A repeat is handed on as well; only the count and the byte total leave it out.
            return sorter.add(name);
        };
        QString line;
        const auto recognize = [&](std::string_view raw) {
            line = QString::fromUtf8(raw.data(), qsizetype(raw.size()));
            QStringView name;
            // A line without a recognized name is passed over and the read goes on; only take can
            // stop it.
            if (!recognizeDomainToken(line, allowWords, allowIdn, name)) {
                return true;
            }
            const QByteArray utf8 = name.toUtf8();
            return take(std::string_view(utf8.constData(), size_t(utf8.size())));
        };
        NameReadOptions options;
        // A gzip'd file that is not a zone is read as a list, so its raw lines go through
        // recognize, while a zone's names go straight to take.
        options.kind = sniff.zone ? NameReadOptions::Kind::Zone : NameReadOptions::Kind::List;
        options.decodeIdn = allowIdn;
        options.fileName = path;
        const NameReadResult read = readNames(
            file, options,
            sniff.zone ? std::function<bool(std::string_view)>(take)
                       : std::function<bool(std::string_view)>(recognize),
            [&](qint64 raw) {
                // With 300 of 600 bytes read the bar stands at 300 * 90 / 600 = 45. An empty file
                // leaves it at 0 and avoids the division.
                progress->setProgress(
                    fileSize > 0 ? int(std::min(raw, fileSize) * kReadShare / fileSize) : 0);
                return !progress->takeCancel();
            });
        if (read.cancelled) {
            close();
            layer.showStatusNote(translated(kZoneImportCancelled));
            return 0;
        }
        // The limit and the sorter are asked before read.ok, because both stop the read by
        // returning false from the sink, and the message should give that cause rather than
        // whatever the reader made of the stop.
        if (tooMany) {
            return fail(withCliHint(translated(kZoneTooManyNames).arg(shown).arg(maxNames)));
        }
        if (!sorter.error().isEmpty()) {
            return fail(translated(kZoneReadFailed).arg(shown, sorter.error()));
        }
        if (!read.ok) {
            return fail(translated(kZoneReadFailed).arg(shown, read.error));
        }
        if (!sorter.finish()) {
            return fail(translated(kZoneReadFailed).arg(shown, sorter.error()));
        }
        DomainList result;
        if (!takeSorted(sorter, names, bytes, *progress, result)) {
            close();
            layer.showStatusNote(translated(kZoneImportCancelled));
            return 0;
        }
        if (!sorter.error().isEmpty()) {
            return fail(translated(kZoneReadFailed).arg(shown, sorter.error()));
        }
        close();
        // The active list is first changed here, after the last return that can refuse or cancel.
        // An empty list takes the result over by move, without copying the names.
        DomainList& list = *layer.activeList();
        const int count = int(result.count());
        if (list.isEmpty()) {
            list = std::move(result);
        } else {
            list.appendAll(result);
        }
        QStringList notes;
        if (read.includeLine > 0) {
            notes.append(shown + QStringLiteral(": ") +
                         ZoneReader::includeNotFollowedText(read.includeLine));
        }
        if (read.skippedLines > 0) {
            notes.append(translated(kZoneLinesSkipped).arg(shown).arg(read.skippedLines));
        }
        if (!notes.isEmpty()) {
            layer.showStatusNote(notes.join(QStringLiteral("  ")));
        }
        layer.refreshViews();
        layer.updateStatusCounts();
        // An import that found no names neither marks the project as modified nor changes its
        // source path.
        if (count > 0) {
            layer.document().setSourceDataPath(path);
            layer.document().setModified();
        }
        return count;
    } catch (const std::bad_alloc&) {
        // The sorter and the result belong to the try block, so their memory has been released by
        // the time the message is built.
        return fail(withCliHint(translated(kZoneOutOfMemory).arg(shown)));
    }
}

}  // namespace zantry
