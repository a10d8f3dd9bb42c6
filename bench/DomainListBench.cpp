/*
 * Measures how fast a DomainList takes appended names, is stored to an in-memory archive and is
 * loaded back. The append benchmark grows a new list in each iteration; the two archive benchmarks
 * get their input from makeList outside the timed loop. Each handles 1 << 20 = 1,048,576 names per
 * iteration and reports its rate in names.
 */
#include <QBuffer>

#include <benchmark/benchmark.h>

#include "core/DomainList.h"
#include "core/ObjectArchive.h"

namespace {

zantry::DomainList makeList(qsizetype n) {
    zantry::DomainList list;
    list.reserve(n, n * 16);
    for (qsizetype i = 0; i < n; ++i) {
        list.append(QStringLiteral("name%1-example.com").arg(i));
    }
    return list;
}

void BM_Append(benchmark::State& state) {
    const QString name = QStringLiteral("some-domain-name.com");
    for (auto _ : state) {
        // Nothing is reserved here, so the figure includes the growth of the list as well as its
        // destruction at the end of the loop body.
        zantry::DomainList list;
        for (int64_t i = 0; i < state.range(0); ++i) {
            list.append(name);
        }
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Append)->Arg(1 << 20);

void BM_StoreList(benchmark::State& state) {
    const zantry::DomainList list = makeList(state.range(0));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        zantry::ObjectArchive ar(buffer, zantry::ObjectArchive::Storing);
        list.store(ar);
        // The archive is still alive when the size is read, so whatever it holds back has to reach
        // the buffer first.
        ar.flush();
        benchmark::DoNotOptimize(buffer.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreList)->Arg(1 << 20);

void BM_LoadList(benchmark::State& state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The scope destroys the archive before buffer.data() is read. No flush is called here, so
        // the bytes depend on the destructor handing over the rest.
        zantry::ObjectArchive ar(buffer, zantry::ObjectArchive::Storing);
        makeList(state.range(0)).store(ar);
    }
    const QByteArray bytes = buffer.data();
    for (auto _ : state) {
        // QBuffer wants a pointer to a non-const array. The copy shares its data with bytes as
        // long as neither is written, so it adds little to the time.
        QByteArray copy = bytes;
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        zantry::ObjectArchive ar(in, zantry::ObjectArchive::Loading);
        zantry::DomainList list;
        list.load(ar);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadList)->Arg(1 << 20);

}  // namespace
