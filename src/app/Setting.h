#pragma once

#include <QString>

#include "app/SettingsStore.h"

namespace zantry {

// The section most of the program's settings share.
inline constexpr const char16_t* kSettingsSection = u"Settings";

// One value of the settings store, declared once beside the code that owns it:
//   inline constexpr Setting<bool> kAllowIdnSetting{kSettingsSection, u"Allow IDN Names", true};
// Integers and switches are stored as 32-bit numbers (a switch as 1 or 0), texts as strings.
// Owners that keep the same keys in a section of their own choosing (a list's colours, a
// dialog's placement) declare the setting with a null section and read and write through
// getIn/setIn only.
template <typename T>
class Setting;

template <>
class Setting<qint32> {
public:
    constexpr Setting(const char16_t* section, const char16_t* key, qint32 defaultValue)
        : section_(section), key_(key), default_(defaultValue) {}

    QString section() const {
        Q_ASSERT(section_ != nullptr);
        return QString::fromUtf16(section_);
    }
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

    QString section() const {
        Q_ASSERT(section_ != nullptr);
        return QString::fromUtf16(section_);
    }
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

// A setting that holds one member of an owner's struct of values, for owners that keep their
// keys as a table. Members narrower than the stored number are cut to their width on reading.
template <typename Owner, typename Member, typename Stored = Member>
struct SettingField {
    Setting<Stored> setting;
    Member Owner::*member;

    void get(const SettingsStore& store, Owner& values) const {
        values.*member = static_cast<Member>(setting.get(store));
    }
    void set(SettingsStore& store, const Owner& values) const {
        setting.set(store, values.*member);
    }
    void getIn(const SettingsStore& store, const QString& section, Owner& values) const {
        values.*member = static_cast<Member>(setting.getIn(store, section));
    }
    void setIn(SettingsStore& store, const QString& section, const Owner& values) const {
        setting.setIn(store, section, values.*member);
    }
};

// Calls `action` with every field of some tables of SettingField.
template <typename Action, typename... Tables>
void forEachField(const Action& action, const Tables&... tables) {
    const auto each = [&](const auto& table) {
        for (const auto& f : table) {
            action(f);
        }
    };
    (each(tables), ...);
}

// Every field of some tables, read into or written from one struct of values.
template <typename Owner, typename... Tables>
void getFields(const SettingsStore& store, Owner& values, const Tables&... tables) {
    forEachField([&](const auto& f) { f.get(store, values); }, tables...);
}
template <typename Owner, typename... Tables>
void setFields(SettingsStore& store, const Owner& values, const Tables&... tables) {
    forEachField([&](const auto& f) { f.set(store, values); }, tables...);
}
template <typename Owner, typename... Tables>
void getFieldsIn(const SettingsStore& store, const QString& section, Owner& values,
                 const Tables&... tables) {
    forEachField([&](const auto& f) { f.getIn(store, section, values); }, tables...);
}
template <typename Owner, typename... Tables>
void setFieldsIn(SettingsStore& store, const QString& section, const Owner& values,
                 const Tables&... tables) {
    forEachField([&](const auto& f) { f.setIn(store, section, values); }, tables...);
}

}  // namespace zantry
