#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace zantry {

inline constexpr int kCodePageUtf8 = 65001;

// The code page that a page's headers or text declare ("charset=ISO-8859-15" gives 28605), or 0
// when none of the known declarations occurs. The table is searched in order, ignoring case.
int detectCharset(QByteArrayView text);

// The text in the system's ANSI code page, Windows-1252, as form data is sent.
QByteArray encodeAnsi(const QString& text);

// Decodes a body that arrives in pieces. A character cut between two pieces is decoded whole,
// since the converter keeps its state from one piece to the next.
class CharsetDecoder {
public:
    // A code page without a converter decodes as UTF-8.
    explicit CharsetDecoder(int codePage);
    ~CharsetDecoder();
    CharsetDecoder(const CharsetDecoder&) = delete;
    CharsetDecoder& operator=(const CharsetDecoder&) = delete;

    // The code page actually used.
    int codePage() const { return codePage_; }
    QString decode(QByteArrayView bytes);
    // What is left of an unfinished character at the end of the body.
    QString finish();

private:
    QString convert(QByteArrayView bytes, bool flush);

    struct Converter;
    std::unique_ptr<Converter> converter_;
    int codePage_;
};

}  // namespace zantry
