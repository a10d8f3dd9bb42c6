/*
 * Carries out start-up through the caller's callbacks and keeps the run count and recent-file list
 * in the settings store. A first project that fails to open ends run() before the window is shown
 * or the run is counted.
 */
#include "app/Startup.h"

#include <QFileInfo>

#include <limits>
#include <utility>

#include "app/Setting.h"

namespace zantry {
namespace {

constexpr Setting<qint32> kRunCountSetting{kSettingsSection, u"Run Count", 0};
constexpr Setting<bool> kAutoDocLoadSetting{kSettingsSection, u"Enable Auto DocLoad", true};

}  // namespace

StartupSequence::StartupSequence(SettingsStore& settings, CommandLineOptions options)
    : settings_(settings), options_(std::move(options)) {}

bool StartupSequence::run(const StartupCallbacks& callbacks) {
    // Asks read() because get() would return 0 for a missing key. This must precede the counting
    // below, which creates the key.
    if (callbacks.newSettings &&
        !settings_.read(kRunCountSetting.section(), kRunCountSetting.key()).has_value()) {
        callbacks.newSettings();
    }
    recentFiles_.load(settings_);

    const bool ok = options_.fileName.isEmpty() ? callbacks.newDocument()
                                                : callbacks.openDocument(options_.fileName);
    if (!ok) {
        return false;
    }
    if (callbacks.showMainWindow) {
        callbacks.showMainWindow();
    }

    if (shouldReopenLast()) {
        // Takes "File1" itself: if it is empty, nothing is reopened even when "File2" holds a
        // path.
        const QString last = RecentFileList::storedEntry(settings_, 0);
        if (!last.isEmpty() && QFileInfo::exists(last)) {
            callbacks.reopenRecent(last);
        }
    }

    runCount_ = kRunCountSetting.get(settings_);
    // Stops at the maximum instead of overflowing. With 4 stored, runCount() gives 4 and the store
    // gets 5.
    const qint32 next = runCount_ < std::numeric_limits<qint32>::max() ? runCount_ + 1 : runCount_;
    kRunCountSetting.set(settings_, next);
    return true;
}

void StartupSequence::finish() {
    recentFiles_.save(settings_);
}

bool StartupSequence::shouldReopenLast() const {
    return !options_.noDocReload && options_.fileName.isEmpty() &&
           kAutoDocLoadSetting.get(settings_);
}

}  // namespace zantry
