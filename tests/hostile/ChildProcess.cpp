/*
 * Runs a function in a forked child under resource limits and carries its bytes back through a
 * pipe, which the parent reads to the end before it collects the exit status.
 */
#include "hostile/ChildProcess.h"

#include <QFile>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace zantry::testing {
namespace {

// The first field of statm counts mapped pages: 5000 pages of 4096 bytes make 20480000.
rlim_t mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) *
           rlim_t(sysconf(_SC_PAGESIZE));
}

void setLimit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

}  // namespace

ChildOutcome runInChild(const std::function<QByteArray()>& work, const ChildLimits& limits) {
    ChildOutcome outcome;
    int fds[2];
    if (pipe(fds) != 0) {
        return outcome;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return outcome;
    }
    if (pid == 0) {
        close(fds[0]);
        // Ignored, so that a write past the size limit fails with an error instead of killing the
        // child.
        std::signal(SIGXFSZ, SIG_IGN);
        alarm(limits.timeoutSeconds);
        if (limits.extraAddressSpace != RLIM_INFINITY && !kAddressSanitizer) {
            setLimit(RLIMIT_AS, mappedBytes() + limits.extraAddressSpace);
        }
        if (limits.fileSize != RLIM_INFINITY) {
            setLimit(RLIMIT_FSIZE, limits.fileSize);
        }
        const QByteArray report = work();
        for (qsizetype at = 0; at < report.size();) {
            const ssize_t n = write(fds[1], report.constData() + at, size_t(report.size() - at));
            if (n <= 0) {
                break;
            }
            at += n;
        }
        close(fds[1]);
        // Skips the exit handlers and stdio buffers inherited from the parent.
        _exit(0);
    }
    // With this write end open, the read loop would never see end of file.
    close(fds[1]);
    char block[4096];
    for (;;) {
        const ssize_t n = read(fds[0], block, sizeof block);
        if (n <= 0) {
            break;
        }
        outcome.report.append(block, n);
    }
    close(fds[0]);
    int status = 0;
    // Waiting before the pipe is drained could deadlock on a report larger than the pipe's buffer.
    waitpid(pid, &status, 0);
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

}  // namespace zantry::testing
