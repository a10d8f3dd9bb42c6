/*
 * Reads arbitrary bytes as a list, writes it out and reads that back, aborting on any failure
 * after the first read.
 */
#include <QBuffer>

#include "FuzzInput.h"
#include "cli/ListText.h"
#include "core/DomainList.h"

using namespace zantry;

// What zantry-cli reads it writes back so that it reads the same entries again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = fuzz::bytesOf(data, size);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    DomainList list;
    if (!cli::readList(in, list)) {
        return 0;
    }
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!cli::writeList(out, list)) {
        std::abort();
    }
    // Reopening changes the mode and puts the position back at the start of the written bytes.
    out.close();
    out.open(QIODevice::ReadOnly);
    DomainList back;
    if (!cli::readList(out, back) || back.count() != list.count()) {
        std::abort();
    }
    // Two buffers, because both entries are in use at once during the comparison.
    EntryBuffer eb;
    EntryBuffer el;
    for (qsizetype i = 0; i < list.count(); ++i) {
        if (back.at(i, eb) != list.at(i, el)) {
            std::abort();
        }
    }
    return 0;
}
