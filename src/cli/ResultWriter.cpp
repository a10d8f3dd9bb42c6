#include "cli/ResultWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "cli/CliContext.h"
#include "cli/ListText.h"
#include "core/SafeSave.h"
#include "project/ProjectFile.h"

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

ResultWriter::ResultWriter(CliContext& ctx) : ctx_(ctx) {}

ResultWriter::~ResultWriter() {
    // Still set only if finish() was not reached or an earlier write had failed.
    if (saveFile_) {
        saveFile_->cancelWriting();
    }
}

QString ResultWriter::destinationName() const {
    const QString& file = ctx_.options().outputFile;
    return file.isEmpty() ? u"standard output"_s : QDir::toNativeSeparators(file);
}

bool ResultWriter::open() {
    const QString& file = ctx_.options().outputFile;
    if (file.isEmpty()) {
        device_ = &ctx_.out();
        return true;
    }
    const QFileInfo info(file);
    // A directory also takes this branch and fails to open. A path that does not exist yet goes on
    // to QSaveFile.
    if (info.exists() && !info.isFile()) {
        // A device or pipe (/dev/null, a fifo) is written as it is: replacing it by a rename
        // would put a regular file in its place.
        deviceFile_ = std::make_unique<QFile>(file);
        if (!deviceFile_->open(QIODevice::WriteOnly)) {
            ctx_.message(fileOpenErrorText(file, true));
            deviceFile_.reset();
            return false;
        }
        device_ = deviceFile_.get();
        return true;
    }
    saveFile_ = std::make_unique<QSaveFile>(file);
    if (!saveFile_->open(QIODevice::WriteOnly)) {
        ctx_.message(fileOpenErrorText(file, true));
        saveFile_.reset();
        return false;
    }
    device_ = saveFile_.get();
    return true;
}

bool ResultWriter::writeList(const DomainList& list) {
    // The cli:: prefix is needed because the member of the same name hides the free function.
    ok_ = ok_ && device_ && cli::writeList(*device_, list);
    return ok_;
}

bool ResultWriter::writeText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // A short count is a failure just as -1 is.
    ok_ = ok_ && device_ && device_->write(bytes) == bytes.size();
    return ok_;
}

bool ResultWriter::writeBytes(QByteArrayView bytes) {
    ok_ = ok_ && device_ && device_->write(bytes.data(), bytes.size()) == bytes.size();
    startWriteback();
    return ok_;
}

void ResultWriter::startWriteback() {
#if defined(Q_OS_LINUX)
    constexpr qint64 kWritebackBytes = 8 << 20;
    if (!ok_ || !saveFile_ || saveFile_->pos() - writtenBack_ < kWritebackBytes) {
        return;
    }
    // Only a hint: what it does not start, the commit writes.
    if (saveFile_->flush()) {
        const qint64 end = saveFile_->pos();
        sync_file_range(saveFile_->handle(), writtenBack_, end - writtenBack_,
                        SYNC_FILE_RANGE_WRITE);
        writtenBack_ = end;
    }
#endif
}

int ResultWriter::finish() {
    if (ok_ && saveFile_) {
        ok_ = commitSafely(*saveFile_);
        saveFile_.reset();
    } else if (ok_ && deviceFile_) {
        ok_ = deviceFile_->flush();
        deviceFile_->close();
        // Closing can fail on its own after a good flush, so the error is read once more before
        // the file is freed.
        ok_ = ok_ && deviceFile_->error() == QFileDevice::NoError;
        deviceFile_.reset();
    } else if (ok_) {
        // Standard output is a QFile in the real program: its buffer, and the C library's
        // behind it, meet a full disk only when flushed.
        if (auto* file = qobject_cast<QFileDevice*>(device_)) {
            ok_ = file->flush();
        }
    }
    if (!ok_) {
        ctx_.message(writeErrorText(destinationName()));
        return kExitFileError;
    }
    return kExitOk;
}

int writeResult(CliContext& ctx, const DomainList& list) {
    ResultWriter writer(ctx);
    if (!writer.open()) {
        return kExitFileError;
    }
    // The result can be ignored because finish() reports a failed write.
    writer.writeList(list);
    return writer.finish();
}

int writeResult(CliContext& ctx, const QString& text) {
    ResultWriter writer(ctx);
    if (!writer.open()) {
        return kExitFileError;
    }
    writer.writeText(text);
    return writer.finish();
}

QString writeErrorText(const QString& shownName) {
    return u"An unexpected error occurred while writing %1."_s.arg(shownName);
}

QString readErrorText(const QString& shownName) {
    return u"An unexpected error occurred while reading %1."_s.arg(shownName);
}

}  // namespace zantry::cli
