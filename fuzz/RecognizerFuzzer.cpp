#include <QString>

#include "FuzzInput.h"
#include "core/DomainList.h"
#include "import/DomainRecognizer.h"

using namespace zantry;

// The first byte holds the two switches; the rest is a line as UTF-16.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool allowWords = data[0] & 1;
    const bool allowIdn = allowWords || (data[0] & 2);
    const QString line(reinterpret_cast<const QChar*>(data + 1), qsizetype((size - 1) / 2));
    DomainList list;
    importDomainToken(line, list, allowWords, allowIdn);
    return 0;
}
