#include "import/TextScan.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#include "app/Progress.h"
#include "core/TextRules.h"
#include "import/AsciiRecognizer.h"
#include "import/DomainRecognizer.h"
#include "import/LineReader.h"
#include "import/TextImport.h"

namespace zantry {

namespace {

constexpr qint64 kChunkBytes = 4 << 20;
constexpr qsizetype kMaxLineLength = LineReader::kDefaultMaxLineLength;
// Bytes that decode to more than kMaxLineLength characters however they are made up: no
// sequence, valid or not, gives fewer than one character per three bytes.
constexpr qsizetype kLongLineBytes = 3 * kMaxLineLength + 8;

class Scanner {
public:
    Scanner(bool allowIdn, ImportedNames& names) : allowIdn_(allowIdn), names_(names) {}

    // One line without its terminator; `ended` tells whether an LF followed it (its CR, if
    // any, is still on it then). `ascii` tells whether it is plain ASCII.
    void line(QByteArrayView bytes, bool ended, bool ascii) {
        if (ended && bytes.endsWith('\r')) {
            bytes.chop(1);
        }
        if (count_ > 0 && !xml_ && bytes.size() <= kMaxLineLength && ascii) {
            qsizetype length = 0;
            switch (recognizeAsciiToken(bytes, false, allowIdn_, name_, length)) {
                case AsciiVerdict::Accepted:
                    names_.takeAscii(QByteArrayView(name_, length));
                    ++count_;
                    return;
                case AsciiVerdict::Rejected:
                    return;
                case AsciiVerdict::Unsure:
                    break;
            }
        }
        decodedLine(bytes, ended);
    }

    bool stopped() const { return stopped_; }
    qint64 count() const { return count_; }

private:
    // LineReader's road: decoded with the line end still behind it (an invalid sequence at the
    // end of a line then reads as it does in the middle of a file), cut at the length limit. A
    // line without an end (the last one, or the head of an overlong one) goes through a
    // LineReader of its own, which alone knows what it makes of a sequence cut by the end of
    // the input; the line feed before it keeps a mark at its start from reading as the file's.
    void decodedLine(QByteArrayView bytes, bool ended) {
        raw_.truncate(0);
        if (!ended) {
            raw_ += '\n';
        }
        raw_.append(bytes.data(), bytes.size());
        QStringView text;
        if (ended) {
            raw_ += '\n';
            text_ = decoder_.decode(raw_);
            decoder_.resetState();
            text = QStringView(text_).chopped(1);
        } else {
            QBuffer device(&raw_);
            device.open(QIODevice::ReadOnly);
            LineReader reader(device);
            if (!reader.readLine(text) || !reader.readLine(text)) {
                return;
            }
            text_ = text.toString();
            text = text_;
        }
        text = text.first(std::min(text.size(), kMaxLineLength));
        if (count_ == 0) {
            if (text::containsIgnoreCase(text, u"<!DOCTYPE HTML")) {
                stopped_ = true;
                return;
            }
            if (text::containsIgnoreCase(text, u"<?xml")) {
                xml_ = true;
            }
        }
        if (xml_) {
            text = stripMarkup(text, stripped_);
        }
        QStringView name;
        if (recognizeDomainToken(text, false, allowIdn_, name)) {
            names_.take(name);
            ++count_;
        }
    }

    const bool allowIdn_;
    ImportedNames& names_;
    qint64 count_ = 0;
    bool xml_ = false;
    bool stopped_ = false;
    char name_[256];
    QByteArray raw_;
    QString text_;
    QString stripped_;
    // A mark inside the text is a character, as it is to LineReader after the file's start.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom};
};

}  // namespace

qint64 scanTextFile(QIODevice& file, bool allowIdn, ImportedNames& names, Progress& progress) {
    const qint64 size = file.isSequential() ? 0 : file.size();
    QByteArray buffer(kChunkBytes, Qt::Uninitialized);
    qsizetype held = 0;  // bytes of an unfinished line at the front of the buffer
    qint64 read = 0;
    bool first = true;
    bool skipping = false;  // inside an overlong line whose head has been taken
    Scanner scanner(allowIdn, names);
    for (;;) {
        if (buffer.size() - held < kChunkBytes / 2) {
            buffer.resize(held + kChunkBytes);
        }
        qint64 got = file.read(buffer.data() + held, buffer.size() - held);
        if (got == 0 && file.isSequential() && !file.atEnd() && file.waitForReadyRead(-1)) {
            continue;
        }
        got = std::max<qint64>(got, 0);
        read += got;
        qsizetype start = 0;
        const qsizetype end = held + qsizetype(got);
        if (first && (end >= 3 || got == 0)) {
            first = false;
            const QByteArrayView head(buffer.constData(), end);
            if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
                return -1;
            }
            if (head.startsWith("\xEF\xBB\xBF")) {
                start = 3;
            }
        } else if (first) {
            held = end;
            continue;
        }
        const char* data = buffer.constData();
        // Where the next byte beyond ASCII is: lines before it are plain, and a drop list of
        // plain lines is looked at once, not line by line.
        const auto nextHigh = [&](qsizetype from) {
            return from + firstNonAscii(QByteArrayView(data + from, end - from));
        };
        qsizetype high = nextHigh(start);
        while (!scanner.stopped()) {
            const void* lf = std::memchr(data + start, '\n', size_t(end - start));
            if (!lf) {
                break;
            }
            const qsizetype at = static_cast<const char*>(lf) - data;
            if (skipping) {
                skipping = false;
            } else {
                scanner.line(QByteArrayView(data + start, at - start), true, at <= high);
            }
            start = at + 1;
            if (high < start) {
                high = nextHigh(start);
            }
        }
        if (got == 0 || scanner.stopped()) {
            if (!scanner.stopped() && !skipping && start < end) {
                const QByteArrayView rest(data + start, end - start);
                scanner.line(rest, false, isAscii(rest));
            }
            break;
        }
        if (!skipping && end - start > kLongLineBytes) {
            // Only the head of an overlong line counts, as LineReader keeps only its head;
            // the rest up to the line end is read past, not held.
            const QByteArrayView head(data + start, kLongLineBytes);
            scanner.line(head, false, isAscii(head));
            skipping = true;
        }
        if (skipping) {
            start = end;
        }
        held = end - start;
        std::memmove(buffer.data(), data + start, size_t(held));
        if (size > 0) {
            progress.setProgress(int(std::min(read, size) * 100 / size));
        }
        if (progress.takeCancel()) {
            break;
        }
    }
    return scanner.count();
}

}  // namespace zantry
