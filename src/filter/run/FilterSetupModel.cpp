/*
 * Holds the state behind the filter setup dialog: the working values, the named sets loaded from a
 * file, and which set is selected. open() loads the sets and remembers what each one held.
 * Selecting, saving, deleting and accepting then change the sets in memory only, moving edits
 * between values_ and store_, so the edits must be in values_ before each of these calls. close()
 * writes the file, after comparing the remembered contents, the store and the file as it is by
 * then, so that changes from both sides are combined.
 */
#include "filter/run/FilterSetupModel.h"

#include <QDir>

#include <optional>
#include <utility>

#include "app/Interaction.h"
#include "app/OpenUrl.h"
#include "app/Setting.h"
#include "core/KeptFileLock.h"

namespace zantry {

namespace {

constexpr Setting<QString> kLastSelectedSetSetting{kSettingsSection, u"Last Selected Filter Set"};
// How many times OK has been pressed, which decides whether the Run Filter hint shows.
constexpr Setting<qint32> kRunFilterHintCountSetting{kSettingsSection, u"Run Filter Hint Count", 0};

}  // namespace

FilterSetupEnabling filterSetupEnablingFor(const FilterSettings& v) {
    const bool exact = v.exactMatch != 0;
    FilterSetupEnabling e;
    // Exact match leaves only the middle pair of edits usable, whatever the three word checks say;
    // otherwise each check governs its own pair.
    e.wordAtStart = e.ignoreAtStart = !exact && v.useWordAtStart != 0;
    e.wordAnywhere = e.ignoreAnywhere = exact || v.useWordAnywhere != 0;
    e.wordAtEnd = e.ignoreAtEnd = !exact && v.useWordAtEnd != 0;
    e.anywhereCaption =
        translated(exact ? filtersetup::kAnywhereExactCaption : filtersetup::kAnywhereCaption);
    return e;
}

bool runFilterHintShown(qint32 countBefore) {
    // Shown for counts 0 to 3, then for 6, 9, 12, 15, 18 and 21.
    return countBefore <= 3 || (countBefore % 3 == 0 && countBefore <= 21);
}

qint32 nextRunFilterHintCount(qint32 countBefore) {
    // Restarting above the last hinted count keeps the hint away for good.
    const qint64 next = qint64{countBefore} + 1;
    // A count of 999 gives 1000, and 1000 gives 22. The sum is made in 64 bits so that the largest
    // stored count does not overflow.
    return next > 1000 ? 22 : static_cast<qint32>(next);
}

FilterSetupModel::FilterSetupModel(SettingsStore& settings, Interaction& ui, QString storePath)
    : settings_(settings), ui_(ui), storePath_(std::move(storePath)) {}

bool FilterSetupModel::open(const FilterSettings& current) {
    values_ = current;
    excludeTldLength_ = storedExcludeTldLength(settings_);
    const FilterSetLoadResult loaded = store_.load(storePath_);
    // opened_ stays false on failure, so a later close() does not write over the unreadable file.
    if (!loaded.ok) {
        ui_.showMessage(loaded.message);
        return false;
    }
    opened_ = true;
    names_ = store_.names();
    // Taken before select() or an edit can write to store_, since the merge in close() uses these
    // as the common starting point.
    openedNames_ = names_;
    openedContents_.clear();
    for (const QString& name : std::as_const(names_)) {
        openedContents_.insert(name, store_.setContents(name));
    }
    if (names_.isEmpty()) {
        return true;
    }
    const QString last = kLastSelectedSetSetting.get(settings_);
    const int index = last.isEmpty() ? -1 : int(names_.indexOf(last));
    select(index < 0 ? 0 : index);
    return true;
}

void FilterSetupModel::select(int index) {
    if (index < 0 || index >= names_.size()) {
        return;
    }
    const QString name = names_.at(index);
    // Edits of the set being left are kept in store_. The first selection has no set to leave, so
    // the values given to open() are not written into any set.
    if (hasCurrent_ && name != current_) {
        store_.storeValues(current_, values_, excludeTldLength_);
    }
    store_.readSet(name, values_, excludeTldLength_);
    selected_ = index;
    hasCurrent_ = true;
    current_ = name;
}

void FilterSetupModel::saveAs(const QString& name) {
    if (name.isEmpty()) {
        ui_.showMessage(translated(filtersetup::kNoNameMessage));
        return;
    }
    if (!store_.addSet(name)) {
        return;
    }
    // The edits go to the new set only; the set selected before keeps what store_ last held for
    // it.
    store_.storeValues(name, values_, excludeTldLength_);
    names_.append(name);
    selected_ = int(names_.size()) - 1;
    hasCurrent_ = true;
    current_ = name;
}

void FilterSetupModel::deleteSelected() {
    if (selected_ < 0 || selected_ >= names_.size()) {
        return;
    }
    const int removed = selected_;
    const QString name = names_.at(removed);
    if (name.compare(kDefaultWorkSetName, Qt::CaseInsensitive) == 0) {
        ui_.showMessage(translated(filtersetup::kDefaultSetMessage));
        return;
    }
    if (ui_.askYesNoCancel(translated(filtersetup::kDeleteQuestion).arg(name)) != Answer::Yes) {
        return;
    }
    store_.deleteSet(name);
    names_.removeAt(removed);
    // Stays -1 if the list is now empty, as select(0) then returns at once. Otherwise removing row
    // 3 selects row 2, and removing row 0 selects the new row 0.
    selected_ = -1;
    // The selection change then stores the values into the removed set, which is a no-op.
    select(removed > 0 ? removed - 1 : 0);
}

FilterSettings FilterSetupModel::accept() {
    if (hasCurrent_) {
        store_.storeValues(current_, values_, excludeTldLength_);
        kLastSelectedSetSetting.set(settings_, current_);
    }
    const qint32 count = kRunFilterHintCountSetting.get(settings_);
    if (runFilterHintShown(count)) {
        ui_.showMessage(translated(filtersetup::kRunFilterHint));
    }
    kRunFilterHintCountSetting.set(settings_, nextRunFilterHintCount(count));
    setExcludeTldLength(settings_, excludeTldLength_);
    return values_;
}

// Compares three states of a set: at open(), in store_ and in the file, with nullopt for absent.
// If a set held X and the dialog made it Y, a file still at X takes Y, a file already at Y needs
// nothing, and a file at Z is a conflict. A set the dialog left alone keeps the file's version,
// even if that is a deletion.
FilterSetupModel::Merge FilterSetupModel::mergeWithFile(FilterSetStore& disk,
                                                        std::optional<bool> dialogWins) {
    if (const FilterSetLoadResult loaded = disk.load(storePath_); !loaded.ok) {
        ui_.showMessage(loaded.message);
        return {Merge::Failed, {}};
    }
    const auto opened = [this](const QString& name) -> std::optional<QString> {
        const auto at = openedContents_.constFind(name);
        return at == openedContents_.cend() ? std::nullopt : std::optional<QString>(*at);
    };
    const auto contents = [](const FilterSetStore& store,
                             const QString& name) -> std::optional<QString> {
        if (!store.contains(name)) {
            return std::nullopt;
        }
        return store.setContents(name);
    };
    // Nobody else wrote the file: the dialog's store goes out as it is, in its own order.
    bool untouched = disk.names() == openedNames_;
    for (qsizetype i = 0; untouched && i < openedNames_.size(); ++i) {
        untouched = contents(disk, openedNames_.at(i)) == opened(openedNames_.at(i));
    }
    if (untouched) {
        return {Merge::Untouched, {}};
    }

    struct Change {
        QString name;
        bool deleted = false;
    };
    QList<Change> changes;
    QStringList conflicts;
    const auto consider = [&](const QString& name) {
        const std::optional<QString> before = opened(name);
        const std::optional<QString> here = contents(store_, name);
        if (here == before) {
            return;
        }
        const std::optional<QString> there = contents(disk, name);
        if (there == here) {
            return;
        }
        if (there != before) {
            conflicts.append(name);
        }
        changes.append(Change{name, !here.has_value()});
    };
    for (const QString& name : store_.names()) {
        consider(name);
    }
    // Sets deleted in the dialog are no longer in store_, so the first loop misses them. Sets
    // found only in the file are not considered and so stay in the merged result.
    for (const QString& name : std::as_const(openedNames_)) {
        if (!store_.contains(name)) {
            consider(name);
        }
    }
    // Returns before the file's sets are altered. Past this point a conflict implies that
    // dialogWins has a value, which the dereference below relies on.
    if (!conflicts.isEmpty() && !dialogWins) {
        return {Merge::Asking, conflicts};
    }
    for (const Change& change : std::as_const(changes)) {
        if (conflicts.contains(change.name) && !*dialogWins) {
            continue;
        }
        if (change.deleted) {
            disk.deleteSet(change.name);
        } else {
            disk.copySetFrom(store_, change.name);
        }
    }
    return {Merge::Merged, {}};
}

void FilterSetupModel::close() {
    if (!opened_) {
        return;
    }
    // Cleared first, so that the dialog's second call, from its destructor after done(), does
    // nothing.
    opened_ = false;
    // The file is read again under the lock, so that a set a script saved while the dialog was
    // open survives the dialog's save. The user is asked with the lock let go, so that scripts
    // are not kept waiting on the answer, and the file is then read once more.
    std::optional<bool> dialogWins;
    for (;;) {
        const KeptFileLock lock(storePath_);
        if (!lock.isLocked()) {
            ui_.showMessage(lock.errorMessage());
            return;
        }
        FilterSetStore disk;
        const Merge merge = mergeWithFile(disk, dialogWins);
        if (merge.outcome == Merge::Failed) {
            return;
        }
        if (merge.outcome == Merge::Asking) {
            // Cancel counts as No, and one answer covers all the conflicting sets.
            dialogWins = Answer::Yes ==
                         ui_.askYesNoCancel(translated(filtersetup::kChangedOnDiskQuestion)
                                                .arg(merge.conflicts.join(QStringLiteral(", "))));
            continue;
        }
        if (!(merge.outcome == Merge::Merged ? disk : store_).save(storePath_)) {
            ui_.showMessage(tr("The filter sets could not be saved to %1.")
                                .arg(QDir::toNativeSeparators(storePath_)));
        }
        return;
    }
}

void FilterSetupModel::openUserGuide() {
    openUrl(ui_, filtersetup::kUserGuideUrl);
}

}  // namespace zantry
