#pragma once

#include <QDateTime>
#include <QString>

namespace zantry {

class CommandLayer;

// What "Download and Import" does after offering a recent copy of the download.
enum class DownloadStart {
    Download,  // fetch it
    Imported,  // the recent copy was imported: close the dialog as with OK
    Stop,      // the user cancelled, or the copy held no names (already reported)
};

// Imports a downloaded file of the data directory into the active list: the largest member of a
// ZIP archive, otherwise the file as text. True when at least one name was accepted; then, when
// `recordTime` is set, `now` is stored as the time of the download's last import.
bool importDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime,
                          const QDateTime& now);

bool importDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime);

// Offers to import the stored copy of `fileName` when it was imported within kReuseHours of
// `now`. Importing it does not renew its time, so the offer ends kReuseHours after the last real
// download.
DownloadStart offerRecentDownload(CommandLayer& layer, const QString& fileName,
                                  const QDateTime& now);

}  // namespace zantry
