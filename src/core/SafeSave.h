#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <QString>

#include <memory>

class QFile;
class QSaveFile;

namespace zantry {

// The one way the program writes a file. A regular file (or a new one) is written to a
// temporary file beside it that replaces it only on commitSafely(), so a failed write leaves the
// old file as it was. A device or a FIFO (/dev/null, a named pipe) is written in place: renaming
// over it would put a regular file where the device was, and a pipe's reader would get nothing.
class SafeSaveFile : public QIODevice {
public:
    explicit SafeSaveFile(const QString& path);
    // A file never committed is discarded.
    ~SafeSaveFile() override;

    // Only writing is supported.
    bool open(OpenMode mode) override;
    void close() override;
    bool isSequential() const override { return true; }

    const QString& fileName() const { return path_; }
    // True when the target is written in place rather than replaced.
    bool writesInPlace() const { return inPlace_ != nullptr; }
    QFileDevice::FileError error() const;
    // Drops what was written to a regular file; the old file stays. A device keeps what reached it.
    void cancelWriting();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    friend bool commitSafely(SafeSaveFile& file);
    // The same for a QSaveFile whose caller has already sent a device or FIFO elsewhere.
    bool commitSafely(QSaveFile& file);

    QString path_;
    std::unique_ptr<QSaveFile> replace_;
    std::unique_ptr<QFile> inPlace_;
    QFileDevice::FileError lastError_ = QFileDevice::NoError;
};

// Finishes `file`: replaces the target only when every byte reached the disk. A write that fails
// only when the last buffered bytes are flushed (a full disk, with a small file) would otherwise
// go unnoticed and rename an empty file over the old one. On failure the temporary file is
// discarded and the old file stays as it was; a device or FIFO is flushed and closed.
bool commitSafely(SafeSaveFile& file);
// The same for a QSaveFile whose caller has already sent a device or FIFO elsewhere.
bool commitSafely(QSaveFile& file);

}  // namespace zantry
