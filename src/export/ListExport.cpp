/*
 * Joins the namePart() of each entry into one string, so an empty list gives an empty text.
 */
#include "export/ListExport.h"

#include "core/DomainList.h"

namespace zantry {

QString exportListText(const DomainList& list) {
    QString text;
    text.reserve(list.totalChars() + list.count());
    EntryBuffer buffer;
    for (qsizetype i = 0; i < list.count(); ++i) {
        text += namePart(list.at(i, buffer));
        text += u'\n';
    }
    return text;
}

}  // namespace zantry
