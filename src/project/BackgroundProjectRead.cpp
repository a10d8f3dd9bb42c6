#include "project/BackgroundProjectRead.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app/Progress.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"

namespace zantry {

namespace {

// The project file as the worker reads it: counts the bytes handed out, for the progress bar,
// and fails the next read once the user cancelled, which ends the archive read.
class WatchedFile : public QIODevice {
public:
    explicit WatchedFile(const QString& path) : file_(path) {}

    bool openFile() {
        if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            return false;
        }
        return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 size() const override { return file_.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && file_.seek(pos); }
    qint64 bytesRead() const { return read_.load(std::memory_order_relaxed); }
    void stop() { stop_.store(true); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (stop_.load()) {
            return -1;
        }
        const qint64 n = file_.read(data, maxSize);
        if (n > 0) {
            read_.fetch_add(n, std::memory_order_relaxed);
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    std::atomic<qint64> read_{0};
    std::atomic<bool> stop_{false};
};

}  // namespace

QString readProjectInBackground(const QString& path, ProjectContents& contents, Progress& progress,
                                bool* cancelled) {
    if (cancelled) {
        *cancelled = false;
    }
    WatchedFile file(path);
    if (!file.openFile()) {
        return fileOpenErrorText(path, false);
    }
    const qint64 total = file.size();

    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    QString error;
    std::thread worker([&] {
        QString result = readProjectContents(file, contents);
        const std::lock_guard lock(mutex);
        error = std::move(result);
        done = true;
        finished.notify_one();
    });

    bool shown = false;
    bool stopped = false;
    try {
        shown = progress.createProgress();
        if (shown) {
            progress.setProgressMessage(
                translated(kOpeningProject).arg(QFileInfo(path).fileName()));
        }
        // Each report lets the window repaint and hears Cancel; between reports this thread
        // waits.
        for (;;) {
            if (shown) {
                progress.setProgress(total > 0 ? int(file.bytesRead() * 100 / total) : 0);
                if (!stopped && progress.takeCancel()) {
                    stopped = true;
                    file.stop();
                }
            }
            std::unique_lock lock(mutex);
            if (finished.wait_for(lock, std::chrono::milliseconds(40), [&] { return done; })) {
                break;
            }
        }
    } catch (...) {
        // The worker reads into this frame's variables: it must end before they do.
        file.stop();
        worker.join();
        throw;
    }
    worker.join();
    if (shown) {
        progress.closeProgress();
    }
    if (stopped) {
        contents = {};
        if (cancelled) {
            *cancelled = true;
        }
        return {};
    }
    return error;
}

}  // namespace zantry
