#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// The program's own text rules. Case folding and case-insensitive equality touch only the
// letters A-Z; substring searches that ignore case use the general Unicode rules.
namespace zantry::text {

inline char16_t foldAscii(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Lower-cases A-Z only.
QString lowerAscii(QStringView s);
// Lower-cases A-Z in place; returns true when anything changed.
bool lowerAsciiInPlace(QString& s);

// Compares code unit by code unit after folding A-Z to a-z: negative, zero or positive.
int compareFoldAscii(QStringView a, QStringView b);
inline bool equalsFoldAscii(QStringView a, QStringView b) {
    return a.size() == b.size() && compareFoldAscii(a, b) == 0;
}

// Substring search ignoring letter case in general.
bool containsIgnoreCase(QStringView haystack, QStringView needle);

// Splits at runs of any of the separator characters; empty pieces are dropped.
QStringList splitAtSeparators(QStringView s, QStringView separators);

// Removes characters of `set` from the start, the end, or both ends.
QString trimLeft(QStringView s, QStringView set);
QString trimRight(QStringView s, QStringView set);
QString trimBoth(QStringView s, QStringView set);
// trimBoth without a copy.
QStringView trimmedView(QStringView s, QStringView set);

// Decodes 8-bit text in the system's ANSI code page (Windows-1252).
QString decodeAnsi(QByteArrayView bytes);
// Encodes to the ANSI code page; characters it lacks become '?'.
QByteArray encodeAnsi(QStringView s);

}  // namespace zantry::text
