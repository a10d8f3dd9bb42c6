#include <QBuffer>

#include "FuzzInput.h"
#include "import/LineReader.h"
#include "import/TextImport.h"
#include "import/run/TextImportRun.h"
#include "support/ScriptedProject.h"

using namespace zantry;

namespace {

QStringList readAll(QByteArray bytes, qint64 chunk, qsizetype maxLine) {
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    LineReader reader(in, chunk, maxLine);
    QStringList lines;
    QStringView line;
    while (reader.readLine(line)) {
        lines.append(line.toString());
    }
    return lines;
}

}  // namespace

// The first byte chooses XML mode and the line reader's chunk size. The lines must not depend
// on where the chunks end; the import runs on the rest.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t mode = data[0];
    QByteArray text = fuzz::bytesOf(data + 1, size - 1);
    const qsizetype maxLine = 64;
    if (readAll(text, 4 + (mode >> 1) % 13, maxLine) != readAll(text, 1 << 13, maxLine)) {
        std::abort();
    }
    if (mode & 1) {
        text.prepend("<?xml version=\"1.0\"?>\n");
    }
    testing::ScriptedProject p;
    importTextFile(p.layer, fuzz::scratchFile(QStringLiteral("list.txt"), text));
    return 0;
}
