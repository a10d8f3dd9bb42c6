#pragma once

#include <QString>

namespace zantry {

class CommandLayer;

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

// The local import of the Import Domains dialog: asks for a file and imports it; an archive is
// first copied to the data directory as "tempfile.zip".
void importLocalFile(CommandLayer& layer);

// Imports an archive, zone or text file as the local import does, without asking for it: a zone
// file or another gzip'd file goes to importZoneFile. Returns the
// number of accepted names, or -1 for an archive that could not be copied or unpacked (a full or
// read-only data directory): the message has been shown.
int importLocalPath(CommandLayer& layer, const QString& path);

}  // namespace zantry
