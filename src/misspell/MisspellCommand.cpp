#include "misspell/MisspellCommand.h"

#include <memory>

#include "commands/CommandLayer.h"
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
    for (qsizetype k = 0; k < n; ++k) {
        if (!misspeller.misspellEntry(input.at(k), sink)) {
            continue;
        }
        if (clock.due(k)) {
            progress.setProgress(int(qint64(k) * 100 / n));
            if (progress.takeCancel()) {
                if (cancelled) {
                    *cancelled = true;
                }
                break;
            }
        }
    }
    return output;
}

void runMisspell(CommandLayer& layer, const MisspellKinds& kinds, ReportRhythm rhythm) {
    if (!layer.activeList() || !layer.beginRun()) {
        return;
    }
    const int source = layer.activeIndex();
    const DomainList* input = layer.activeList();
    if (!input) {
        return;
    }
    DomainList output;
    bool cancelled = false;
    {
        const std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
        progress->createProgress();
        progress->setProgress(0);
        progress->setProgressMessage(translated(kCreatingMisspelledWords));
        output = misspellList(*input, kinds, *progress, rhythm, &cancelled);
        progress->closeProgress();
    }
    // Replacing the list with the output of the entries done before the cancel would delete
    // the rest of it; a new list may keep the partial output.
    if (cancelled && !layer.newListOnRun()) {
        return;
    }
    layer.placeOutput(source, std::move(output));
}

}  // namespace zantry
