/*
 * Checks that a DownloadJobs object drops a job that has ended, and that its destructor waits only
 * a bounded time for a running one before it aborts it.
 */
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "import/DownloadJobs.h"
#include "import/HttpJob.h"
#include "support/LoopbackServer.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

TEST(DownloadJobsTest, AtExitWaitsSomeRoundsForJobsThenAbortsTheRest) {
    testing::HttpTestServer server;
    QElapsedTimer clock;
    clock.start();
    {
        // The block ends the life of jobs before the clock is read, so the elapsed time includes
        // the wait in its destructor.
        DownloadJobs jobs(std::chrono::milliseconds(50));
        auto ended = std::make_unique<HttpJob>();
        ended->start(server.url(u"/b"_s), 5000);
        ended->wait();
        jobs.add(std::move(ended));
        auto silent = std::make_unique<HttpJob>();
        silent->start(server.url(u"/silent"_s), 60000);
        jobs.add(std::move(silent));
        EXPECT_FALSE(jobs.removeEnded());
        EXPECT_EQ(jobs.count(), 1);
    }
    // Six rounds of 50 ms, then the abort: far below the silent server's 30 seconds.
    EXPECT_LT(clock.elapsed(), 2000);
}

}  // namespace
}  // namespace zantry
