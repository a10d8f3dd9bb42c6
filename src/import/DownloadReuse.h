#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

#include "core/Translation.h"

namespace zantry {

class Interaction;
class SettingsStore;

// A download imported less than this many hours ago may be used again instead of fetched.
inline constexpr int kReuseHours = 12;
inline constexpr const char* kReuseQuestion = ZANTRY_TR_NOOP(
    "This file was already downloaded within the last %1 hours. Use the existing file instead "
    "of downloading again?");

enum class ReuseChoice { Download, UseExisting, Stop };

// The settings key (section "Settings") holding the time of a download's last import: its full
// path with '%', '/' and '\' percent-encoded, since a store name may not contain a separator.
QString downloadTimeKey(const QString& path);

// "year-month-day hour:minute:second" of local time, fields not zero-padded.
QString formatDownloadTime(const QDateTime& time);
// A stored time as local time; nothing unless it is a valid date of the years 1971 to 2299.
std::optional<QDateTime> parseDownloadTime(QStringView text);

void recordDownloadTime(SettingsStore& settings, const QString& path, const QDateTime& now);

// When `path` is a file imported less than kReuseHours whole hours before `now`, asks whether to
// use it again: Yes uses it, Cancel stops. Otherwise, and on No, the file is downloaded.
ReuseChoice askToReuseDownload(SettingsStore& settings, Interaction& interaction,
                               const QString& path, const QDateTime& now);

}  // namespace zantry
