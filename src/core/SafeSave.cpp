/*
 * Writes a file through one QIODevice that picks its inner file in open(): a QSaveFile for regular
 * and new targets, a plain QFile for devices and pipes. At most one of the two exists at a time,
 * and writeData() passes the bytes to whichever is there. A regular file's new contents are kept
 * only through commitSafely(); close(), cancelWriting() and the destructor drop them. Both ways of
 * finishing release the inner file, after which error() answers from lastError_.
 */
#include "core/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zantry {

namespace {

// A path that exists and is neither a regular file nor a folder: a device, FIFO or socket,
// also behind a symbolic link.
bool isSpecialFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
}

}  // namespace

SafeSaveFile::SafeSaveFile(const QString& path) : path_(path) {}

SafeSaveFile::~SafeSaveFile() {
    cancelWriting();
}

bool SafeSaveFile::open(OpenMode mode) {
    // ReadWrite carries the ReadOnly bit and is refused too; a second open() leaves the running
    // write undisturbed.
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        return false;
    }
    QFileDevice* target = nullptr;
    if (isSpecialFile(path_)) {
        inPlace_ = std::make_unique<QFile>(path_);
        target = inPlace_.get();
    } else {
        replace_ = std::make_unique<QSaveFile>(path_);
        target = replace_.get();
    }
    if (!target->open(mode)) {
        // The error is copied before the resets, as error() has no inner file left to ask
        // afterwards.
        setErrorString(target->errorString());
        lastError_ = target->error();
        replace_.reset();
        inPlace_.reset();
        return false;
    }
    // The inner file buffers; a second buffer here would hide its errors until later.
    return QIODevice::open(mode | Unbuffered);
}

void SafeSaveFile::close() {
    cancelWriting();
}

QFileDevice::FileError SafeSaveFile::error() const {
    if (replace_) {
        return replace_->error();
    }
    if (inPlace_) {
        return inPlace_->error();
    }
    return lastError_;
}

void SafeSaveFile::cancelWriting() {
    if (replace_) {
        replace_->cancelWriting();
        replace_.reset();
    }
    if (inPlace_) {
        inPlace_->close();
        inPlace_.reset();
    }
    if (isOpen()) {
        // Qualified, because the virtual close() would lead straight back here.
        QIODevice::close();
    }
}

qint64 SafeSaveFile::readData(char*, qint64) {
    return -1;
}

qint64 SafeSaveFile::writeData(const char* data, qint64 size) {
    QFileDevice* target = replace_ ? static_cast<QFileDevice*>(replace_.get()) : inPlace_.get();
    if (!target) {
        return -1;
    }
    const qint64 written = target->write(data, size);
    // A short write counts as a failure too: 60 of 100 bytes taken returns 60 and records the
    // error.
    if (written != size) {
        setErrorString(target->errorString());
        lastError_ = target->error();
    }
    return written;
}

bool commitSafely(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool commitSafely(SafeSaveFile& file) {
    bool ok = false;
    if (file.replace_) {
        QSaveFile& save = *file.replace_;
        if (!save.flush() || save.error() != QFileDevice::NoError) {
            file.setErrorString(save.errorString());
            file.lastError_ = save.error();
            save.cancelWriting();  // the temporary file goes with the QSaveFile
        } else {
            ok = save.commit();
            if (!ok) {
                file.setErrorString(save.errorString());
                file.lastError_ = save.error();
            }
        }
        file.replace_.reset();
    } else if (file.inPlace_) {
        QFile& device = *file.inPlace_;
        ok = device.flush() && device.error() == QFileDevice::NoError;
        device.close();
        // Closing can itself fail, so the error is checked again; an earlier failure stays in ok.
        ok = ok && device.error() == QFileDevice::NoError;
        if (!ok) {
            file.setErrorString(device.errorString());
            file.lastError_ = device.error();
        }
        file.inPlace_.reset();
    }
    if (file.isOpen()) {
        // Closes the QIODevice part alone, since file.close() would go through cancelWriting().
        file.QIODevice::close();
    }
    return ok;
}

}  // namespace zantry
