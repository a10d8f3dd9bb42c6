#include <QString>

#include <vector>

#include "watch/WatchIndex.h"

using namespace zantry;

// The first byte picks the kinds and distances; the rest is UTF-16 text whose first form feed
// ends the brand list, and whose lines after it are the scanned names. Every hit must name a
// real brand with a kind that was asked for, and the index must not grow while scanning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    WatchOptions options;
    for (int k = 0; k < kWatchKindCount; ++k) {
        options.set(WatchKind(k), (data[0] >> k) & 1);
    }
    options.longDistance = (data[0] >> 6) & 3;
    options.shortDistance = options.longDistance > 0 ? 1 : 0;
    const QString text(reinterpret_cast<const QChar*>(data + 1), qsizetype((size - 1) / 2));
    const qsizetype split = text.indexOf(u'\f');
    QString error;
    const QList<Brand> brands = parseBrandList(split < 0 ? text : text.first(split), error);
    if (brands.isEmpty()) {
        return 0;
    }
    auto index = WatchIndex::build(brands, options, error);
    if (!index) {
        return 0;
    }
    const size_t memory = index->memoryUsage();
    std::vector<WatchHit> hits;
    const QStringView names = split < 0 ? QStringView() : QStringView(text).sliced(split + 1);
    for (const QStringView name : names.tokenize(u'\n')) {
        index->scan(name, hits);
        for (const WatchHit& h : hits) {
            if (h.brand < 0 || h.brand >= brands.size() || !options.has(h.kind) || h.distance < 0) {
                __builtin_trap();
            }
        }
    }
    if (index->memoryUsage() != memory) {
        __builtin_trap();
    }
    return 0;
}
