#pragma once

#include <QString>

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

// The text of the percent label for a position in [lower, upper]: "45%"; exactly 100 shows as
// "100%", anything beyond wraps (150 on 0..100 shows "50%").
QString percentLabel(int position, int lower = 0, int upper = 100);

}  // namespace zantry
