#include "misspell/MisspellCommand.h"

#include <memory>

#include "app/Progress.h"
#include "core/DomainList.h"
#include "misspell/Misspeller.h"

namespace zantry {

namespace {

class ListSink : public VariantSink {
public:
    explicit ListSink(DomainList& list) : list_(list) {}
    void take(QStringView text) override { list_.append(text); }

private:
    DomainList& list_;
};

}  // namespace

DomainList misspellList(const DomainList& input, const MisspellKinds& kinds, Progress& progress,
                        ReportRhythm rhythm, bool* cancelled) {
    const qsizetype n = input.count();
    ReportClock clock(rhythm);
    if (cancelled) {
        *cancelled = false;
    }
    DomainList output;
    ListSink sink(output);
    Misspeller misspeller(kinds);
    EntryBuffer buffer;
    for (qsizetype k = 0; k < n; ++k) {
        if (!misspeller.misspellEntry(input.at(k, buffer), sink)) {
            continue;
        }
        if (clock.due(k)) {
            // The product is formed in 64 bits so that a long list cannot overflow it. With n =
            // 200, k = 50 reports 25; n is above zero whenever the loop body runs.
            progress.setProgress(int(qint64(k) * 100 / n));
            if (progress.takeCancel()) {
                if (cancelled) {
                    *cancelled = true;
                }
                // Entry k has already been written with its variants, so a cancelled output ends
                // on a complete group.
                break;
            }
        }
    }
    return output;
}

}  // namespace zantry
