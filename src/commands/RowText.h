#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace zantry {

class ProgressFactory;

// Progress messages of the two callers of BuildRowsText.
inline constexpr const char16_t* kCopyingMessage = u"Copying Data To Clipboard";
inline constexpr const char16_t* kExportingMessage = u"Exporting Data";
// From this many rows on, building the text shows a progress window.
inline constexpr int kRowTextProgressThreshold = 101;

// The rows to take: all rows of a list in order, or the given rows in the given order.
class RowRange {
public:
    static RowRange all(int rowCount) { return RowRange(rowCount, nullptr); }
    static RowRange only(const QList<int>& rows) { return RowRange(int(rows.size()), &rows); }

    int size() const { return size_; }
    int at(int position) const { return rows_ ? rows_->at(position) : position; }

private:
    RowRange(int size, const QList<int>* rows) : size_(size), rows_(rows) {}
    int size_;
    const QList<int>* rows_;
};

// What a list shows: its column names and the text of a cell.
struct RowTextSource {
    QStringList columnNames;
    std::function<QString(int row, int column)> cellText;
};

// The text of rows for the clipboard or a CSV file: for each row, the fields of the columns
// named in `columns` (split at CR, LF, TAB, ';' and ','; a name the list lacks gives an empty
// field) joined by ',', then CR LF. With more than one column a field is quoted CSV-style when
// it is empty or holds CR, LF, ',' or '"'. From 101 rows on a progress window shows `message`;
// a cancel keeps the rows built so far.
QString buildRowsText(QStringView columns, const RowTextSource& source, const RowRange& rows,
                      ProgressFactory& progress, const QString& message);

// One CSV field: quoted, with doubled quotes, when empty or holding CR, LF, ',' or '"'.
QString csvField(const QString& text);

// The text of a CSV export made from BuildRowsText's result: CR LF pairs become LF and the
// plain column list with a LF goes in front. Empty when there are no rows.
QString csvExportText(const QString& rowsText, const QString& plainColumnList);

}  // namespace zantry
