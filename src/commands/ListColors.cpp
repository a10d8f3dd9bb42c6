#include "commands/ListColors.h"

#include "app/SettingsStore.h"

namespace zantry {

namespace {

quint32 readColor(const SettingsStore& settings, const QString& section, const char16_t* key,
                  quint32 fallback) {
    return quint32(settings.getSettingInt(section, QString::fromUtf16(key), qint32(fallback)));
}

void writeColor(SettingsStore& settings, const QString& section, const char16_t* key,
                quint32 value) {
    settings.writeSettingInt(section, QString::fromUtf16(key), qint32(value));
}

}  // namespace

ListColors loadListColors(const SettingsStore& settings, const QString& section) {
    ListColors c;
    c.textOdd = readColor(settings, section, kRowTextOddKey, kDefaultRowTextOdd);
    c.textEven = readColor(settings, section, kRowTextEvenKey, kDefaultRowTextEven);
    c.textSpecial = readColor(settings, section, kRowTextSpecialKey, kDefaultRowTextSpecial);
    c.backOdd = readColor(settings, section, kRowBackOddKey, kDefaultRowBackOdd);
    c.backEven = readColor(settings, section, kRowBackEvenKey, kDefaultRowBackEven);
    c.backSpecial = readColor(settings, section, kRowBackSpecialKey, kDefaultRowBackSpecial);
    return c;
}

void saveListColors(SettingsStore& settings, const QString& section, const ListColors& colors) {
    writeColor(settings, section, kRowTextOddKey, colors.textOdd);
    writeColor(settings, section, kRowTextEvenKey, colors.textEven);
    writeColor(settings, section, kRowTextSpecialKey, colors.textSpecial);
    writeColor(settings, section, kRowBackOddKey, colors.backOdd);
    writeColor(settings, section, kRowBackEvenKey, colors.backEven);
    writeColor(settings, section, kRowBackSpecialKey, colors.backSpecial);
}

}  // namespace zantry
