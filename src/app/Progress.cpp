#include "app/Progress.h"

namespace zantry {

QString percentLabel(int position, int lower, int upper) {
    if (upper == lower) {
        return QStringLiteral("0%");
    }
    // 64-bit so that a large range cannot overflow on the way to the quotient.
    const qint64 q = (qint64(position) - lower) * 100 / (qint64(upper) - lower);
    return QString::number(q == 100 ? q : q % 100) + u'%';
}

}  // namespace zantry
