#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include "app/Setting.h"
#include "core/Translation.h"

namespace zantry {

class SettingsStore;

// Messages and status texts of remote import.
inline constexpr const char* kNothingFoundInFile = ZANTRY_TR_NOOP("Nothing Found in File!");
inline constexpr const char* kDownloadInProgress = ZANTRY_TR_NOOP("Download in progress!");
inline constexpr const char* kDownloadReady = ZANTRY_TR_NOOP("Ready");
inline constexpr const char* kPleaseWait = ZANTRY_TR_NOOP("Please wait. This will take time");
inline constexpr const char* kBytesReceived = ZANTRY_TR_NOOP("%1 Bytes Received.");
inline constexpr const char* kNotPlainFileName =
    ZANTRY_TR_NOOP("The File Name must be a plain file name, without folders.");

// The whole timeout of a download, in seconds; connecting, sending and receiving get a third each.
inline constexpr Setting<qint32> kHttpTimeoutSetting{kSettingsSection, u"HTTP Timeout", 180};
// A drop list's download job carries this tag followed by the file name it is stored under.
inline constexpr const char16_t* kDropFileTag = u"DROPFILE::::";

inline constexpr qint32 kMinHttpTimeoutSeconds = 10;
inline constexpr qint32 kMaxHttpTimeoutSeconds = 24 * 3600;

// "HTTP Timeout" in milliseconds, kept between 10 seconds and a day: 0 or less would switch every
// timeout off and let a silent server hold a download for ever.
int httpTimeoutMs(const SettingsStore& settings);

QString bytesReceivedText(qint64 bytes);

// True when `fileName`, trimmed, names a file directly inside a folder: not empty, no folder
// separator, no "..", no drive letter, not absolute.
bool isPlainFileName(QStringView fileName);

// Downloads are kept in a folder of their own in the data directory, so that a catalog's File
// Name can never replace a file the program keeps there (filtersets.bin, settings, backups).
inline constexpr const char16_t* kDownloadFolderName = u"downloads";

// Where a download called `fileName` is stored: the download folder of the data directory
// followed by the trimmed name; "" when it is not a plain file name.
QString downloadTarget(const QString& dataDirectory, const QString& fileName);

}  // namespace zantry
