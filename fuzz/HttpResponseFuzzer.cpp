#include <QByteArrayView>

#include "FuzzInput.h"
#include "import/HttpJob.h"

using namespace zantry;

// The response head runs up to the first empty line, the body after it. The job only follows
// http and https, and a redirect it resolves stays on one of the two.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype split = bytes.indexOf("\r\n\r\n");
    split = split < 0 ? bytes.size() : split + 4;
    for (const char16_t* from :
         {u"http://drops.example:8080/lists/today.txt", u"https://drops.example/a/b/c?x=1"}) {
        HttpJob::inspectResponse(QString::fromUtf16(from), bytes.first(split), bytes.sliced(split));
    }
    return 0;
}
