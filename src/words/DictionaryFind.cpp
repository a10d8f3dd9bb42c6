/*
 * Searches a list in up to two passes, the second and looser one only when the first finds no row,
 * and carries the next starting row from call to call.
 */
#include "words/DictionaryFind.h"

#include "core/TextRules.h"

namespace zantry {

namespace {

template <typename Match>
qsizetype wrappedSearch(const QStringList& list, qsizetype start, Match matches) {
    for (qsizetype i = start; i < list.size(); ++i) {
        if (matches(list.at(i))) {
            return i;
        }
    }
    for (qsizetype i = 0; i < start; ++i) {
        if (matches(list.at(i))) {
            return i;
        }
    }
    return -1;
}

}  // namespace

qsizetype DictionaryFind::find(const QStringList& list, QStringView text) {
    if (text.isEmpty() || list.isEmpty()) {
        return -1;
    }
    // The list can be shorter than at the last call. A position equal to the size may stay: the
    // first loop is then empty and the search begins at row 0.
    if (position_ > list.size()) {
        position_ = 0;
    }
    qsizetype hit = wrappedSearch(list, position_, [text](const QString& entry) {
        return text::equalsFoldAscii(entry, text);
    });
    if (hit < 0) {
        hit = wrappedSearch(list, position_, [text](const QString& entry) {
            return entry.contains(text, Qt::CaseInsensitive);
        });
    }
    if (hit >= 0) {
        position_ = hit + 1;
    }
    return hit;
}

}  // namespace zantry
