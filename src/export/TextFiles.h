#pragma once

#include <QString>
#include <QStringView>

class QIODevice;

namespace zantry {

// UTF-8 without a byte-order mark, line ends as given. False when the file cannot be created
// or written; `error` then holds the message to show for that file. The file is replaced only
// when every byte was written, so a failed write keeps the old one.
bool writeUtf8File(const QString& path, QStringView text, QString* error = nullptr);

// UTF-8 after the byte-order mark EF BB BF, each LF written as CR LF. False when the file
// cannot be opened or written, keeping the old one.
bool writeUtf8TextFile(const QString& path, QStringView text);

// The bytes of writeUtf8TextFile on a device; false when the device takes fewer than given.
bool writeUtf8Text(QIODevice& out, QStringView text);

}  // namespace zantry
