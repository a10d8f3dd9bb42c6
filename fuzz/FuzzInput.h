#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace zantry::fuzz {

// The fuzzer's bytes without a copy.
inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A folder for the readers that take a path, in memory where the system has a RAM disk so that
// millions of runs do not wear a real one.
inline const QString& scratchFolder() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/zantry-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/zantry-fuzz-XXXXXX"));
    static const QString path = dir.isValid() ? dir.path() : QString();
    if (path.isEmpty()) {
        std::abort();
    }
    return path;
}

// Writes the bytes to `name` in the scratch folder and returns its path.
inline QString scratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratchFolder() + u'/' + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::abort();
    }
    return path;
}

}  // namespace zantry::fuzz
