#pragma once

#include <QSettings>
#include <QString>
#include <QStringView>

#include "app/SettingsStore.h"

namespace zantry {

// The per-user store lives under these two names: the registry key
// Software\<company>\<application> on Windows, <config>/<company>/<application>.ini elsewhere.
inline constexpr QStringView kCompanyKey = u"Zantry Software";
inline constexpr QStringView kApplicationTitle = u"Zantry v3";

// The settings store over QSettings. The user's store on Windows is the registry, where integers
// are DWORD values and strings are text values. Elsewhere, and for a store in a named file, it is
// an INI-style file in a format of our own that keeps the two kinds apart the same way:
//
//   [Settings]
//   "Run Count"=dword:0000000c
//   "Data Directory"="/home/me/zantry data"
//
// Section and key names may not be empty and may not contain '/' or '\', which QSettings
// treats as group separators: such a name reads as absent and is never written.
class QSettingsStore : public SettingsStore {
public:
    // The user's own store.
    QSettingsStore();
    // A store in the given file (on every platform), created when missing.
    explicit QSettingsStore(const QString& filePath);

    std::optional<Value> read(const QString& section, const QString& key) const override;
    void write(const QString& section, const QString& key, const Value& value) override;
    bool sync() override;

    // Where the values live: a file path, or a registry path on Windows.
    QString location() const;

private:
    // QSettings keeps a current group even for reads.
    mutable QSettings settings_;
};

}  // namespace zantry
