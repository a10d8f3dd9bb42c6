/*
 * Fetches a resource into a file and, for a named catalog entry, feeds that file to the import.
 * `importCatalogEntry` looks the name up, works out the target path, decides whether a file
 * already there will do, downloads through `downloadToFile` if not, and then imports. Download
 * errors travel upwards as text, where an empty string means success, and are printed and turned
 * into an exit status only at the end of that path.
 */
#include "cli/CliDownload.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "cli/CliContext.h"
#include "cli/TerminalProgress.h"
#include "commands/CommandLayer.h"
#include "core/SafeSave.h"
#include "import/DownloadReuse.h"
#include "import/DownloadedFileImport.h"
#include "import/DropListCatalog.h"
#include "import/FtpFetch.h"
#include "import/HttpJob.h"
#include "import/run/DownloadedFileImportRun.h"
#include "project/ProjectFile.h"

namespace zantry::cli {

namespace {

QString httpDownload(CliContext& ctx, const QString& url, const QString& path, int timeoutMs) {
    HttpJob job(&ctx.settings());
    job.setSaveFile(path);
    TerminalProgress progress(ctx.err(), ctx.progressWanted());
    progress.createProgress();
    progress.setProgressMessage(bytesReceivedText(0));
    // The worker draws the bar itself while this thread only waits for it.
    QObject::connect(
        &job, &HttpJob::progressed, &job,
        [&](qint64 bytes) {
            progress.setProgressMessage(bytesReceivedText(bytes));
            // Without a known length only the byte count is shown. The product is taken in 64 bits
            // before the division: 512 of 2048 bytes gives 51200 / 2048 = 25.
            if (const qint64 length = job.contentLength(); length > 0) {
                progress.setProgress(static_cast<int>(bytes * 100 / length));
            }
        },
        Qt::DirectConnection);
    job.start(url, timeoutMs);
    // The slot holds references to `progress` and `job`, so both have to outlive the transfer; the
    // bar is closed only after the wait.
    job.wait();
    progress.closeProgress();
    if (!job.errorText().isEmpty()) {
        return job.errorText();
    }
    // An empty resource still gives the file the caller named.
    if (job.bytesWritten() == 0) {
        SafeSaveFile empty(path);
        if (!empty.open(QIODevice::WriteOnly) || !commitSafely(empty)) {
            return translated(HttpJob::kDiskWriteError).arg(200);
        }
    }
    return QString();
}

}  // namespace

QString downloadToFile(CliContext& ctx, const QString& url, const QString& path, int timeoutMs) {
    // The job fetches "ftp://" addresses too, under the same limits and timeout rule.
    return httpDownload(ctx, url, path, timeoutMs);
}

int importCatalogEntry(CliContext& ctx, CommandLayer& layer, const QString& name, bool reuse) {
    DropListCatalog catalog(ctx.settings(), layer.interaction());
    catalog.open();
    std::optional<DropListEntry> found;
    // Lines that do not parse are skipped, and the first entry with the name wins if it occurs
    // twice.
    for (const QString& line : catalog.entries()) {
        const std::optional<DropListEntry> entry = DropListCatalog::parse(line);
        if (entry && entry->name.compare(name, Qt::CaseInsensitive) == 0) {
            found = entry;
            break;
        }
    }
    if (!found) {
        ctx.message(translated(kNoSuchEntry).arg(name));
        return kExitUsage;
    }
    // An empty path is the refusal of the entry's file name, and it has to be caught before any
    // directory is made or file written.
    const QString path = downloadTarget(layer.dataDirectory(), found->fileName);
    if (path.isEmpty()) {
        ctx.message(translated(kNotPlainFileName));
        return kExitFileError;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        ctx.message(fileOpenErrorText(path, true));
        return kExitFileError;
    }
    // Taken once, so that the reuse check and the import work with the same moment even if the
    // download takes long.
    const QDateTime now = QDateTime::currentDateTime();
    // The session answers the reuse question with Yes.
    bool download = true;
    // Without `reuse` the question is not put at all and the file is fetched anew.
    if (reuse) {
        download = askToReuseDownload(ctx.settings(), layer.interaction(), path, now) !=
                   ReuseChoice::UseExisting;
    }
    if (download) {
        const QString error = downloadToFile(ctx, found->url, path, httpTimeoutMs(ctx.settings()));
        if (!error.isEmpty()) {
            ctx.message(error);
            return kExitFileError;
        }
    }
    if (!importDownloadedFile(layer, found->fileName, download, now)) {
        ctx.message(translated(kNothingFoundInFile));
    }
    return kExitOk;
}

}  // namespace zantry::cli
