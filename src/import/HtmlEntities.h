#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zantry {

// Replaces a fixed list of HTML entities and white-space characters, one after another over the
// whole text, in the list's order and case: "&amp;lt;" therefore becomes "&lt;", not "<".
QString decodeEntities(QString text);

// The text between the first `start` and the first `end` after it (both found ignoring case),
// with its entities decoded; nothing when either is missing.
std::optional<QString> extractBetween(QStringView text, QStringView start, QStringView end);

}  // namespace zantry
