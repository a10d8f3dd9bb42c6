#pragma once

#include <QString>

#include <atomic>
#include <functional>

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

inline constexpr const char* kNotOnServer = ZANTRY_TR_NOOP("The file is not on the server.");
inline constexpr const char* kFtpFolder =
    ZANTRY_TR_NOOP("The address names a folder on the server, not a file.");
inline constexpr const char* kFtpSizeMismatch =
    ZANTRY_TR_NOOP("The server announced %1 bytes but sent %2.");

struct FtpFetchOptions {
    // The whole timeout; connecting and each wait for the server get a third of it, and any
    // byte from the server counts as progress. 0 sets none.
    int timeoutMs = 0;
    // A file that would pass this many bytes is refused whole; 0 for no limit.
    qint64 maxBytes = 0;
    // Polled while the transfer runs; set, it ends the fetch with kAborted's text.
    const std::atomic<bool>* abort = nullptr;
    // Called with the bytes written so far, from the fetching thread.
    std::function<void(qint64)> progressed;
};

// Fetches the file an "ftp://[user:password@]server[:port]/path" address names, in passive mode
// and binary, to `localPath`, replacing it only once the whole file has arrived. Blocks; the
// transfer ends when a third of `timeoutMs` passes without progress. An address that names a
// folder is refused, and a file that ends short of or past the size the server announced is an
// error.
FtpFetchResult ftpFetch(const QString& address, const QString& localPath,
                        const FtpFetchOptions& options);
FtpFetchResult ftpFetch(const QString& address, const QString& localPath, int timeoutMs);

}  // namespace zantry
