#include "core/Variant.h"

#include <QDate>

#include <cmath>

using namespace Qt::StringLiterals;

namespace zantry {

namespace {

// Days from 1 January 100 to 31 December 9999 are all an OLE date can name.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958466.0;

bool isFloating(quint16 type) {
    return type == VT_R4 || type == VT_R8 || type == VT_DATE;
}

// printf's %G with `digits` significant digits, the way OLE prints floats: no trailing zeros,
// an exponent only for very large or very small magnitudes, and never a negative zero.
QString formatReal(double v, int digits) {
    if (!std::isfinite(v))
        return {};
    if (v == 0)
        return u"0"_s;
    return QString::number(v, 'G', digits);
}

QString formatCurrency(qint64 tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Negating in unsigned arithmetic keeps the most negative value representable.
    const quint64 magnitude =
        negative ? 0 - static_cast<quint64>(tenThousandths) : static_cast<quint64>(tenThousandths);
    QString text = QString::number(magnitude / 10000);
    if (const quint64 fraction = magnitude % 10000) {
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

QString formatDate(double days) {
    if (!std::isfinite(days) || days <= kMinDate - 1 || days >= kMaxDate)
        return {};
    // The integer part counts days either side of the epoch; the fraction is always the time
    // forward from midnight of that day, even for dates before the epoch.
    const double whole = std::trunc(days);
    qint64 seconds = std::llround(std::fabs(days - whole) * 86400.0);
    qint64 dayOffset = static_cast<qint64>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++dayOffset;
    }
    const QDate date = QDate(1899, 12, 30).addDays(dayOffset);

    QString time;
    if (seconds != 0 || dayOffset == 0) {
        const int hour = static_cast<int>(seconds / 3600);
        const int minute = static_cast<int>(seconds / 60 % 60);
        const int second = static_cast<int>(seconds % 60);
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        time = u"%1:%2:%3 %4"_s.arg(hour12)
                   .arg(minute, 2, 10, QChar(u'0'))
                   .arg(second, 2, 10, QChar(u'0'))
                   .arg(hour < 12 ? u"AM"_s : u"PM"_s);
    }
    if (dayOffset == 0)
        return time;
    QString text =
        u"%1/%2/%3"_s.arg(date.month()).arg(date.day()).arg(date.year(), 4, 10, QChar(u'0'));
    if (!time.isEmpty())
        text += u' ' + time;
    return text;
}

}  // namespace

Variant Variant::fromR4(float v) {
    Variant r;
    r.type_ = VT_R4;
    r.d_ = v;
    return r;
}

Variant Variant::fromR8(double v) {
    Variant r;
    r.type_ = VT_R8;
    r.d_ = v;
    return r;
}

Variant Variant::fromDate(double days) {
    Variant r;
    r.type_ = VT_DATE;
    r.d_ = days;
    return r;
}

Variant Variant::fromString(const QString& s) {
    Variant r;
    r.type_ = VT_BSTR;
    r.s_ = s;
    return r;
}

Variant Variant::null() {
    Variant r;
    r.type_ = VT_NULL;
    return r;
}

Variant Variant::bare(quint16 type) {
    Variant r;
    r.type_ = type;
    return r;
}

double Variant::toDouble() const {
    switch (type_) {
        case VT_R4:
        case VT_R8:
        case VT_DATE:
            return d_;
        case VT_CY:
            return static_cast<double>(i_) / 10000.0;
        case VT_UI8:
            return static_cast<double>(toUInt64());
        case VT_BSTR:
            return 0;
        default:
            return static_cast<double>(i_);
    }
}

QString Variant::toText() const {
    switch (type_) {
        case VT_I1:
        case VT_I2:
        case VT_I4:
        case VT_I8:
            return QString::number(i_);
        case VT_UI1:
        case VT_UI2:
        case VT_UI4:
        case VT_UI8:
            return QString::number(toUInt64());
        case VT_R4:
            return formatReal(d_, 7);
        case VT_R8:
            return formatReal(d_, 15);
        case VT_CY:
            return formatCurrency(i_);
        case VT_DATE:
            return formatDate(d_);
        case VT_BSTR:
            return s_;
        case VT_BOOL:
            return i_ != 0 ? u"-1"_s : u"0"_s;
        default:
            // Empty, null, error codes and the types without a value have no text.
            return {};
    }
}

bool operator==(const Variant& a, const Variant& b) {
    if (a.type_ != b.type_)
        return false;
    if (a.type_ == VT_BSTR)
        return a.s_ == b.s_;
    if (isFloating(a.type_))
        return a.d_ == b.d_;
    return a.i_ == b.i_;
}

}  // namespace zantry
