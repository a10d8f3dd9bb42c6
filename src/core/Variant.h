#pragma once

#include <QString>
#include <QtGlobal>

namespace zantry {

// OLE Automation type codes, as they appear in archived cells.
enum VarType : quint16 {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

// A typed value: a 16-bit type code and its value. Integers of every width live in one 64-bit
// field (unsigned 64-bit values in their two's complement bits), floats and dates in a double,
// currency as its raw 64-bit count of ten-thousandths, booleans as 0 or -1.
class Variant {
public:
    Variant() = default;

    static Variant fromI1(qint8 v) { return Variant(VT_I1, v); }
    static Variant fromUI1(quint8 v) { return Variant(VT_UI1, v); }
    static Variant fromI2(qint16 v) { return Variant(VT_I2, v); }
    static Variant fromUI2(quint16 v) { return Variant(VT_UI2, v); }
    static Variant fromI4(qint32 v) { return Variant(VT_I4, v); }
    static Variant fromUI4(quint32 v) { return Variant(VT_UI4, v); }
    static Variant fromI8(qint64 v) { return Variant(VT_I8, v); }
    static Variant fromUI8(quint64 v) { return Variant(VT_UI8, static_cast<qint64>(v)); }
    static Variant fromError(qint32 v) { return Variant(VT_ERROR, v); }
    static Variant fromBool(bool v) { return Variant(VT_BOOL, v ? -1 : 0); }
    // A boolean word as stored; any non-zero word is true.
    static Variant fromBoolWord(quint16 w) { return Variant(VT_BOOL, static_cast<qint16>(w)); }
    static Variant fromCurrency(qint64 tenThousandths) { return Variant(VT_CY, tenThousandths); }
    static Variant fromR4(float v);
    static Variant fromR8(double v);
    static Variant fromDate(double days);
    static Variant fromString(const QString& s);
    static Variant null();
    // A value of a type code that carries no value bytes (codes the program does not use).
    static Variant bare(quint16 type);

    quint16 type() const { return type_; }
    bool isEmpty() const { return type_ == VT_EMPTY; }

    qint64 toInt64() const { return i_; }
    quint64 toUInt64() const { return static_cast<quint64>(i_); }
    double toDouble() const;
    const QString& string() const { return s_; }

    // The OLE variant-to-text conversion: numbers in decimal, strings unchanged, empty and null
    // as "", booleans as "-1"/"0", dates as M/d/yyyy with the time when there is one.
    QString toText() const;

    // Same type code and equal value; strings compare case-sensitively.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    Variant(quint16 type, qint64 v) : type_(type), i_(v) {}

    quint16 type_ = VT_EMPTY;
    qint64 i_ = 0;
    double d_ = 0;
    QString s_;
};

}  // namespace zantry
