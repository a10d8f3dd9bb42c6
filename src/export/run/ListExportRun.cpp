/*
 * Saves the active list as text, or the lines of a source file that hold its names. Both commands
 * build the whole text in memory and share one save step, so an empty result ends before the save
 * prompt appears. The source-row command collects its lines while a progress window is open and
 * asks for the target afterwards.
 */
#include "export/run/ListExportRun.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <optional>

#include "app/Interaction.h"
#include "app/PromptForFile.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "export/CsvFile.h"
#include "export/ListExport.h"
#include "export/SourceRows.h"
#include "export/TextFiles.h"
#include "project/ProjectDocument.h"

namespace zantry {

namespace {

class TextSink : public RowSink {
public:
    void take(QStringView line) override {
        text += line;
        text += u'\n';
    }
    QString text;
};

// Writes the text where the user chooses, reporting a file that cannot be written.
void saveText(CommandLayer& layer, const QString& text, const char* title) {
    const std::optional<QString> path =
        promptForFile(layer.settings(), layer.interaction(), false, kTextFilesExtension,
                      translated(kTextFilesFilter), translated(title));
    if (!path) {
        return;
    }
    QString error;
    if (!writeUtf8File(*path, text, &error)) {
        layer.interaction().showMessage(error);
    }
}

}  // namespace

void exportList(CommandLayer& layer) {
    const DomainList* list = layer.activeList();
    if (!list) {
        return;
    }
    const QString text = exportListText(*list);
    if (text.isEmpty()) {
        return;
    }
    saveText(layer, text, kSaveFileNameTitle);
}

void exportSourceRows(CommandLayer& layer, ReportRhythm rhythm) {
    QString path = layer.document().sourceDataPath();
    // A stored path counts only while it names an existing file; otherwise the user picks one, and
    // cancelling that prompt ends the command.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        const std::optional<QString> chosen =
            promptForFile(layer.settings(), layer.interaction(), true, kCsvFilesExtension,
                          translated(kCsvFilesFilter), translated(kSelectOriginalDataTitle));
        if (!chosen) {
            return;
        }
        path = *chosen;
    }
    // The list is fetched after the prompt, not before it, and the path is tested again because it
    // may now be the chosen one.
    const DomainList* active = layer.activeList();
    if (!QFileInfo(path).isFile() || !active || active->isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // The export works on its own copy, so nothing the progress window lets happen can change
    // the list under it.
    const DomainList list = *active;
    TextSink rows;
    {
        const std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
        progress->createProgress();
        progress->setProgressMessage(translated(kExportingData));
        // Drawn before the list's look-up table is built, which takes seconds for millions.
        progress->setProgress(0);
        // The returned counts are not used: after a cancel, the rows found so far are still
        // offered for saving.
        copySourceRows(list, file, file.size(), layer.allowIdn(), rows, *progress, rhythm);
        progress->closeProgress();
    }
    file.close();
    if (!rows.text.isEmpty()) {
        saveText(layer, rows.text, kSaveDataToTitle);
    }
}

}  // namespace zantry
