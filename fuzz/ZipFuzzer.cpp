/*
 * Writes the input bytes to a scratch file, has unpackZipArchive unpack it under small limits,
 * then walks the whole scratch folder and aborts on a symbolic link or on an entry that is neither
 * the archive nor under a name starting with "unpacked".
 */
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "FuzzInput.h"
#include "import/ZipArchive.h"

using namespace zantry;

// Whatever the archive says, everything it writes stays below the unpack folder and no link
// is made.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString archive =
        fuzz::scratchFile(QStringLiteral("archive.zip"), fuzz::bytesOf(data, size));
    const QString folder = fuzz::scratchFolder() + QStringLiteral("/unpacked/archive");
    ZipLimits limits;
    limits.maxMembers = 64;
    limits.maxTotalBytes = 1 << 20;
    limits.reservedBytes = 0;
    unpackZipArchive(archive, folder, limits);

    // The walk starts two levels above the unpack folder, so a member written beside archive.zip
    // is seen too. QDir::System makes it list links whose target is missing.
    const QDir scratch(fuzz::scratchFolder());
    QDirIterator it(scratch.path(),
                    QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = scratch.relativeFilePath(it.next());
        if ((!entry.startsWith(QStringLiteral("unpacked")) &&
             entry != QStringLiteral("archive.zip")) ||
            it.fileInfo().isSymLink()) {
            std::abort();
        }
    }
    QDir(fuzz::scratchFolder() + QStringLiteral("/unpacked")).removeRecursively();
    return 0;
}
