#pragma once

#include <QString>

#include "app/Setting.h"
#include "core/Translation.h"

namespace zantry {

class CommandLayer;

// The desktop holds its lists in memory; a zone with more names than this is refused and left
// to zantry-cli, which streams it. Twenty million names take about half a gigabyte in a list.
inline constexpr Setting<qint32> kZoneImportMaxNamesSetting{kSettingsSection,
                                                            u"Zone Import Max Names", 20'000'000};
// Memory the sort of an import takes before it spills to temporary files.
inline constexpr qint64 kZoneImportSortBudget = qint64(256) << 20;

// %1 is the file, %2 why it could not be read.
inline constexpr const char* kZoneReadFailed =
    ZANTRY_TR_NOOP("%1 could not be read: %2 Nothing was imported.");
// %1 is the file, %2 the most names a list takes.
inline constexpr const char* kZoneTooManyNames = ZANTRY_TR_NOOP(
    "%1 holds more than %2 names, more than Zantry keeps in a list (the \"Zone Import Max "
    "Names\" setting). Nothing was imported.");
inline constexpr const char* kZoneOutOfMemory =
    ZANTRY_TR_NOOP("There is not enough memory to hold the names of %1. Nothing was imported.");
inline constexpr const char* kZoneCliHint = ZANTRY_TR_NOOP(
    "zantry-cli reads a zone of any size without holding it: \"zantry-cli zone names FILE -o "
    "names.txt\" writes its sorted names, and \"zantry-cli compare --dropped OLD NEW\" the "
    "names gone between two days.");
inline constexpr const char* kZoneImportCancelled =
    ZANTRY_TR_NOOP("The import was cancelled: nothing was imported.");
// %1 is the file, %2 a count of lines.
inline constexpr const char* kZoneLinesSkipped =
    ZANTRY_TR_NOOP("%1: %2 lines that are not records were skipped.");

// Whether the import reads the file as names to sort, each once: a zone file (by its name or
// its first lines), or any gzip'd file, whose lines are then taken as the text import takes them.
bool isZoneImportPath(const QString& path);

// Reads such a file into the active list (a project without lists gets one first) behind a
// progress window with cancel: a zone's delegated names, sorted and each once, with xn-- labels
// decoded when IDNs are allowed. The list gains the names only once the whole file has been
// read, so a cancel, a damaged or truncated file, or more names than the list may hold leave it
// as it was. Returns the number of names added, or -1 when the file was refused or could not be
// read (the message has been shown). An $INCLUDE not followed and skipped lines are told once,
// in the status bar.
int importZoneFile(CommandLayer& layer, const QString& path);

}  // namespace zantry
