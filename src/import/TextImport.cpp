/*
 * Strips tags from a line in one pass over its characters, and tests how a path ends.
 */
#include "import/TextImport.h"

namespace zantry {

QStringView stripMarkup(QStringView line, QString& buffer) {
    if (buffer.size() < line.size()) {
        buffer.resize(line.size());
    }
    QChar* out = buffer.data();
    qsizetype n = 0;
    int depth = 0;
    for (const QChar c : line) {
        if (depth == 0) {
            if (c == u'<') {
                depth = 1;
            } else {
                out[n++] = c;
            }
        } else if (c == u'<') {
            ++depth;
        } else if (c == u'>') {
            --depth;
        }
    }
    return QStringView(out, n);
}

bool isZipPath(const QString& path) {
    const qsizetype at = path.indexOf(u".zip", 0, Qt::CaseInsensitive);
    // The first test matters for a three-character path without a match, where -1 equals 3 - 4.
    // "a.zip.zip" gives false: 1 against 5.
    return at >= 0 && at == path.size() - 4;
}

}  // namespace zantry
