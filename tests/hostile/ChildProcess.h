#pragma once

#include <QByteArray>

#include <functional>

#include <sys/resource.h>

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

// Runs `work` in a forked copy of this process under `limits` and returns what it reported, so
// that an abort or a runaway allocation ends the child and fails the test instead of the run.
ChildOutcome runInChild(const std::function<QByteArray()>& work, const ChildLimits& limits = {});

}  // namespace zantry::testing
