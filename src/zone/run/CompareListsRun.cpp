/*
 * Turns a choice of two lists and a side into a new list of the project. The opening choice comes
 * from the active list and the stored side. The run checks the choice, stores the side, compares
 * behind a progress window into a local result, and touches the project only once that result is
 * known to hold names.
 */
#include "zone/run/CompareListsRun.h"

#include <algorithm>
#include <memory>

#include "app/Interaction.h"
#include "app/Progress.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "core/OutputTexts.h"
#include "project/ProjectDocument.h"
#include "zone/ListCompare.h"

namespace zantry {

namespace {

// Must stay the inverse of numberOfSide. A stored number outside 0 to 2, say 7, reads as
// OnlyFirst.
CompareSide sideFromNumber(int n) {
    switch (n) {
        case 1:
            return CompareSide::OnlySecond;
        case 2:
            return CompareSide::Both;
        default:
            return CompareSide::OnlyFirst;
    }
}

int numberOfSide(CompareSide side) {
    switch (side) {
        case CompareSide::OnlySecond:
            return 1;
        case CompareSide::Both:
            return 2;
        case CompareSide::OnlyFirst:
            break;
    }
    return 0;
}

}  // namespace

CompareListsChoice startingCompareChoice(CommandLayer& layer) {
    CompareListsChoice choice;
    const int count = layer.document().listCount();
    choice.newer = std::max(layer.activeIndex(), 0);
    // With three lists and the first one active, newer is 0 and older is min(1, 2) = 1. With a
    // single list both are 0, which the run refuses as the same list.
    choice.older = choice.newer > 0 ? choice.newer - 1 : std::min(1, count - 1);
    choice.side = sideFromNumber(kCompareListsSideSetting.get(layer.settings()));
    return choice;
}

bool runCompareLists(CommandLayer& layer, const CompareListsChoice& choice) {
    ProjectDocument& doc = layer.document();
    const DomainList* older = doc.list(choice.older);
    const DomainList* newer = doc.list(choice.newer);
    if (!older || !newer) {
        return false;
    }
    // Stored before the checks below, so the side is remembered even when the run is then refused
    // or cancelled.
    kCompareListsSideSetting.set(layer.settings(), numberOfSide(choice.side));
    if (choice.older == choice.newer) {
        layer.interaction().showMessage(translated(kCompareSameList));
        return false;
    }
    if (!layer.checkOpenListLimit()) {
        return false;
    }
    DomainList result;
    {
        const std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
        progress->createProgress();
        progress->setProgress(0);
        progress->setProgressMessage(translated(kComparingLists));
        const bool done = compareLists(*older, *newer, choice.side, result, progress.get());
        progress->closeProgress();
        if (!done) {
            return false;
        }
    }
    if (result.isEmpty()) {
        layer.interaction().showMessage(QString::fromUtf16(kOutputIsEmpty));
        return false;
    }
    // The pointers older and newer are not used from here on, so it does not matter if adding a
    // list moves the others.
    layer.addNewList();
    *layer.activeList() = std::move(result);
    doc.setModified(true);
    layer.refreshViews();
    layer.updateStatusCounts();
    return true;
}

}  // namespace zantry
