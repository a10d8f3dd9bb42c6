#pragma once

#include <QLockFile>
#include <QString>

#include "core/Translation.h"

namespace zantry {

// An advisory lock beside a file the program keeps ("<file>.lock"), held for one whole
// read-modify-write of it: two processes that both read the file, change it and write it back
// would otherwise each write over what the other added. A lock left by a process that died is
// taken over; a live holder is waited for.
class KeptFileLock {
    Q_DECLARE_TR_FUNCTIONS(KeptFileLock)

public:
    static constexpr int kDefaultWaitMs = 60'000;

    explicit KeptFileLock(const QString& path, int waitMs = kDefaultWaitMs);
    KeptFileLock(const KeptFileLock&) = delete;
    KeptFileLock& operator=(const KeptFileLock&) = delete;

    bool isLocked() const { return lock_.isLocked(); }
    // Why the lock could not be taken, for the user; empty when it is held.
    const QString& errorMessage() const { return error_; }

    static QString lockPath(const QString& path);

private:
    QLockFile lock_;
    QString error_;
};

}  // namespace zantry
