#include <QBuffer>

#include "FuzzInput.h"
#include "app/KindedIniFormat.h"

using namespace zantry;

namespace {

QSettings::SettingsMap read(QByteArray bytes) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    if (!readKindedIni(in, map)) {
        std::abort();
    }
    return map;
}

QByteArray written(const QSettings::SettingsMap& map) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    if (!writeKindedIni(out, map)) {
        std::abort();
    }
    return bytes;
}

// A name the store can look up: "section/key", neither part empty nor holding a slash.
bool storable(const QString& name) {
    const qsizetype slash = name.indexOf(u'/');
    return slash > 0 && slash + 1 < name.size() && name.indexOf(u'/', slash + 1) < 0 &&
           !name.contains(u'\\');
}

}  // namespace

// A hand-edited settings file is read leniently, whatever it holds. Written back, every value
// under a name the store can look up reads back as it was, with its kind; what a written file
// reads as survives any further round unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QSettings::SettingsMap first = read(fuzz::bytesOf(data, size));
    const QByteArray once = written(first);
    const QSettings::SettingsMap second = read(once);
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        if (storable(it.key()) && second.value(it.key()) != it.value()) {
            std::abort();
        }
    }
    if (read(written(second)) != second) {
        std::abort();
    }
    return 0;
}
