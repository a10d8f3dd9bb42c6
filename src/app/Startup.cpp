#include "app/Startup.h"

#include <QFileInfo>

#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

const QString kSettingsSection = u"Settings"_s;
const QString kRunCountKey = u"Run Count"_s;
const QString kAutoDocLoadKey = u"Enable Auto DocLoad"_s;
const QString kRecentSection = u"Recent File List"_s;
const QString kMostRecentKey = u"File1"_s;

}  // namespace

StartupSequence::StartupSequence(SettingsStore& settings, CommandLineOptions options)
    : settings_(settings), options_(std::move(options)) {}

bool StartupSequence::run(const StartupCallbacks& callbacks) {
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
        const QString last = settings_.getSettingString(kRecentSection, kMostRecentKey, QString());
        if (!last.isEmpty() && QFileInfo::exists(last)) {
            callbacks.reopenRecent(last);
        }
    }

    runCount_ = settings_.getSettingInt(kSettingsSection, kRunCountKey, 0);
    const qint32 next = runCount_ < std::numeric_limits<qint32>::max() ? runCount_ + 1 : runCount_;
    settings_.writeSettingInt(kSettingsSection, kRunCountKey, next);
    return true;
}

void StartupSequence::finish() {
    recentFiles_.save(settings_);
}

bool StartupSequence::shouldReopenLast() const {
    return !options_.noDocReload && options_.fileName.isEmpty() &&
           settings_.getSettingInt(kSettingsSection, kAutoDocLoadKey, 1) != 0;
}

}  // namespace zantry
