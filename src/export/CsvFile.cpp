/*
 * Turns text into UTF-16LE blocks that any QIODevice can take, stopping at the first block not
 * fully accepted. The file variant sends them through a SafeSaveFile and commits only after the
 * last one.
 */
#include "export/CsvFile.h"

#include <QtEndian>

#include "core/SafeSave.h"

namespace zantry {

namespace {

// Code units per block handed to the file, so a long export never needs a second full copy.
constexpr qsizetype kBlockUnits = 64 * 1024;

bool writeUnits(QIODevice& file, QList<quint16>& block) {
    const qsizetype bytes = block.size() * qsizetype(sizeof(quint16));
    const bool ok = file.write(reinterpret_cast<const char*>(block.constData()), bytes) == bytes;
    block.clear();
    return ok;
}

}  // namespace

bool writeUtf16Text(QIODevice& out, const QString& text) {
    QList<quint16> block;
    // An LF adds two units before the size is tested, so a block of 65535 can grow to 65537; the
    // spare room avoids a reallocation.
    block.reserve(kBlockUnits + 2);
    block.append(qToLittleEndian(quint16(0xFEFF)));
    for (const QChar c : text) {
        if (c == u'\n') {
            block.append(qToLittleEndian(quint16(u'\r')));
        }
        block.append(qToLittleEndian(quint16(c.unicode())));
        if (block.size() >= kBlockUnits && !writeUnits(out, block)) {
            return false;
        }
    }
    return block.isEmpty() || writeUnits(out, block);
}

bool writeUtf16TextFile(const QString& path, const QString& text) {
    SafeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    if (!writeUtf16Text(file, text)) {
        file.cancelWriting();
        return false;
    }
    return commitSafely(file);
}

}  // namespace zantry
