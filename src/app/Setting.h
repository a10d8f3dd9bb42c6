#pragma once

#include <QString>

#include "app/SettingsStore.h"

namespace zantry {

// One value of the settings store, declared once beside the code that owns it:
//   inline constexpr Setting<bool> kAllowIdnSetting{u"Settings", u"Allow IDN Names", true};
// Integers and switches are stored as 32-bit numbers (a switch as 1 or 0), texts as strings.
// Owners that keep the same keys in a section of their own choosing (a list's colours, a
// dialog's placement) read and write through getIn/setIn.
template <typename T>
class Setting;

template <>
class Setting<qint32> {
public:
    constexpr Setting(const char16_t* section, const char16_t* key, qint32 defaultValue)
        : section_(section), key_(key), default_(defaultValue) {}

    QString section() const { return QString::fromUtf16(section_); }
    QString key() const { return QString::fromUtf16(key_); }
    qint32 defaultValue() const { return default_; }

    qint32 get(const SettingsStore& store) const { return getIn(store, section()); }
    void set(SettingsStore& store, qint32 value) const { setIn(store, section(), value); }
    qint32 getIn(const SettingsStore& store, const QString& section) const {
        return store.getSettingInt(section, key(), default_);
    }
    void setIn(SettingsStore& store, const QString& section, qint32 value) const {
        store.writeSettingInt(section, key(), value);
    }

private:
    const char16_t* section_;
    const char16_t* key_;
    qint32 default_;
};

template <>
class Setting<bool> {
public:
    constexpr Setting(const char16_t* section, const char16_t* key, bool defaultValue)
        : number_(section, key, defaultValue ? 1 : 0) {}

    QString section() const { return number_.section(); }
    QString key() const { return number_.key(); }
    bool defaultValue() const { return number_.defaultValue() != 0; }

    bool get(const SettingsStore& store) const { return number_.get(store) != 0; }
    void set(SettingsStore& store, bool on) const { number_.set(store, on ? 1 : 0); }
    bool getIn(const SettingsStore& store, const QString& section) const {
        return number_.getIn(store, section) != 0;
    }
    void setIn(SettingsStore& store, const QString& section, bool on) const {
        number_.setIn(store, section, on ? 1 : 0);
    }

private:
    Setting<qint32> number_;
};

template <>
class Setting<QString> {
public:
    constexpr Setting(const char16_t* section, const char16_t* key,
                      const char16_t* defaultValue = u"")
        : section_(section), key_(key), default_(defaultValue) {}

    QString section() const { return QString::fromUtf16(section_); }
    QString key() const { return QString::fromUtf16(key_); }
    QString defaultValue() const { return QString::fromUtf16(default_); }

    QString get(const SettingsStore& store) const { return getIn(store, section()); }
    void set(SettingsStore& store, const QString& value) const { setIn(store, section(), value); }
    QString getIn(const SettingsStore& store, const QString& section) const {
        return store.getSettingString(section, key(), defaultValue());
    }
    void setIn(SettingsStore& store, const QString& section, const QString& value) const {
        store.writeSettingString(section, key(), value);
    }

private:
    const char16_t* section_;
    const char16_t* key_;
    const char16_t* default_;
};

// Sections that several owners share.
inline constexpr const char16_t* kSettingsSection = u"Settings";

}  // namespace zantry
