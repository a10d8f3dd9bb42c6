#pragma once

#include <QString>
#include <QStringView>

namespace zantry {

// What one unpack may write at most. An archive that declares more is refused before anything
// is written; a member that inflates beyond its declared size fails.
struct ZipLimits {
    qsizetype maxMembers = 10000;
    quint64 maxTotalBytes = quint64(16) << 30;
    // Left free on the disk, so that an unpack never fills it.
    quint64 reservedBytes = quint64(64) << 20;
};

// What unpacking an archive found.
struct ZipUnpackResult {
    enum class Status { Unpacked, NotAnArchive, TooManyMembers, TooLarge, WriteFailed };
    Status status = Status::NotAnArchive;
    bool opened = false;
    // Where the largest member (the earliest of equal ones) was unpacked to; "" when the
    // archive is empty or that member's name may not be unpacked.
    QString largestMemberPath;
};

// Unpacks every member of a ZIP archive into `folder`, in archive order: folders are created,
// files written (replacing existing ones) and given the member's stored date and time as local
// time. Unpacking stops at the first member that fails; a member whose name would land outside
// the folder, or that is a symbolic link, is skipped. Nothing is written when the archive holds
// more members, or declares more bytes, than `limits` and the free disk space allow.
ZipUnpackResult unpackZipArchive(const QString& archivePath, const QString& folder,
                                 const ZipLimits& limits = {});

// A member name as a path below the unpack folder with "/" between its parts, or "" when the
// name is empty, holds a control character (NUL included), is absolute, starts with a drive
// letter or climbs out with "..". Both "/" and "\" separate parts.
QString memberRelativePath(QStringView name);

}  // namespace zantry
