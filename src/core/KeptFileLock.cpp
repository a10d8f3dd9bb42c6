#include "core/KeptFileLock.h"

#include <QDir>

namespace zantry {

QString KeptFileLock::lockPath(const QString& path) {
    return path + QStringLiteral(".lock");
}

KeptFileLock::KeptFileLock(const QString& path, int waitMs) : lock_(lockPath(path)) {
    // A holder may work on a large project for longer than any fixed age, so only a holder
    // that no longer runs makes the lock stale.
    lock_.setStaleLockTime(0);
    if (lock_.tryLock(waitMs)) {
        return;
    }
    const QString shown = QDir::toNativeSeparators(path);
    switch (lock_.error()) {
        case QLockFile::LockFailedError:
            error_ = tr("%1 is being changed by another program. Try again when it has finished.")
                         .arg(shown);
            break;
        default:
            error_ = tr("%1 could not be locked for writing: %2 cannot be created.")
                         .arg(shown, QDir::toNativeSeparators(lockPath(path)));
            break;
    }
}

}  // namespace zantry
