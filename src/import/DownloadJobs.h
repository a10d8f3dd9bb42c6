#pragma once

#include <QList>

#include <chrono>
#include <memory>

namespace zantry {

class HttpJob;

// The jobs a window keeps running. At exit it gives them a few seconds to end on their own
// before the rest are aborted, so that a download about to finish is not cut short.
class DownloadJobs {
public:
    static constexpr int kExitRounds = 6;

    explicit DownloadJobs(std::chrono::milliseconds roundWait = std::chrono::seconds(1));
    ~DownloadJobs();
    DownloadJobs(const DownloadJobs&) = delete;
    DownloadJobs& operator=(const DownloadJobs&) = delete;

    void add(std::unique_ptr<HttpJob> job);
    qsizetype count() const { return jobs_.size(); }
    // Deletes the jobs whose worker has ended; true when none is left.
    bool removeEnded();

private:
    std::chrono::milliseconds roundWait_;
    QList<HttpJob*> jobs_;
};

}  // namespace zantry
