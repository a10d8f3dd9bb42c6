/*
 * Carries a watch from the stored settings to a list of findings. A WatchRequest is loaded from
 * the settings and saved back one value at a time; prepareWatch turns it into an index or an error
 * text, and runWatch scans the active list with that index and puts the rows in a new list. The
 * index is the only thing passed from preparing to running, so a refused request never reaches the
 * scan.
 */
#include "watch/run/WatchRun.h"

#include <QFile>

#include <algorithm>

#include "app/Interaction.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "core/FileErrors.h"
#include "project/ProjectDocument.h"
#include "watch/BrandList.h"
#include "watch/LookalikeList.h"

namespace zantry {

WatchRequest loadWatchRequest(const SettingsStore& settings) {
    WatchRequest request;
    request.fromFile = kWatchFromFileSetting.get(settings);
    request.brandText = kWatchBrandTextSetting.get(settings);
    request.brandFile = kWatchBrandFileSetting.get(settings);
    // Only the kinds come from the settings. The distances keep the defaults of WatchOptions: 1
    // for brands of up to 5 characters, 2 for longer ones.
    for (int k = 0; k < kWatchKindCount; ++k) {
        request.options.set(WatchKind(k), kWatchKindSettings[size_t(k)].get(settings));
    }
    return request;
}

void saveWatchRequest(SettingsStore& settings, const WatchRequest& request) {
    kWatchFromFileSetting.set(settings, request.fromFile);
    kWatchBrandTextSetting.set(settings, request.brandText);
    kWatchBrandFileSetting.set(settings, request.brandFile);
    for (int k = 0; k < kWatchKindCount; ++k) {
        kWatchKindSettings[size_t(k)].set(settings, request.options.has(WatchKind(k)));
    }
}

// `error` should come in empty: it is tested after the brands are read as the sign of failure, and
// this function does not clear it itself.
std::unique_ptr<WatchIndex> prepareWatch(const WatchRequest& request, QString& error) {
    const auto& kinds = request.options.kinds;
    if (std::none_of(kinds.begin(), kinds.end(), [](bool on) { return on; })) {
        error = translated(kWatchNoKind);
        return nullptr;
    }
    QList<Brand> brands;
    if (request.fromFile) {
        if (request.brandFile.trimmed().isEmpty()) {
            error = translated(kWatchNoBrandFile);
            return nullptr;
        }
        QFile file(request.brandFile);
        if (!file.open(QIODevice::ReadOnly)) {
            error = fileOpenErrorText(request.brandFile, false);
            return nullptr;
        }
        brands = readBrandList(file, error);
        // The reader's own message takes precedence; this one is for a list that was read without
        // an error yet gave no brand.
        if (error.isEmpty() && brands.isEmpty()) {
            error = translated(kWatchFileHoldsNoBrand).arg(request.brandFile);
        }
    } else {
        if (request.brandText.trimmed().isEmpty()) {
            error = translated(kWatchNoBrandText);
            return nullptr;
        }
        brands = parseBrandList(request.brandText, error);
        if (error.isEmpty() && brands.isEmpty()) {
            error = translated(kWatchTextHoldsNoBrand);
        }
    }
    // Brands read before an error are dropped with it, so a partly read list is not indexed.
    if (!error.isEmpty()) {
        return nullptr;
    }
    return WatchIndex::build(std::move(brands), request.options, error);
}

void runWatch(CommandLayer& layer, WatchIndex& index, ReportRhythm rhythm) {
    // Checked before the scan, since the rows will need one more open list.
    if (!layer.activeList() || !layer.checkOpenListLimit()) {
        return;
    }
    const DomainList* input = layer.activeList();
    bool cancelled = false;
    // Declared outside the block so that the rows outlive the progress window, which is destroyed
    // before a message is shown or a list added.
    DomainList rows;
    {
        const std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
        progress->createProgress();
        progress->setProgress(0);
        progress->setProgressMessage(translated(kWatchingForLookalikes));
        rows = watchList(*input, index, *progress, rhythm, &cancelled);
        progress->closeProgress();
    }
    if (rows.isEmpty()) {
        // A cancel before the first look-alike needs no word: the user knows why nothing came.
        if (!cancelled) {
            layer.interaction().showMessage(translated(kWatchFoundNothing));
        }
        layer.updateStatusCounts();
        return;
    }
    // The assignment below relies on the new list being the active one by then; assigning first
    // would overwrite the list that was scanned.
    layer.addNewList();
    *layer.activeList() = std::move(rows);
    layer.document().setModified(true);
    layer.refreshViews();
    layer.updateStatusCounts();
}

}  // namespace zantry
