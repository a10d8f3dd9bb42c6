/*
 * Turns the text of a list layout into column records and back, and merges a layout with a chooser
 * list for column setup. Written specs are joined with commas, one of the separators parsing
 * splits at, so they can be read back. Nothing is kept between calls.
 */
#include "core/ColumnSpec.h"

#include "core/TextRules.h"

namespace zantry {

namespace {

constexpr QStringView kWidthMark = u":w";

// Cuts at the first ":w": "Size:w60f" gives the name "Size" and the rest "60f"; the "f" sets
// frozen and leaves "60" for the width.
ColumnSpecItem parseItem(QStringView item) {
    ColumnSpecItem column;
    const qsizetype mark = item.indexOf(kWidthMark);
    if (mark < 0) {
        column.name = item.toString();
        return column;
    }
    column.name = item.left(mark).toString();
    QStringView rest = item.mid(mark + kWidthMark.size());
    const qsizetype freeze = rest.indexOf(u'f');
    if (freeze >= 0) {
        column.frozen = true;
        // The number must stand alone for toInt, so the "f" and whatever follows it are cut off.
        rest = rest.left(freeze);
    }
    bool ok = false;
    const int width = rest.toInt(&ok);
    // A negative width parses but is refused too, leaving the default of 100.
    if (ok && width >= 0) {
        column.width = width;
    }
    return column;
}

}  // namespace

QList<ColumnSpecItem> parseColumnSpec(QStringView spec) {
    QList<ColumnSpecItem> columns;
    for (const QString& item : text::splitAtSeparators(spec, kColumnSeparators)) {
        ColumnSpecItem column = parseItem(item);
        // Compared after the width is split off, so the hidden column is dropped whatever its
        // width or freeze mark.
        if (!text::equalsFoldAscii(column.name, kHiddenColumnName)) {
            columns.append(std::move(column));
        }
    }
    return columns;
}

QString columnSpecText(const QList<ColumnSpecItem>& columns) {
    QStringList items;
    items.reserve(columns.size());
    for (const ColumnSpecItem& column : columns) {
        QString item = column.name + QStringLiteral(":w") + QString::number(column.width);
        if (column.frozen) {
            item += u'f';
        }
        items.append(item);
    }
    return items.join(u',');
}

QString plainColumnList(const QList<ColumnSpecItem>& columns) {
    QStringList names;
    names.reserve(columns.size());
    for (const ColumnSpecItem& column : columns) {
        names.append(column.name);
    }
    return names.join(u',');
}

QStringList splitColumnList(QStringView columns) {
    return text::splitAtSeparators(columns, kColumnSeparators);
}

QList<ColumnChoice> columnChoicesFor(const QStringList& chooser,
                                     const QList<ColumnSpecItem>& current) {
    QList<ColumnChoice> choices;
    // Searches the choices gathered so far, so a name repeated in either list is offered once and
    // its first occurrence wins.
    const auto listed = [&choices](QStringView name) {
        for (const ColumnChoice& choice : choices) {
            if (text::equalsFoldAscii(choice.column.name, name)) {
                return true;
            }
        }
        return false;
    };
    // A shown column missing from the chooser list stays offered, so OK never drops it unasked.
    for (const ColumnSpecItem& column : current) {
        if (!listed(column.name)) {
            choices.append({column, true});
        }
    }
    for (const QString& name : chooser) {
        if (!listed(name) && !text::equalsFoldAscii(name, kHiddenColumnName)) {
            // A column not yet shown starts with the default width, unfrozen.
            choices.append({ColumnSpecItem{name}, false});
        }
    }
    return choices;
}

QList<ColumnSpecItem> chosenColumns(const QList<ColumnChoice>& choices) {
    QList<ColumnSpecItem> columns;
    for (const ColumnChoice& choice : choices) {
        if (choice.shown) {
            columns.append(choice.column);
        }
    }
    return columns;
}

}  // namespace zantry
