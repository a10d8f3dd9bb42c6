#include "FuzzInput.h"
#include "app/QSettingsStore.h"

using namespace zantry;

// A hand-edited settings file is read leniently: whatever it holds, reading and writing a value
// works, and the value written reads back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int run = 0;
    // A new name each time: QSettings keeps a parsed file in a cache of its own.
    const QString path = fuzz::scratchFile(QStringLiteral("settings-%1.ini").arg(++run % 2),
                                           fuzz::bytesOf(data, size));
    QSettingsStore store(path);
    for (const char16_t* key : {u"Run Count", u"Data Directory", u"WindowPlacement", u"A"}) {
        store.read(QStringLiteral("Settings"), QString::fromUtf16(key));
    }
    store.write(QStringLiteral("Settings"), QStringLiteral("Fuzzed"), QStringLiteral("v\n\"\\"));
    const auto value = store.read(QStringLiteral("Settings"), QStringLiteral("Fuzzed"));
    if (!value || *value != SettingsStore::Value(QStringLiteral("v\n\"\\"))) {
        std::abort();
    }
    return 0;
}
