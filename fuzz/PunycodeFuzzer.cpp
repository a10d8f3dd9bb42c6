#include <QString>

#include <vector>

#include "FuzzInput.h"
#include "import/DomainRecognizer.h"
#include "import/Punycode.h"

using namespace zantry;

// Decoding takes any text; encoding what was decoded and decoding that again gives the same
// code points. The domain-level converters run on the same bytes as UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const char> text(reinterpret_cast<const char*>(data), size);
    std::vector<char32_t> points(256);
    std::size_t count = 0;
    if (punycodeDecode(text, points, count) == PunycodeStatus::Success) {
        std::vector<char> encoded(1024);
        std::size_t length = 0;
        if (punycodeEncode(std::span(points.data(), count), {}, encoded, length) ==
            PunycodeStatus::Success) {
            std::vector<char32_t> again(256);
            std::size_t againCount = 0;
            if (punycodeDecode(std::span(encoded.data(), length), again, againCount) !=
                    PunycodeStatus::Success ||
                againCount != count ||
                !std::equal(points.begin(), points.begin() + qsizetype(count), again.begin())) {
                std::abort();
            }
        }
    }
    const QString name(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));
    QString ascii;
    QString unicode;
    domainToAscii(name, ascii);
    domainToUnicode(name, unicode);
    return 0;
}
