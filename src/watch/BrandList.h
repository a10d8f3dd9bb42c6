#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

class QIODevice;

namespace zantry {

// One brand to watch: its label ("paypal") and, when it was given as a domain, the rest after
// the label ("com", "co.uk"). Both are case-folded, IDN labels decoded.
struct Brand {
    QString label;
    QString tld;

    // "label.tld", or the label alone.
    QString domain() const { return tld.isEmpty() ? label : label + u'.' + tld; }
    friend bool operator==(const Brand&, const Brand&) = default;
};

// Reads a brand list: one label or domain per line, "#" starts a comment, blank lines and
// repeats are skipped. Every refusal names the line, so a long list can be put right.
class BrandListParser {
    Q_DECLARE_TR_FUNCTIONS(BrandListParser)

public:
    // Brands shorter than this match a large share of any list.
    static constexpr int kMinLength = 3;
    static constexpr int kMaxLength = 63;
    static constexpr qsizetype kMaxBrands = 100000;

    // False, with error() set, when the line is refused.
    bool addLine(QStringView line);
    const QList<Brand>& brands() const { return brands_; }
    const QString& error() const { return error_; }

private:
    QList<Brand> brands_;
    QSet<QString> domains_;
    QString error_;
    qsizetype lineNumber_ = 0;
};

// A brand list file as the program reads text files (UTF-8, UTF-16 or the ANSI code page), a
// line at a time, so that a huge file is refused at the limit instead of read whole.
QList<Brand> readBrandList(QIODevice& device, QString& error);

// The whole text at once; an empty result with `error` set when a line was refused.
QList<Brand> parseBrandList(QStringView text, QString& error);

}  // namespace zantry
