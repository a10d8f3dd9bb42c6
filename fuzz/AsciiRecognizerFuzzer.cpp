#include <QString>

#include <cstdlib>

#include "FuzzInput.h"
#include "import/AsciiRecognizer.h"
#include "import/DomainRecognizer.h"

using namespace zantry;

// The byte form of the recogniser against the reference on the same ASCII token: the first
// byte holds the two switches, the rest (high bits dropped) is the token.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool allowWords = data[0] & 1;
    const bool allowIdn = allowWords || (data[0] & 2);
    QByteArray token(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    for (char& c : token) {
        c = char(c & 0x7F);
    }
    char out[256];
    qsizetype length = 0;
    const AsciiVerdict verdict = recognizeAsciiToken(token, allowWords, allowIdn, out, length);
    QStringView name;
    const bool accepted =
        recognizeDomainToken(QString::fromLatin1(token), allowWords, allowIdn, name);
    if (verdict == AsciiVerdict::Unsure) {
        return 0;
    }
    if ((verdict == AsciiVerdict::Accepted) != accepted ||
        (accepted && name != QLatin1StringView(out, length))) {
        std::abort();
    }
    return 0;
}
