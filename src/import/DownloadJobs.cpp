/*
 * Holds heap-allocated jobs from the moment they are added until they end or the owner is
 * destroyed, polling them rather than being notified.
 */
#include "import/DownloadJobs.h"

#include <thread>

#include "import/HttpJob.h"

namespace zantry {

DownloadJobs::DownloadJobs(std::chrono::milliseconds roundWait) : roundWait_(roundWait) {}

DownloadJobs::~DownloadJobs() {
    // With the default wait of one second, destruction blocks for up to 6 × 1 s, but returns at
    // once when no job is left.
    for (int round = 0; round < kExitRounds && !removeEnded(); ++round) {
        std::this_thread::sleep_for(roundWait_);
    }
    // Whatever still runs is aborted as it is deleted.
    qDeleteAll(jobs_);
}

void DownloadJobs::add(std::unique_ptr<HttpJob> job) {
    jobs_.append(job.release());
}

bool DownloadJobs::removeEnded() {
    jobs_.removeIf([](HttpJob* job) {
        if (job->isRunning()) {
            return false;
        }
        delete job;
        return true;
    });
    return jobs_.isEmpty();
}

}  // namespace zantry
