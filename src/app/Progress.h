#pragma once

#include <QString>

#include <algorithm>
#include <chrono>
#include <memory>

namespace zantry {

// The progress window of a long operation. The operation reports its position now and then;
// each report lets the face repaint and notice Cancel, which the operation reads through
// TakeCancel and acts upon. Cancelling never rolls anything back.
class Progress {
public:
    virtual ~Progress() = default;

    // Shows the window (and disables its owner). False when it cannot be shown: the caller
    // then goes on without one.
    virtual bool createProgress() = 0;
    virtual void setProgressMessage(const QString& text) = 0;
    // Moves the bar; the percent label follows percentLabel().
    virtual void setProgress(int position) = 0;
    // Returns the cancel request and clears it.
    virtual bool takeCancel() = 0;
    // Removes the window (and enables its owner again if this window disabled it).
    virtual void closeProgress() = 0;
};

// Makes a fresh progress window for each operation.
class ProgressFactory {
public:
    virtual ~ProgressFactory() = default;
    virtual std::unique_ptr<Progress> createProgress() = 0;
};

// How often a long loop reports: each report lets the progress window handle its events, which
// costs far more than one entry of work, so the clock is looked at every `checkEvery` entries
// and a report made at most once per `interval`.
struct ReportRhythm {
    qsizetype checkEvery = 64;
    std::chrono::milliseconds interval{40};
};

// Decides which entries of a loop are reported: the first, then one per interval.
class ReportClock {
public:
    explicit ReportClock(ReportRhythm rhythm = {}) : rhythm_(rhythm) {}

    bool due(qsizetype index) {
        if (index % std::max<qsizetype>(rhythm_.checkEvery, 1) != 0) {
            return false;
        }
        const auto now = std::chrono::steady_clock::now();
        if (index != 0 && now - last_ < rhythm_.interval) {
            return false;
        }
        last_ = now;
        return true;
    }

private:
    ReportRhythm rhythm_;
    std::chrono::steady_clock::time_point last_;
};

// The text of the percent label for a position in [lower, upper]: "45%"; exactly 100 shows as
// "100%", anything beyond wraps (150 on 0..100 shows "50%").
QString percentLabel(int position, int lower = 0, int upper = 100);

}  // namespace zantry
