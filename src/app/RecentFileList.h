#pragma once

#include <QString>
#include <QStringList>

#include "app/SettingsStore.h"

namespace zantry {

// The most recently opened or saved projects, most recent first, as the File menu lists them.
class RecentFileList {
public:
    static constexpr qsizetype kMaxEntries = 4;

    // The stored path at `index` (0 is "File1"), empty or not.
    static QString storedEntry(const SettingsStore& settings, qsizetype index);

    // Reads "File1".."File4" of "Recent File List"; empty entries are skipped.
    void load(const SettingsStore& settings);
    // Writes all four keys; the unused ones become empty.
    void save(SettingsStore& settings) const;

    // Puts `path` at the top, dropping an older entry for the same file and the oldest beyond
    // the limit. Paths compare ignoring case on Windows only, as its file systems do.
    void add(const QString& path);
    void remove(const QString& path);

    const QStringList& entries() const { return entries_; }
    // The most recent entry, or "".
    QString first() const { return entries_.value(0); }

private:
    QStringList entries_;
};

}  // namespace zantry
