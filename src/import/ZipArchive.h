#pragma once

#include <QString>
#include <QStringView>

namespace zantry {

// What unpacking an archive found.
struct ZipUnpackResult {
    bool opened = false;
    // Where the largest member (the earliest of equal ones) was unpacked to; "" when the
    // archive is empty or that member's name may not be unpacked.
    QString largestMemberPath;
};

// Unpacks every member of a ZIP archive into `folder`, in archive order: folders are created,
// files written (replacing existing ones) and given the member's stored date and time as local
// time. Unpacking stops at the first member that fails; a member whose name would land outside
// the folder, or that is a symbolic link, is skipped.
ZipUnpackResult unpackZipArchive(const QString& archivePath, const QString& folder);

// A member name as a path below the unpack folder with "/" between its parts, or "" when the
// name is empty, absolute, starts with a drive letter or climbs out with "..". Both "/" and "\"
// separate parts.
QString memberRelativePath(QStringView name);

}  // namespace zantry
