/*
 * Builds the typed getters and setters on the virtual read() and write(), so a derived store
 * handles just the variant.
 */
#include "app/SettingsStore.h"

namespace zantry {

qint32 SettingsStore::getSettingInt(const QString& section, const QString& key,
                                    qint32 defaultValue) const {
    const std::optional<Value> v = read(section, key);
    if (v) {
        // get_if gives null for the other kind, so the text "12" read as a number yields the
        // default and is not parsed.
        if (const qint32* i = std::get_if<qint32>(&*v)) {
            return *i;
        }
    }
    return defaultValue;
}

QString SettingsStore::getSettingString(const QString& section, const QString& key,
                                        const QString& defaultValue) const {
    std::optional<Value> v = read(section, key);
    if (v) {
        // Points into the local v, so the string can be moved out.
        if (QString* s = std::get_if<QString>(&*v)) {
            return std::move(*s);
        }
    }
    return defaultValue;
}

void SettingsStore::writeSettingInt(const QString& section, const QString& key, qint32 value) {
    write(section, key, Value(value));
}

void SettingsStore::writeSettingString(const QString& section, const QString& key,
                                       const QString& value) {
    write(section, key, Value(value));
}

}  // namespace zantry
