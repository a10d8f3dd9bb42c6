#pragma once

#include <QString>
#include <QtGlobal>

namespace zantry {

class SettingsStore;

inline constexpr quint32 kDefaultRowTextOdd = 0;
inline constexpr quint32 kDefaultRowTextEven = 0;
inline constexpr quint32 kDefaultRowTextSpecial = 0;
inline constexpr quint32 kDefaultRowBackOdd = 0xFFECCB;
inline constexpr quint32 kDefaultRowBackEven = 0xFFFFFF;
inline constexpr quint32 kDefaultRowBackSpecial = 0xEBEBFF;

// The alternating row colours of a list. "Odd" rows are the 1st, 3rd, 5th... (indices 0, 2,
// 4...). The special pair is kept and edited with the others but no row is drawn with it.
struct ListColors {
    quint32 textOdd = kDefaultRowTextOdd;
    quint32 textEven = kDefaultRowTextEven;
    quint32 textSpecial = kDefaultRowTextSpecial;
    quint32 backOdd = kDefaultRowBackOdd;
    quint32 backEven = kDefaultRowBackEven;
    quint32 backSpecial = kDefaultRowBackSpecial;

    friend bool operator==(const ListColors&, const ListColors&) = default;
};

// A list's colours are kept in its own settings section, each as 0x00BBGGRR.
ListColors loadListColors(const SettingsStore& settings, const QString& section);
void saveListColors(SettingsStore& settings, const QString& section, const ListColors& colors);

}  // namespace zantry
