/*
 * Turns the lines of a brand list into Brand values, stopping at the first line it refuses. One
 * entry point pulls lines from a device and the other cuts them from a text, but both feed a
 * BrandListParser, which holds the line counter, the brands so far and the set that drops repeats.
 * A refusal discards the brands already read, so an empty result means failure only when the error
 * is set.
 */
#include "watch/BrandList.h"

#include <algorithm>

#include "filter/TokenMatcher.h"
#include "import/DomainRecognizer.h"
#include "import/LineReader.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

// Marks are let in because many scripts write vowels as combining signs, which are not letters.
bool brandChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'-' || c == u'.';
}

qsizetype codePoints(QStringView s) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Skipping low surrogates makes a surrogate pair count as one.
        n += !s[i].isLowSurrogate();
    }
    return n;
}

}  // namespace

bool BrandListParser::addLine(QStringView line) {
    // Counted before any return, so blank and comment lines count too and the number matches the
    // one an editor shows.
    ++lineNumber_;
    const qsizetype hash = line.indexOf(u'#');
    QStringView text = (hash >= 0 ? line.first(hash) : line).trimmed();
    if (text.isEmpty()) {
        return true;
    }
    QString folded(text.size(), Qt::Uninitialized);
    foldCase(text, reinterpret_cast<char16_t*>(folded.data()));
    if (folded.startsWith(u"www."_s)) {
        folded.remove(0, 4);
    }
    // "paypal.com." and "paypal.com" become the same brand; a line of dots alone ends up empty and
    // is refused below.
    while (folded.endsWith(u'.')) {
        folded.chop(1);
    }
    if (folded.contains(u"xn--"_s)) {
        QString decoded;
        // When decoding fails, the "xn--" form is kept and checked as it stands.
        if (domainToUnicode(folded, decoded)) {
            folded = decoded;
        }
    }
    const bool wellFormed = !folded.isEmpty() && !folded.startsWith(u'.') &&
                            !folded.contains(u".."_s) &&
                            std::all_of(folded.begin(), folded.end(), brandChar);
    if (!wellFormed) {
        error_ = tr("Line %1 of the brand list is not a label or a domain name: \"%2\".")
                     .arg(lineNumber_)
                     .arg(text.toString());
        return false;
    }
    // The first dot ends the label: "paypal.co.uk" gives "paypal" and "co.uk".
    const qsizetype dot = folded.indexOf(u'.');
    Brand brand{dot < 0 ? folded : folded.first(dot), dot < 0 ? QString() : folded.sliced(dot + 1)};
    const qsizetype length = codePoints(brand.label);
    if (length < kMinLength) {
        error_ = tr("The brand \"%1\" on line %2 is shorter than 3 characters: it would match "
                    "almost every name.")
                     .arg(brand.label)
                     .arg(lineNumber_);
        return false;
    }
    if (length > kMaxLength) {
        error_ = tr("The brand on line %1 is longer than 63 characters, the longest a label can "
                    "be.")
                     .arg(lineNumber_);
        return false;
    }
    // Comes before the limit check, so a repeat is still accepted when the list is full. The whole
    // domain is compared: "paypal" and "paypal.com" are two brands.
    if (domains_.contains(brand.domain())) {
        return true;
    }
    if (brands_.size() == kMaxBrands) {
        error_ =
            tr("The brand list holds more than 100,000 brands; watch for them in several "
               "runs.");
        return false;
    }
    // Must precede the move below, which leaves `brand` without its text.
    domains_.insert(brand.domain());
    brands_.append(std::move(brand));
    return true;
}

QList<Brand> readBrandList(QIODevice& device, QString& error) {
    BrandListParser parser;
    LineReader reader(device);
    QStringView line;
    while (reader.readLine(line)) {
        if (!parser.addLine(line)) {
            error = parser.error();
            return {};
        }
    }
    error.clear();
    return parser.brands();
}

QList<Brand> parseBrandList(QStringView text, QString& error) {
    BrandListParser parser;
    while (!text.isEmpty()) {
        const qsizetype lf = text.indexOf(u'\n');
        const QStringView line = lf < 0 ? text : text.first(lf);
        // Without a line feed this was the last line, and the emptied text ends the loop.
        text = lf < 0 ? QStringView() : text.sliced(lf + 1);
        if (!parser.addLine(line)) {
            error = parser.error();
            return {};
        }
    }
    error.clear();
    return parser.brands();
}

}  // namespace zantry
