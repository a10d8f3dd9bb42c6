// Imports a generated list of N names into the main window and times what the user waits for:
// the import itself, then from "import finished" to the first painted rows, then a jump to the
// last row. Prints one line per step and the process's peak memory.
//
//   QT_QPA_PLATFORM=offscreen zantry_ui_timing 1000000

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

#include "app/MemorySettingsStore.h"
#include "app/RecentFileList.h"
#include "import/TextImport.h"
#include "import/run/TextImportRun.h"
#include "project/ProjectDocument.h"
#include "ui/DialogRunner.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainWindow.h"
#include "ui/WidgetInteraction.h"

namespace {

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const qint64 count = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("names.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return 1;
        }
        QByteArray chunk;
        for (qint64 i = 0; i < count; ++i) {
            chunk += "name" + QByteArray::number(i * 7919 % 100000007) + ".com\n";
            if (chunk.size() > (1 << 20)) {
                file.write(chunk);
                chunk.clear();
            }
        }
        file.write(chunk);
    }

    zantry::ProjectDocument doc;
    zantry::MemorySettingsStore settings;
    zantry::WidgetInteraction interaction;
    zantry::DialogRunner dialogs;
    zantry::RecentFileList recent;
    zantry::MainWindow frame({doc, settings, interaction, dialogs, recent});
    interaction.setWindow(&frame);
    frame.lifecycle().newDocument();
    frame.settle();
    frame.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    const int accepted = zantry::importTextFile(frame.layer(), path);
    frame.settle();
    const qint64 importMs = timer.elapsed();
    (void)frame.grab();
    const long peakAfterImport = peakRssKiB();

    // The import above refreshed its view on the way. To time what follows the end of an import
    // on its own, the same names go into a new list whose view has never shown them: from
    // "import finished" (the views are told) to the first painted rows.
    frame.layer().addNewList();
    *frame.layer().activeList() = *doc.list(0);
    frame.grab();
    timer.restart();
    frame.layer().refreshViews();
    frame.layer().updateStatusCounts();
    (void)frame.grab();
    const qint64 firstPaintMs = timer.elapsed();

    timer.restart();
    zantry::DomainListView* view = frame.zantryView()->currentView();
    view->scrollToBottom();
    (void)frame.grab();
    const qint64 scrollMs = timer.elapsed();

    std::printf(
        "names %d\nimport_ms %lld\nfirst_paint_ms %lld\nscroll_to_end_ms %lld\n"
        "peak_rss_after_import_mib %.1f\npeak_rss_mib %.1f\n",
        accepted, static_cast<long long>(importMs), static_cast<long long>(firstPaintMs),
        static_cast<long long>(scrollMs), double(peakAfterImport) / 1024.0,
        double(peakRssKiB()) / 1024.0);
    doc.setModified(false);
    return 0;
}
