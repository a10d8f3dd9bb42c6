#pragma once

#include <QString>

namespace zantry {

class Interaction;
class SettingsStore;

// Asks for a CSV file name and writes the text there with WriteUtf16TextFile. False when the
// user cancels or the file cannot be written.
bool saveTextAsCsvFile(SettingsStore& settings, Interaction& ui, const QString& text);

}  // namespace zantry
