/*
 * Turns bytes of a declared character set into text, and text into Windows-1252 bytes, with ICU
 * converters. detectCharset() searches a page for a known declaration and gives a code page
 * number; CharsetDecoder maps that number to an ICU name and keeps one open converter for the
 * whole body. Pieces go through decode() in order, then finish() once, since the converter carries
 * an incomplete character between calls. encodeAnsi() stands apart and opens its own converter for
 * each call.
 */
#include "import/Charset.h"

#include <QByteArray>

#include <unicode/ucnv.h>

#include <iterator>

namespace zantry {

namespace {

struct CharsetKey {
    const char* key;
    int codePage;
};

// In the order they are looked for; the first one found decides.
constexpr CharsetKey kCharsetKeys[] = {
    {"charset=UTF-8", 65001},       {"encoding=\"UTF-8\"", 65001},  {"charset=us-ascii", 20127},
    {"charset=usascii", 20127},     {"charset=gb2312", 20936},      {"charset=ISO-8859-1", 28591},
    {"charset=ISO-8859-2", 28592},  {"charset=ISO-8859-3", 28593},  {"charset=ISO-8859-4", 28594},
    {"charset=ISO-8859-5", 28595},  {"charset=ISO-8859-6", 28596},  {"charset=ISO-8859-7", 28597},
    {"charset=ISO-8859-8", 28598},  {"charset=ISO-8859-9", 28599},  {"charset=ISO-8859-13", 28603},
    {"charset=ISO-8859-15", 28605}, {"charset=EUC-CN", 51936},      {"charset=hz-gb-2312", 52936},
    {"charset=x-cp50227", 50227},   {"charset=iso-2022-kr", 50225}, {"charset=x-iscii-de", 57002},
    {"charset=x-iscii-be", 57003},  {"charset=x-iscii-ta", 57004},  {"charset=x-iscii-te", 57005},
    {"charset=x-iscii-as", 57006},  {"charset=x-iscii-or", 57007},  {"charset=x-iscii-ka", 57008},
    {"charset=x-iscii-ma", 57009},  {"charset=x-iscii-gu", 57010},  {"charset=x-iscii-pa", 57011},
};

// ICU's names for the code pages of the table.
struct CodePageName {
    int codePage;
    const char* icuName;
};

// Each code page in kCharsetKeys needs a row here; one without a row makes CharsetDecoder fall
// back to UTF-8.
constexpr CodePageName kCodePageNames[] = {
    {65001, "UTF-8"},       {20127, "US-ASCII"},    {20936, "GB2312"},     {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {51936, "EUC-CN"},     {52936, "HZ-GB-2312"},
    {50227, "ISO-2022-CN"}, {50225, "ISO-2022-KR"}, {57002, "x-iscii-de"}, {57003, "x-iscii-be"},
    {57004, "x-iscii-ta"},  {57005, "x-iscii-te"},  {57006, "x-iscii-as"}, {57007, "x-iscii-or"},
    {57008, "x-iscii-ka"},  {57009, "x-iscii-ma"},  {57010, "x-iscii-gu"}, {57011, "x-iscii-pa"},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `key` occurs in the lower-cased text, ignoring ASCII case; for the Latin-1 key, only
// where no further digit follows, so that "-13" and "-15" reach their own rows.
bool containsKey(const QByteArray& folded, QByteArrayView key, bool wholeNumber) {
    const QByteArray foldedKey = key.toByteArray().toLower();
    // A match refused for its trailing digit does not end the search: after "charset=iso-8859-15",
    // a later "charset=iso-8859-1" in the same text still counts.
    for (qsizetype at = folded.indexOf(foldedKey); at >= 0;
         at = folded.indexOf(foldedKey, at + 1)) {
        const qsizetype end = at + foldedKey.size();
        if (!wholeNumber || end >= folded.size() || !isDigit(folded[end])) {
            return true;
        }
    }
    return false;
}

// The caller owns the converter and must close it. The result is null when the code page has no
// row or ICU cannot open the name.
UConverter* openConverter(int codePage) {
    for (const CodePageName& name : kCodePageNames) {
        if (name.codePage == codePage) {
            UErrorCode status = U_ZERO_ERROR;
            UConverter* converter = ucnv_open(name.icuName, &status);
            if (U_SUCCESS(status)) {
                return converter;
            }
            ucnv_close(converter);
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

int detectCharset(QByteArrayView text) {
    const QByteArray folded = text.toByteArray().toLower();
    // Table order decides, not position in the text: a page with "charset=gb2312" first and
    // "charset=utf-8" further down gives 65001.
    for (const CharsetKey& k : kCharsetKeys) {
        // Only the ISO-8859-1 key is the beginning of other keys, those of -13 and -15, and it
        // stands before them in the table, so it alone needs the digit test.
        if (containsKey(folded, k.key, k.codePage == 28591)) {
            return k.codePage;
        }
    }
    return 0;
}

QByteArray encodeAnsi(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &status);
    if (U_FAILURE(status)) {
        ucnv_close(converter);
        return text.toLatin1();
    }
    // One byte per UTF-16 unit at most, and '?' for what the code page lacks.
    QByteArray out(text.size() + 1, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, out.data(), static_cast<int32_t>(out.size()),
                                           reinterpret_cast<const UChar*>(text.utf16()),
                                           static_cast<int32_t>(text.size()), &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) {
        return text.toLatin1();
    }
    // The length leaves out the terminating zero that the extra byte made room for: three ASCII
    // characters use a buffer of 4 and give 3 bytes.
    out.truncate(length);
    return out;
}

// Defined here so that the header needs no ICU types. It owns the handle; ucnv_close() accepts
// null.
struct CharsetDecoder::Converter {
    UConverter* handle = nullptr;
    ~Converter() { ucnv_close(handle); }
};

CharsetDecoder::CharsetDecoder(int codePage)
    : converter_(std::make_unique<Converter>()), codePage_(codePage) {
    converter_->handle = openConverter(codePage);
    if (!converter_->handle) {
        // codePage() must report what is really used. A page without a declaration arrives here
        // too: detectCharset() gives 0, which has no row.
        codePage_ = kCodePageUtf8;
        converter_->handle = openConverter(kCodePageUtf8);
    }
}

// Must stay in this file, where Converter is a complete type that unique_ptr can delete.
CharsetDecoder::~CharsetDecoder() = default;

QString CharsetDecoder::decode(QByteArrayView bytes) {
    return convert(bytes, false);
}

QString CharsetDecoder::finish() {
    // Flushing without new bytes tells ICU that the input is over, so a character still incomplete
    // is dealt with now instead of being held back.
    return convert({}, true);
}

QString CharsetDecoder::convert(QByteArrayView bytes, bool flush) {
    QString out;
    if (!converter_->handle) {
        return QString::fromUtf8(bytes);
    }
    const char* source = bytes.data();
    const char* sourceEnd = source + bytes.size();
    // A byte never yields more than two UTF-16 units; the loop still copes with more.
    QString buffer(bytes.size() * 2 + 16, Qt::Uninitialized);
    // ICU moves source and target forward, so a further round goes on where the last one stopped
    // and reuses the buffer. Ten bytes get 36 units; finish(), with no bytes, still has 16.
    for (;;) {
        UChar* target = reinterpret_cast<UChar*>(buffer.data());
        UChar* const targetStart = target;
        // Needs a fresh status each round, since ICU calls return at once when handed a failure
        // code.
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter_->handle, &target, targetStart + buffer.size(), &source, sourceEnd,
                       nullptr, flush, &status);
        out.append(QStringView(targetStart, target - targetStart));
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
    }
    return out;
}

}  // namespace zantry
