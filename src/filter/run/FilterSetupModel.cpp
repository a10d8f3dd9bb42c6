#include "filter/run/FilterSetupModel.h"

#include <QDir>

#include <utility>

#include "app/Interaction.h"
#include "app/OpenUrl.h"
#include "app/Setting.h"

namespace zantry {

namespace {

constexpr Setting<QString> kLastSelectedSetSetting{kSettingsSection, u"Last Selected Filter Set"};
// How many times OK has been pressed, which decides whether the Run Filter hint shows.
constexpr Setting<qint32> kRunFilterHintCountSetting{kSettingsSection, u"Run Filter Hint Count", 0};

}  // namespace

FilterSetupEnabling filterSetupEnablingFor(const FilterSettings& v) {
    const bool exact = v.exactMatch != 0;
    FilterSetupEnabling e;
    e.wordAtStart = e.ignoreAtStart = !exact && v.useWordAtStart != 0;
    e.wordAnywhere = e.ignoreAnywhere = exact || v.useWordAnywhere != 0;
    e.wordAtEnd = e.ignoreAtEnd = !exact && v.useWordAtEnd != 0;
    e.anywhereCaption =
        translated(exact ? filtersetup::kAnywhereExactCaption : filtersetup::kAnywhereCaption);
    return e;
}

bool runFilterHintShown(qint32 countBefore) {
    return countBefore <= 3 || (countBefore % 3 == 0 && countBefore <= 21);
}

qint32 nextRunFilterHintCount(qint32 countBefore) {
    // Restarting above the last hinted count keeps the hint away for good.
    const qint64 next = qint64{countBefore} + 1;
    return next > 1000 ? 22 : static_cast<qint32>(next);
}

FilterSetupModel::FilterSetupModel(SettingsStore& settings, Interaction& ui, QString storePath)
    : settings_(settings), ui_(ui), storePath_(std::move(storePath)) {}

bool FilterSetupModel::open(const FilterSettings& current) {
    values_ = current;
    excludeTldLength_ = storedExcludeTldLength(settings_);
    const FilterSetLoadResult loaded = store_.load(storePath_);
    if (!loaded.ok) {
        ui_.showMessage(loaded.message);
        return false;
    }
    opened_ = true;
    names_ = store_.names();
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

void FilterSetupModel::close() {
    if (!opened_) {
        return;
    }
    opened_ = false;
    if (!store_.save(storePath_)) {
        ui_.showMessage(tr("The filter sets could not be saved to %1.")
                            .arg(QDir::toNativeSeparators(storePath_)));
    }
}

void FilterSetupModel::openUserGuide() {
    openUrl(ui_, filtersetup::kUserGuideUrl);
}

}  // namespace zantry
