/*
 * Keeps the tab names and hands out List-001 to List-999 in turn, skipping names that are taken,
 * whatever the case of A-Z.
 */
#include "commands/TabModel.h"

#include "core/TextRules.h"

namespace zantry {

QString TabModel::listName(int number) {
    return QStringLiteral("List-%1").arg(number, 3, 10, QLatin1Char('0'));
}

void TabModel::reset() {
    names_.clear();
    counter_ = 0;
}

bool TabModel::taken(const QString& name) const {
    for (const QString& n : names_) {
        if (text::equalsFoldAscii(n, name)) {
            return true;
        }
    }
    return false;
}

QString TabModel::addNamed() {
    for (;;) {
        if (counter_ > 998) {
            counter_ = 0;
        }
        const QString candidate = listName(counter_ + 1);
        if (!taken(candidate)) {
            // The counter stays put here: adding List-005 leaves it at 4, and the next call steps
            // past that name if it is still taken.
            names_.append(candidate);
            return candidate;
        }
        ++counter_;
    }
}

void TabModel::remove(int index) {
    if (index >= 0 && index < count()) {
        names_.removeAt(index);
    }
}

}  // namespace zantry
