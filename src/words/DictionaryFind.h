#pragma once

#include <QStringList>
#include <QStringView>

namespace zantry {

// A repeated find in a dictionary list: an entry equal to the text (dictionary comparison)
// first, else one containing it ignoring case, each searched from the remembered position to the
// end and then from the start. A hit moves the position past it, so the same find goes on to
// the next match.
class DictionaryFind {
public:
    // The row found, or -1 (the position stays where the search started).
    qsizetype find(const QStringList& list, QStringView text);
    qsizetype position() const { return position_; }

private:
    qsizetype position_ = 0;
};

}  // namespace zantry
