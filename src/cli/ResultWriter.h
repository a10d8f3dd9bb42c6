#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

namespace zantry {
class DomainList;
}

namespace zantry::cli {

class CliContext;

// Where a command's result goes: the -o file (replaced atomically) or standard output. Every
// write, flush and close is checked, so a full disk or a closed pipe ends in status 3 with a
// message, never in a silent 0.
class ResultWriter {
public:
    explicit ResultWriter(CliContext& ctx);
    // An -o file that was not finished is discarded, leaving any earlier file in place.
    ~ResultWriter();

    // Opens the destination. Prints why and returns false when the -o file cannot be created.
    bool open();
    // Each returns false once any write has failed; finish() reports it.
    bool writeList(const DomainList& list);
    bool writeText(const QString& text);
    bool writeBytes(QByteArrayView bytes);
    // Flushes and commits the result. Returns the exit status, having printed why on failure.
    int finish();

    // The name shown in messages: the -o path, or "standard output".
    QString destinationName() const;

private:
    // Has the system start writing the -o file's new bytes to the disk every few MiB, so that
    // the commit, which waits until they are there, does not wait for all of them at the end.
    void startWriteback();

    CliContext& ctx_;
    QIODevice* device_ = nullptr;
    std::unique_ptr<QSaveFile> saveFile_;
    std::unique_ptr<QFile> deviceFile_;
    bool ok_ = true;
    qint64 writtenBack_ = 0;  // bytes of the -o file handed to the system for the disk
};

// The whole ending of a command whose result is one list or one text: open, write, finish.
int writeResult(CliContext& ctx, const DomainList& list);
int writeResult(CliContext& ctx, const QString& text);

// "An unexpected error occurred while writing X." in the words the program uses for files.
QString writeErrorText(const QString& shownName);
QString readErrorText(const QString& shownName);

}  // namespace zantry::cli
