#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace zantry {

// Characters that separate the items of a column spec or a plain column list.
inline constexpr QStringView kColumnSeparators = u"\r\n\t;,";
inline constexpr int kDefaultColumnWidth = 100;
// A column of old layouts that lists no longer show.
inline constexpr QStringView kHiddenColumnName = u"Altavista Links";

// One column of a list layout: "Name:w80f" is Name, 80 pixels wide, frozen.
struct ColumnSpecItem {
    QString name;
    int width = kDefaultColumnWidth;
    bool frozen = false;

    friend bool operator==(const ColumnSpecItem&, const ColumnSpecItem&) = default;
};

// The columns of a spec in order; empty items and the hidden column are left out. A width that
// is not a number gives the default width.
QList<ColumnSpecItem> parseColumnSpec(QStringView spec);
// "Name:w100,Size:w60f": every column with its width and freeze mark.
QString columnSpecText(const QList<ColumnSpecItem>& columns);
// "Name,Size": the column names alone, as copy and export take them.
QString plainColumnList(const QList<ColumnSpecItem>& columns);
// The names of a plain column list (or a spec's items) split at the separators.
QStringList splitColumnList(QStringView columns);

// A line of the column setup dialog: a column the user may choose and whether it is shown.
struct ColumnChoice {
    ColumnSpecItem column;
    bool shown = false;

    friend bool operator==(const ColumnChoice&, const ColumnChoice&) = default;
};

// The lines the column setup dialog starts with: the shown columns in layout order, then the
// other columns of the chooser list in its order. Names compare ignoring A-Z case.
QList<ColumnChoice> columnChoicesFor(const QStringList& chooser,
                                     const QList<ColumnSpecItem>& current);
// The shown columns of the dialog's lines, in line order.
QList<ColumnSpecItem> chosenColumns(const QList<ColumnChoice>& choices);

}  // namespace zantry
