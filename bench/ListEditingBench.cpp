/*
 * Times two whole-list edits, duplicate removal and lowercasing, on a million generated names.
 * Each benchmark builds its names once, then gives every iteration a fresh list made from them
 * while the clock is paused, because the edits change the list they are given. Throughput is
 * reported in input names, whatever number is left afterwards.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "app/Progress.h"
#include "commands/ListEditing.h"
#include "core/DomainList.h"

namespace {

// Takes the progress calls without doing anything, so no dialog work enters the figure; takeCancel
// always answers false, so no cancel is ever requested.
class NoProgress : public zantry::Progress {
public:
    bool createProgress() override { return true; }
    void setProgressMessage(const QString&) override {}
    void setProgress(int) override {}
    bool takeCancel() override { return false; }
    void closeProgress() override {}
};

// Plausible names in mixed case, about one in ten repeated with other capitals.
zantry::DomainList makeNames(qsizetype n) {
    static const char16_t* const words[] = {u"shop",  u"Cloud", u"green", u"DATA", u"home",
                                            u"Smart", u"best",  u"city",  u"pro",  u"web"};
    static const char16_t* const tlds[] = {u".com", u".NET", u".org", u".de", u".io"};
    // The fixed seed gives the same names on each run, which keeps figures comparable.
    std::mt19937 rng(7);
    zantry::DomainList list;
    list.reserve(n, n * 20);
    for (qsizetype i = 0; i < n; ++i) {
        // The name's letters and digits depend on id alone, so a repeated id repeats the name
        // apart from its first letter's case. Id 123 gives DATA, 123, green and .de:
        // "DATA123green.de".
        const qsizetype id = rng() % 10 == 0 ? qsizetype(rng() % (i + 1)) : i;
        QString name = QString::fromUtf16(words[id % 10]) + QString::number(id) +
                       QString::fromUtf16(words[(id / 10) % 10]) + QString::fromUtf16(tlds[id % 5]);
        if (rng() % 2) {
            name[0] = name[0].toUpper();
        }
        list.append(name);
    }
    return list;
}

void BM_RemoveDuplicates(benchmark::State& state) {
    const zantry::DomainList names = makeNames(state.range(0));
    for (auto _ : state) {
        // Without a new list here, later iterations would time a list whose duplicates are already
        // gone.
        state.PauseTiming();
        zantry::DomainList list = names;
        state.ResumeTiming();
        zantry::removeDuplicates(list);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RemoveDuplicates)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_LowercaseEntries(benchmark::State& state) {
    const zantry::DomainList names = makeNames(state.range(0));
    NoProgress progress;
    for (auto _ : state) {
        state.PauseTiming();
        zantry::DomainList list = names;
        state.ResumeTiming();
        zantry::lowercaseEntries(list, progress);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LowercaseEntries)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
