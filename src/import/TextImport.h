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

class CommandLayer;

// Drops markup from one line: at depth 0 a "<" opens a tag and other characters are kept;
// inside, "<" nests deeper, ">" climbs out and nothing is kept. Every line starts at depth 0.
// The result lives in `buffer`.
QStringView stripMarkup(QStringView line, QString& buffer);

// Reads a text, CSV or XML file line by line into the active list (a project without lists
// gets one first), behind a progress window with cancel. Returns the number of accepted names;
// when it is above 0 the file becomes the project's source path and the project is modified.
int importTextFile(CommandLayer& layer, const QString& path);

// Unpacks every member of a ZIP archive into a folder of its own beside the archive
// ("unpacked/<archive name>", emptied first) and imports the largest member. Member names that
// would land outside that folder are skipped. Returns the number of accepted names, or -1 when
// the archive could not be unpacked: the message has been shown and nothing was left behind.
// `shownPath` names the archive in messages when it is a copy of the user's file.
int importLargestZipMember(CommandLayer& layer, const QString& archivePath,
                           const QString& shownPath = {});

// True when the first ".zip" in the path (ignoring case) ends it.
bool isZipPath(const QString& path);

// The local import of the Import Domains dialog: asks for a file and imports it; an archive is
// first copied to the data directory as "tempfile.zip".
void importLocalFile(CommandLayer& layer);

// Imports an archive or text file as the local import does, without asking for it. Returns the
// number of accepted names, or -1 for an archive that could not be copied or unpacked (a full or
// read-only data directory): the message has been shown.
int importLocalPath(CommandLayer& layer, const QString& path);

}  // namespace zantry
