#pragma once

#include <QByteArray>
#include <QFile>

#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zantry::testing {

// True in a build whose sanitizer reserves terabytes of address space up front, where an
// address-space ceiling would stop the process before it starts.
constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

struct ChildLimits {
    // Address space the child may add to what it inherits; RLIM_INFINITY for none.
    rlim_t extraAddressSpace = RLIM_INFINITY;
    // Bytes a file may grow to, as a full device would allow.
    rlim_t fileSize = RLIM_INFINITY;
    unsigned timeoutSeconds = 60;
};

struct ChildOutcome {
    bool exited = false;  // false when a signal ended it: an abort, a crash or the time limit
    int code = -1;
    int signal = 0;
    QByteArray report;  // what `work` returned
};

namespace detail {

inline rlim_t mappedBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return rlim_t(statm.readAll().split(' ').value(0).toULongLong()) *
           rlim_t(sysconf(_SC_PAGESIZE));
}

inline void setLimit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

}  // namespace detail

// Runs `work` in a forked copy of this process under `limits` and returns what it reported, so
// that an abort or a runaway allocation ends the child and fails the test instead of the run.
inline ChildOutcome runInChild(const std::function<QByteArray()>& work,
                               const ChildLimits& limits = {}) {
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
        std::signal(SIGXFSZ, SIG_IGN);
        alarm(limits.timeoutSeconds);
        if (limits.extraAddressSpace != RLIM_INFINITY && !kAddressSanitizer) {
            detail::setLimit(RLIMIT_AS, detail::mappedBytes() + limits.extraAddressSpace);
        }
        if (limits.fileSize != RLIM_INFINITY) {
            detail::setLimit(RLIMIT_FSIZE, limits.fileSize);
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
        _exit(0);
    }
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
    waitpid(pid, &status, 0);
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

}  // namespace zantry::testing
