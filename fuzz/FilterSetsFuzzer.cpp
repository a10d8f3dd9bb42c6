#include "FuzzInput.h"
#include "filter/FilterSetStore.h"

using namespace zantry;

// A store that loads is saved again and loads back with the same sets.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FilterSetStore store;
    if (!store
             .loadFileOnly(
                 fuzz::scratchFile(QStringLiteral("filtersets.bin"), fuzz::bytesOf(data, size)))
             .ok) {
        return 0;
    }
    const QString copy = fuzz::scratchFolder() + QStringLiteral("/saved.bin");
    if (!store.save(copy)) {
        std::abort();
    }
    FilterSetStore back;
    if (!back.loadFileOnly(copy).ok || back.names() != store.names()) {
        std::abort();
    }
    return 0;
}
