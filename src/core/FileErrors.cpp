/*
 * Words the message for a file that would not open by examining the path afresh, not from an error
 * code; the first test that matches decides.
 */
#include "core/FileErrors.h"

#include <QDir>
#include <QFileInfo>

namespace zantry {

QString fileOpenErrorText(const QString& path, bool forWriting) {
    if (path.isEmpty()) {
        return translated(ZANTRY_TR_NOOP("No file name was given."));
    }
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // Only for reading: a file to be written may not exist yet.
    if (!forWriting && !info.exists()) {
        return translated(ZANTRY_TR_NOOP("%1 was not found.")).arg(shown);
    }
    // A readable or writable folder would pass the access test and end in the unexpected error.
    if (info.isDir()) {
        return translated(ZANTRY_TR_NOOP("%1 is a folder, not a file.")).arg(shown);
    }
    if (info.exists() && (forWriting ? !info.isWritable() : !info.isReadable())) {
        return translated(ZANTRY_TR_NOOP("Access to %1 was denied.")).arg(shown);
    }
    // Names the missing folder: for /a/b.txt without /a, the text shows /a. Tested before folder
    // access, since a missing folder is not writable either.
    if (forWriting && !QFileInfo(info.absolutePath()).isDir()) {
        return translated(ZANTRY_TR_NOOP("%1 was not found."))
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    }
    // A new file needs a folder it may be created in.
    if (forWriting && !info.exists() && !QFileInfo(info.absolutePath()).isWritable()) {
        return translated(ZANTRY_TR_NOOP("Access to %1 was denied.")).arg(shown);
    }
    // Whole sentences, so that a translation need not fit a verb into one.
    return (forWriting
                ? translated(ZANTRY_TR_NOOP("An unexpected error occurred while writing %1."))
                : translated(ZANTRY_TR_NOOP("An unexpected error occurred while reading %1.")))
        .arg(shown);
}

}  // namespace zantry
