/*
 * Holds the recent paths in memory, newest first, between load() and save(); add() and remove()
 * change that list alone, so nothing reaches the settings store until save() runs.
 */
#include "app/RecentFileList.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

const QString kSection = u"Recent File List"_s;

QString keyFor(qsizetype index) {
    return u"File"_s + QString::number(index + 1);
}

#if defined(Q_OS_WIN)
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

}  // namespace

QString RecentFileList::storedEntry(const SettingsStore& settings, qsizetype index) {
    return settings.getSettingString(kSection, keyFor(index), QString());
}

void RecentFileList::load(const SettingsStore& settings) {
    entries_.clear();
    // Skipping gaps moves later paths up: with "File1" empty, the path in "File2" becomes entry 0.
    for (qsizetype i = 0; i < kMaxEntries; ++i) {
        const QString path = storedEntry(settings, i);
        if (!path.isEmpty()) {
            entries_.append(path);
        }
    }
}

void RecentFileList::save(SettingsStore& settings) const {
    for (qsizetype i = 0; i < kMaxEntries; ++i) {
        // value(i) is empty past the end of the list, which overwrites paths left from a longer
        // one.
        settings.writeSettingString(kSection, keyFor(i), entries_.value(i));
    }
}

void RecentFileList::add(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    // Removing first moves a path already listed to the top without pushing another one out.
    remove(path);
    entries_.prepend(path);
    if (entries_.size() > kMaxEntries) {
        entries_.resize(kMaxEntries);
    }
}

void RecentFileList::remove(const QString& path) {
    entries_.removeIf([&](const QString& e) { return e.compare(path, kPathCase) == 0; });
}

}  // namespace zantry
