#pragma once

#include <QString>
#include <QStringView>

#include "core/Translation.h"

namespace zantry {

// Why an archive imported nothing; %1 is the archive's path.
inline constexpr const char* kArchiveUnreadable =
    ZANTRY_TR_NOOP("%1 is not a ZIP archive, or it is damaged.");
inline constexpr const char* kArchiveTooManyMembers =
    ZANTRY_TR_NOOP("%1 holds more than %2 files. Nothing was imported.");
inline constexpr const char* kArchiveTooLarge = ZANTRY_TR_NOOP(
    "%1 would unpack to more than the free disk space or %2 GB allow. Nothing was imported.");
inline constexpr const char* kArchiveCopyFailed =
    ZANTRY_TR_NOOP("%1 could not be copied to %2. Nothing was imported.");
inline constexpr const char* kArchiveUnpackFailed =
    ZANTRY_TR_NOOP("%1 could not be unpacked completely. Nothing was imported.");

// Where an archive's members are unpacked: a folder of this name beside the archive, with one
// folder per archive inside it.
inline constexpr const char16_t* kUnpackFolderName = u"unpacked";

// Drops markup from one line: at depth 0 a "<" opens a tag and other characters are kept;
// inside, "<" nests deeper, ">" climbs out and nothing is kept. Every line starts at depth 0.
// The result lives in `buffer`.
QStringView stripMarkup(QStringView line, QString& buffer);

// True when the first ".zip" in the path (ignoring case) ends it.
bool isZipPath(const QString& path);

}  // namespace zantry
