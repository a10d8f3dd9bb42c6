// What the user of the desktop program waits for with a big project, in the main window on the
// offscreen platform, with a 10 ms heartbeat timer on the window's thread whose longest gap is
// the longest time the window did not answer.
//
//   zantry_open_timing open p10m.zntl     time to first painted rows, bytes per name
//   zantry_open_timing misspell 1000000   Misspell (the default kinds; every kind with
//                                         ZANTRY_ALL_KINDS set) over that many generated names
//
// Bytes per name are the resident memory after the open less that of the empty window, divided
// by the names of the largest list.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <unistd.h>

#include <cstdio>

#include "app/MemorySettingsStore.h"
#include "app/RecentFileList.h"
#include "commands/CommandLayer.h"
#include "misspell/MisspellCommand.h"
#include "misspell/run/MisspellRun.h"
#include "project/ProjectDocument.h"
#include "ui/DialogRunner.h"
#include "ui/ListTabs.h"
#include "ui/MainWindow.h"
#include "ui/WidgetInteraction.h"

namespace {

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return double(fields.value(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Notes the longest gap between ticks of a timer that should tick every 10 ms.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
    }
    void start() {
        longest_ = 0;
        elapsed_ = 0;
        clock_.start();
        timer_.start();
    }
    qint64 stop() {
        tick();
        timer_.stop();
        return longest_;
    }

private:
    // With ZANTRY_SHOW_STALLS set, each gap over 100 ms is printed with the time it ended.
    void tick() {
        const qint64 gap = clock_.restart();
        longest_ = std::max(longest_, gap);
        elapsed_ += gap;
        if (gap > 100 && qEnvironmentVariableIsSet("ZANTRY_SHOW_STALLS")) {
            std::printf("stall %lld ms ending at %lld ms\n", static_cast<long long>(gap),
                        static_cast<long long>(elapsed_));
        }
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
    qint64 elapsed_ = 0;
};

struct Window {
    zantry::ProjectDocument doc;
    zantry::MemorySettingsStore settings;
    zantry::WidgetInteraction interaction;
    zantry::DialogRunner dialogs;
    zantry::RecentFileList recent;
    zantry::MainWindow frame{{doc, settings, interaction, dialogs, recent}};

    Window() {
        interaction.setWindow(&frame);
        frame.lifecycle().newDocument();
        frame.settle();
        frame.show();
        (void)frame.grab();
        QApplication::processEvents();
    }
    ~Window() { doc.setModified(false); }
};

int timeOpen(const QString& path) {
    Window w;
    const double emptyMiB = residentMiB();
    Heartbeat heartbeat;
    QElapsedTimer timer;
    heartbeat.start();
    timer.start();
    if (!w.frame.openProject(path)) {
        std::printf("could not open %s\n", qPrintable(path));
        return 1;
    }
    w.frame.settle();
    (void)w.frame.grab();
    const qint64 firstRowsMs = timer.elapsed();
    const qint64 stallMs = heartbeat.stop();

    qsizetype names = 0;
    qsizetype chars = 0;
    qsizetype listBytes = 0;
    for (int i = 0; i < w.doc.listCount(); ++i) {
        const zantry::DomainList& list = *w.doc.list(i);
        listBytes += list.allocatedBytes();
        if (list.count() > names) {
            names = list.count();
            chars = list.totalChars();
        }
    }
    const double afterMiB = residentMiB();
    std::printf(
        "names %lld\naverage_name_chars %.2f\nfirst_rows_ms %lld\nlongest_stall_ms %lld\n"
        "rss_empty_mib %.1f\nrss_after_open_mib %.1f\nbytes_per_name %.1f\n"
        "list_allocated_bytes_per_name %.1f\n",
        static_cast<long long>(names), names ? double(chars) / double(names) : 0.0,
        static_cast<long long>(firstRowsMs), static_cast<long long>(stallMs), emptyMiB, afterMiB,
        names ? (afterMiB - emptyMiB) * 1024.0 * 1024.0 / double(names) : 0.0,
        names ? double(listBytes) / double(names) : 0.0);
    return 0;
}

int timeMisspell(qsizetype count) {
    Window w;
    zantry::DomainList& list = *w.frame.layer().activeList();
    static const char* const kWords[] = {"shop",  "cloud", "green", "data", "home",
                                         "smart", "best",  "city",  "pro",  "web",
                                         "blue",  "fast",  "river", "stone"};
    for (qsizetype i = 0; i < count; ++i) {
        list.append(QString::fromLatin1(QByteArray(kWords[i % 14]) + kWords[(i / 14) % 14] +
                                        QByteArray::number(i) + ".com"));
    }
    w.frame.layer().refreshViews();
    w.frame.settle();
    (void)w.frame.grab();

    zantry::MisspellKinds kinds;
    if (qEnvironmentVariableIsSet("ZANTRY_ALL_KINDS")) {
        kinds.vowelSwap = kinds.bitFlip = kinds.addition = kinds.hyphen = kinds.lookalike = true;
    }
    Heartbeat heartbeat;
    QElapsedTimer timer;
    heartbeat.start();
    timer.start();
    zantry::runMisspell(w.frame.layer(), kinds);
    w.frame.settle();
    (void)w.frame.grab();
    const qint64 ms = timer.elapsed();
    const qint64 stallMs = heartbeat.stop();
    qsizetype results = 0;
    for (int i = 0; i < w.doc.listCount(); ++i) {
        results = std::max(results, w.doc.list(i)->count());
    }
    std::printf("names %lld\nresults %lld\nmisspell_ms %lld\nlongest_stall_ms %lld\n",
                static_cast<long long>(count), static_cast<long long>(results),
                static_cast<long long>(ms), static_cast<long long>(stallMs));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "open" && argc > 2) {
        return timeOpen(QString::fromLocal8Bit(argv[2]));
    }
    if (mode == "misspell") {
        return timeMisspell(argc > 2 ? QByteArray(argv[2]).toLongLong() : 1000000);
    }
    std::fprintf(stderr, "usage: zantry_open_timing open FILE.zntl | misspell COUNT\n");
    return 2;
}
