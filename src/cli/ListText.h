#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QIODevice;

namespace zantry {
class DomainList;
}

namespace zantry::cli {

// Lists as zantry-cli reads and writes them: UTF-8, one entry per line, LF line ends (CR LF
// accepted on input). A line feed inside an entry is written as the two characters \n, a carriage
// return as \r and a backslash as \\; the same escapes are read back.
QString escapeEntry(QStringView entry);
QString unescapeEntry(QStringView line);

// Reads every line of the device into the list. Returns false when a read fails.
bool readList(QIODevice& in, DomainList& list);
// Writes every entry of the list. Returns false when the device fails.
bool writeList(QIODevice& out, const DomainList& list);

// Reads a list from a file, or from `stdinDevice` for "-". Returns "" or the failure text.
QString readListFile(const QString& path, QIODevice& stdinDevice, DomainList& list);

}  // namespace zantry::cli
