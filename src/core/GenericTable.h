#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

#include "core/GenericHeadings.h"
#include "core/GenericRow.h"
#include "core/ObjectArchive.h"
#include "core/SortableArray.h"
#include "core/Variant.h"

namespace zantry {

class Clipboard;

// Rows of typed cells under named columns. Column names compare ignoring A-Z case and are
// unique. Row and column indices out of range are never an error: they give an absent result.
class GenericTable : public ArchiveObject {
public:
    GenericTable() = default;
    GenericTable(const GenericTable&) = delete;
    GenericTable& operator=(const GenericTable&) = delete;
    ~GenericTable() override = default;

    static const ArchiveClass kClass;  // stored as "CGenericTableData", schema 1, versionable
    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive& ar) const override;
    void load(ObjectArchive& ar) override;

    int rowCount() const { return rows_.size(); }
    int columnCount() const { return headings_.count(); }
    const GenericRow& row(int index) const { return rows_.at(index); }
    const GenericHeadings& headings() const { return headings_; }
    // The path of the last successful LoadFromFile; not archived.
    const QString& filePath() const { return filePath_; }

    // -1 when no column has the name or the name is empty.
    int findColumn(QStringView name) const;
    QString getColumnName(int index) const;
    // False when a column of that name exists already.
    bool addColumn(const QString& name);

    // A new row with one empty cell per existing column.
    GenericRow& addRow();
    GenericRow& insertRowAtStart();

    // Adds the column when missing (it stays even when the row is out of range); a row index
    // equal to the row count appends a row.
    bool setValue(int row, QStringView column, const Variant& value);
    Variant getValue(int row, QStringView column) const;
    // GetValue as OLE variant-to-text.
    QString getValueText(int row, QStringView column) const;
    // The first row whose cell has the same type and value; -1 when the column is absent or
    // the value is empty.
    int findRow(QStringView column, const Variant& value) const;

    virtual bool deleteRow(int index);
    // Deletes from the highest index down so that earlier deletions don't shift later ones;
    // returns how many DeleteRow calls succeeded.
    int deleteRows(QList<int> indices);
    void removeAllRows(bool clearColumns);

    // Ascending: text and dates ascend, numbers run from largest to smallest, rows with an
    // empty or missing cell come last. Descending reverses each.
    void sortByColumn(QStringView column, bool ascending);

    // `columns` is split at CR, LF, TAB, ';' and ','; the name "#" gives the row number.
    // Rows are TAB-separated fields ended by CR LF. Returns the number of fields written;
    // the clipboard is left alone when there is no text.
    int copyRowsAsText(QStringView columns, Clipboard& clipboard) const;
    int copySelectedRowsAsText(const QList<int>& rows, QStringView columns,
                               Clipboard& clipboard) const;

    // Writes the table's body (no class record for the table itself). False when the file
    // can't be created or written; the previous file then stays as it was.
    bool saveToFile(const QString& path) const;
    // False when the file can't be opened. A malformed file throws ArchiveError and leaves the
    // table unchanged. Errors swallowed inside cells go to `reporter`.
    bool loadFromFile(const QString& path,
                      const std::function<void(const QString&)>& reporter = {});

private:
    int copyRows(const QList<int>& rows, QStringView columns, Clipboard& clipboard) const;

    GenericHeadings headings_;
    SortableArray<GenericRow> rows_;
    QString filePath_;
};

// Compares a cell with a value, reading both the way the cell's type says: -1, 0 or +1.
// Numbers give +1 when the cell is larger; dates and text the other way round.
int compareCell(const Variant& cell, const Variant& value);
// The row order of an ascending SortByColumn on column `column`.
int compareRows(const GenericRow& a, const GenericRow& b, qintptr column);

}  // namespace zantry
