/*
 * Loads and saves a list's row colours through one shared field table, so both directions use the
 * same keys; loading starts from the default colours.
 */
#include "commands/ListColors.h"

#include "app/Setting.h"

namespace zantry {

namespace {

using ColorField = SettingField<ListColors, quint32, qint32>;

// Ties each settings key to its member and default. Colours are unsigned in memory but qint32 in
// the settings, hence the casts. Renaming a key would leave values already stored under the old
// name unread.
constexpr ColorField kColorFields[] = {
    {{nullptr, u"Row Text Odd", qint32(kDefaultRowTextOdd)}, &ListColors::textOdd},
    {{nullptr, u"Row Text Even", qint32(kDefaultRowTextEven)}, &ListColors::textEven},
    {{nullptr, u"Row Text Special", qint32(kDefaultRowTextSpecial)}, &ListColors::textSpecial},
    {{nullptr, u"Row Back Odd", qint32(kDefaultRowBackOdd)}, &ListColors::backOdd},
    {{nullptr, u"Row Back Even", qint32(kDefaultRowBackEven)}, &ListColors::backEven},
    {{nullptr, u"Row Back Special", qint32(kDefaultRowBackSpecial)}, &ListColors::backSpecial},
};

}  // namespace

ListColors loadListColors(const SettingsStore& settings, const QString& section) {
    ListColors c;
    getFieldsIn(settings, section, c, kColorFields);
    return c;
}

void saveListColors(SettingsStore& settings, const QString& section, const ListColors& colors) {
    setFieldsIn(settings, section, colors, kColorFields);
}

}  // namespace zantry
