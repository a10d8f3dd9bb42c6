/*
 * Saves finished text under a name the user picks; a cancelled prompt and a failed write both
 * return false, so a caller cannot tell them apart.
 */
#include "export/run/CsvExportRun.h"

#include <optional>

#include "app/PromptForFile.h"
#include "export/CsvFile.h"
#include "export/TextFiles.h"

namespace zantry {

bool saveTextAsCsvFile(SettingsStore& settings, Interaction& ui, const QString& text) {
    const std::optional<QString> path =
        promptForFile(settings, ui, false, kCsvFilesExtension, translated(kCsvFilesFilter),
                      translated(kSaveFileNameTitle));
    if (!path) {
        return false;
    }
    return writeUtf16TextFile(*path, text);
}

}  // namespace zantry
