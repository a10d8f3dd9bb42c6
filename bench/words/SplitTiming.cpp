// Times the word splitter on a list of names: the dictionary load, names per second of the split
// as Split into Words runs it, the same names looked up whole in the dictionary as the floor,
// and the slowest names, each timed alone as the best of RUNS tries (at least three). The load
// and the split are timed both by the clock and by the CPU time of this thread, which a machine
// busy with other work changes less.
// Usage: zantry_split_timing NAMES.txt [RUNS] [SHOWN] [documented|ranked]

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "app/MemorySettingsStore.h"
#include "core/DomainList.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"
#include "words/NameSplitter.h"
#include "words/SplitIntoWords.h"

using namespace zantry;

namespace {

// CPU time of the calling thread, in nanoseconds.
double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: zantry_split_timing NAMES.txt [RUNS] [SHOWN] [documented|ranked]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const size_t shown = argc > 3 ? size_t(std::max(1, std::atoi(argv[3]))) : 10;
    SplitOptions options;
    if (argc > 4 && std::strcmp(argv[4], "ranked") == 0) {
        options.splitMode = SplitOptions::Ranked;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 3;
    }
    DomainList names;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty()) {
            names.append(line);
        }
    }
    std::printf("%lld names\n", static_cast<long long>(names.count()));

    MemorySettingsStore settings;
    Dictionary dictionary;
    double bestLoad = 1e9;
    double bestLoadCpu = 1e9;
    double firstLoad = 0;
    double firstLoadCpu = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer clock;
        clock.start();
        const double cpu = threadCpuNs();
        loadDictionaries(dictionary, settings);
        dictionary.isWord(u"warm");  // the look-up index is built on first use
        if (options.mode() == SplitOptions::Ranked) {
            std::uint32_t ranks[32];
            dictionary.foldedPrefixRanks(u"warm", ranks);  // and the ranks on the first ask
        }
        const double wall = clock.nsecsElapsed() / 1e6;
        const double used = (threadCpuNs() - cpu) / 1e6;
        if (r == 0) {
            firstLoad = wall;
            firstLoadCpu = used;
        }
        bestLoad = std::min(bestLoad, wall);
        bestLoadCpu = std::min(bestLoadCpu, used);
    }
    std::printf(
        "dictionary load: first %.1f ms (%.1f ms CPU), best of %d %.1f ms (%.1f ms CPU), "
        "%lld words\n",
        firstLoad, firstLoadCpu, runs, bestLoad, bestLoadCpu,
        static_cast<long long>(dictionary.words().size()));

    std::printf("mode: %s\n", options.mode() == SplitOptions::Ranked ? "ranked" : "documented");
    double bestSplit = 1e18;
    double bestSplitCpu = 1e18;
    double bestLookup = 1e18;
    std::vector<std::pair<qint64, qsizetype>> slowest;
    for (int r = 0; r < runs; ++r) {
        NameSplitter splitter(dictionary, options.mode());
        QElapsedTimer clock;
        clock.start();
        const double cpu = threadCpuNs();
        qsizetype kept = 0;
        EntryBuffer entry;
        for (qsizetype i = 0; i < names.count(); ++i) {
            kept += splitRow(names.at(i, entry), splitter, dictionary, options).has_value();
        }
        bestSplit = std::min(bestSplit, double(clock.nsecsElapsed()));
        bestSplitCpu = std::min(bestSplitCpu, threadCpuNs() - cpu);
        clock.restart();
        qsizetype words = 0;
        for (qsizetype i = 0; i < names.count(); ++i) {
            const QStringView name = names.at(i, entry);
            const qsizetype dot = name.indexOf(u'.');
            words += dictionary.isWord(dot >= 0 ? name.left(dot) : name);
        }
        bestLookup = std::min(bestLookup, double(clock.nsecsElapsed()));
        if (kept < 0 || words < 0) {
            return 1;
        }
    }
    const double n = double(names.count());
    std::printf("split:        %.0f names/s (best of %d), %.0f names/s of CPU time\n",
                n / (bestSplit / 1e9), runs, n / (bestSplitCpu / 1e9));
    std::printf("whole lookup: %.0f names/s (best of %d)\n", n / (bestLookup / 1e9), runs);

    // Each name alone, the best of several tries, for the slowest list.
    NameSplitter splitter(dictionary, options.mode());
    EntryBuffer entry;
    for (qsizetype i = 0; i < names.count(); ++i) {
        qint64 best = INT64_MAX;
        for (int t = 0; t < std::max(runs, 3); ++t) {
            QElapsedTimer clock;
            clock.start();
            splitRow(names.at(i, entry), splitter, dictionary, options);
            best = std::min(best, clock.nsecsElapsed());
        }
        slowest.emplace_back(best, i);
    }
    std::partial_sort(slowest.begin(), slowest.begin() + std::min(shown, slowest.size()),
                      slowest.end(), std::greater<>());
    std::printf("slowest names (best of %d tries each):\n", std::max(runs, 3));
    for (size_t k = 0; k < std::min(shown, slowest.size()); ++k) {
        std::printf("  %8.1f us  %s\n", slowest[k].first / 1e3,
                    names.at(slowest[k].second, entry).toUtf8().constData());
    }
    return 0;
}
