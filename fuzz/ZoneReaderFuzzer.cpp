#include <string>
#include <vector>

#include "FuzzInput.h"
#include "zone/ZoneReader.h"

using namespace zantry;

namespace {

struct Read {
    std::vector<std::string> names;
    qint64 skipped = 0;
    QString error;
};

Read readZone(const QByteArray& text, qsizetype piece) {
    Read r;
    ZoneReader reader(
        [&](std::string_view name) {
            r.names.emplace_back(name);
            return true;
        },
        QStringLiteral("com"));
    for (qsizetype at = 0; at < text.size(); at += piece) {
        if (!reader.feed(QByteArrayView(text).sliced(at, std::min(piece, text.size() - at)))) {
            break;
        }
    }
    reader.finish();
    r.skipped = reader.skippedLines();
    r.error = reader.error();
    return r;
}

}  // namespace

// The first byte chooses the size of the pieces the text is fed in. What the reader yields
// must not depend on them, and every name must be one registrable label below the origin.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray text = fuzz::bytesOf(data + 1, size - 1);
    const Read cut = readZone(text, 1 + data[0] % 17);
    const Read whole = readZone(text, std::max<qsizetype>(text.size(), 1));
    if (cut.names != whole.names || cut.skipped != whole.skipped || cut.error != whole.error) {
        std::abort();
    }
    for (const std::string& name : whole.names) {
        if (name.size() < 5 || !name.ends_with(".com") ||
            name.substr(0, name.size() - 4).find('.') != std::string::npos) {
            std::abort();
        }
        for (char c : name) {
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                  c == '.')) {
                std::abort();
            }
        }
    }
    return 0;
}
