#pragma once

#include <QString>

#include "core/Translation.h"

namespace zantry {

struct FtpFetchResult {
    // The file was fetched and is in place.
    bool fetched = false;
    // A network failure to show the user; empty when the file was fetched or is not on the
    // server.
    QString errorText;
};

// Where an "ftp://" address leads: its user name and password (entity-decoded), server (with a
// port when given) and remote path.
struct FtpAddress {
    QString user;
    QString password;
    QString server;
    QString path;
};

FtpAddress parseFtpAddress(const QString& address);

// Fetches the file an "ftp://[user:password@]server[:port]/path" address names, in passive mode
// and binary, to `localPath`, replacing it only once the whole file has arrived. Blocks; the
// transfer ends when a third of `timeoutMs` passes without progress.
FtpFetchResult ftpFetch(const QString& address, const QString& localPath, int timeoutMs);

}  // namespace zantry
