/*
 * Runs the file choosers and remembers, per extension, the folder last used. The memory is one
 * string in the settings store, a folder followed by a wildcard such as "*.txt", which is handed
 * back to the dialog as its initial path. Cancelling leaves the stored folder as it was.
 */
#include "app/PromptForFile.h"

#include <QDir>

#include "app/DataDirectory.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

const QString kFilePathSection = u"File Path"_s;

// Index of the last separator, or -1 when there is none. Where the native separator is not '/',
// both kinds count and the later one wins.
qsizetype lastSeparator(const QString& path) {
    qsizetype i = path.lastIndexOf(u'/');
    if (QDir::separator() != u'/') {
        i = std::max(i, path.lastIndexOf(QDir::separator()));
    }
    return i;
}

}  // namespace

QString defaultFileFolder() {
    QString folder = QDir::toNativeSeparators(QDir::homePath());
    if (!folder.isEmpty() && !endsWithSeparator(folder)) {
        folder += QDir::separator();
    }
    return folder;
}

std::optional<QString> promptForFile(SettingsStore& settings, Interaction& ui, bool open,
                                     const QString& extension, const QString& filter,
                                     const QString& title, const QString& defaultFolder) {
    const QString pattern = u"*."_s + extension;
    FileDialogRequest request;
    request.open = open;
    // The pattern is appended directly, so defaultFolder must already end with a separator, as
    // defaultFileFolder() ensures.
    request.initialPath =
        settings.getSettingString(kFilePathSection, extension, defaultFolder + pattern);
    request.defaultExtension = extension;
    request.filter = filter;
    request.title = title;

    std::optional<QString> chosen = ui.chooseFile(request);
    if (!chosen) {
        return std::nullopt;
    }
    rememberFileFolder(settings, *chosen, extension);
    return chosen;
}

void rememberFileFolder(SettingsStore& settings, const QString& path, const QString& extension) {
    const qsizetype sep = lastSeparator(path);
    if (sep >= 0) {
        settings.writeSettingString(kFilePathSection, extension,
                                    path.left(sep + 1) + u"*."_s + extension);
    }
}

std::optional<QString> promptForFile(SettingsStore& settings, Interaction& ui, bool open,
                                     const QString& extension, const QString& filter,
                                     const QString& title) {
    return promptForFile(settings, ui, open, extension, filter, title, defaultFileFolder());
}

}  // namespace zantry
