#pragma once

#include <QString>

#include "core/Translation.h"

class QIODevice;

namespace zantry {

class Interaction;
class SettingsStore;

inline constexpr const char* kSaveFileNameTitle = ZANTRY_TR_NOOP("Save File Name");

// Writes the text as UTF-16LE after the byte-order mark FF FE, each LF as CR LF; false when
// the device takes fewer bytes than given.
bool writeUtf16Text(QIODevice& out, const QString& text);

// Writes UTF-16LE with the byte-order mark FF FE, each LF as CR LF. The file is replaced only
// when the whole text was written; false when it cannot be opened or written.
bool writeUtf16TextFile(const QString& path, const QString& text);

}  // namespace zantry
