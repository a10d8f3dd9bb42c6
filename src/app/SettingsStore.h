#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace zantry {

// The per-user settings store: named sections mapping key names to a 32-bit integer or a
// string. Section and key names compare ignoring case. Reading never creates anything; a
// missing key, or one holding the other kind of value, reads as the caller's default.
class SettingsStore {
public:
    using Value = std::variant<qint32, QString>;

    virtual ~SettingsStore() = default;

    qint32 getSettingInt(const QString& section, const QString& key, qint32 defaultValue) const;
    QString getSettingString(const QString& section, const QString& key,
                             const QString& defaultValue) const;
    void writeSettingInt(const QString& section, const QString& key, qint32 value);
    void writeSettingString(const QString& section, const QString& key, const QString& value);

    virtual std::optional<Value> read(const QString& section, const QString& key) const = 0;
    virtual void write(const QString& section, const QString& key, const Value& value) = 0;
    // Writes pending changes to their medium; false when that fails.
    virtual bool sync() { return true; }
};

}  // namespace zantry
