#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include "core/DomainList.h"
#include "import/DomainRecognizer.h"

namespace {

// A small batch into a reserved list keeps the list's buffers in reused heap memory; otherwise
// the figure is dominated by page faults of freshly grown memory, the allocator's cost.
constexpr int kLines = 1024;

QStringList makeLines(const QString& pattern) {
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        lines.append(pattern.arg(i));
    }
    return lines;
}

void importAll(benchmark::State& state, const QStringList& lines, bool allowIdn) {
    for (auto _ : state) {
        zantry::DomainList list;
        list.reserve(kLines, kLines * 32);
        for (const QString& line : lines) {
            zantry::importDomainToken(line, list, false, allowIdn);
        }
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void BM_ImportCsvLine(benchmark::State& state) {
    importAll(state, makeLines(QStringLiteral("Example-Name%1.com,2026-12-14,15,USD")),
              state.range(0) != 0);
}
BENCHMARK(BM_ImportCsvLine)->Arg(1)->Arg(0)->ArgName("allowIdn");

void BM_ImportPlainName(benchmark::State& state) {
    importAll(state, makeLines(QStringLiteral("example-name%1.com")), true);
}
BENCHMARK(BM_ImportPlainName);

void BM_ImportXnName(benchmark::State& state) {
    importAll(state, makeLines(QStringLiteral("xn--bcher-kva%1.de")), true);
}
BENCHMARK(BM_ImportXnName);

}  // namespace
