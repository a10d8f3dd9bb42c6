#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

#include "core/GenericDataRow.h"
#include "core/GenericHeadings.h"
#include "core/ObjectArchive.h"
#include "core/SortableObArray.h"
#include "core/Variant.h"

namespace zantry {

class Clipboard;

// Rows of typed cells under named columns. Column names compare ignoring A-Z case and are
// unique. Row and column indices out of range are never an error: they give an absent result.
class CGenericTableData : public ArchiveObject {
public:
    CGenericTableData() = default;
    CGenericTableData(const CGenericTableData&) = delete;
    CGenericTableData& operator=(const CGenericTableData&) = delete;
    ~CGenericTableData() override = default;

    static const ArchiveClass kClass;  // "CGenericTableData", schema 1, versionable
    const ArchiveClass& archiveClass() const override { return kClass; }
    void Store(ObjectArchive& ar) const override;
    void Load(ObjectArchive& ar) override;

    int rowCount() const { return rows_.size(); }
    int columnCount() const { return headings_.count(); }
    const CGenericDataRow& row(int index) const { return rows_.at(index); }
    const CGenericHeadings& headings() const { return headings_; }
    // The path of the last successful LoadFromFile; not archived.
    const QString& FilePath() const { return filePath_; }

    // -1 when no column has the name or the name is empty.
    int FindColumn(QStringView name) const;
    QString GetColumnName(int index) const;
    // False when a column of that name exists already.
    bool AddColumn(const QString& name);

    // A new row with one empty cell per existing column.
    CGenericDataRow& AddRow();
    CGenericDataRow& InsertRowAtStart();

    // Adds the column when missing (it stays even when the row is out of range); a row index
    // equal to the row count appends a row.
    bool SetValue(int row, QStringView column, const Variant& value);
    Variant GetValue(int row, QStringView column) const;
    // GetValue as OLE variant-to-text.
    QString GetValueText(int row, QStringView column) const;
    // The first row whose cell has the same type and value; -1 when the column is absent or
    // the value is empty.
    int FindRow(QStringView column, const Variant& value) const;

    virtual bool DeleteRow(int index);
    // Deletes from the highest index down so that earlier deletions don't shift later ones;
    // returns how many DeleteRow calls succeeded.
    int DeleteRows(QList<int> indices);
    void RemoveAllRows(bool clearColumns);

    // Ascending: text and dates ascend, numbers run from largest to smallest, rows with an
    // empty or missing cell come last. Descending reverses each.
    void SortByColumn(QStringView column, bool ascending);

    // `columns` is split at CR, LF, TAB, ';' and ','; the name "#" gives the row number.
    // Rows are TAB-separated fields ended by CR LF. Returns the number of fields written;
    // the clipboard is left alone when there is no text.
    int CopyRowsAsText(QStringView columns, Clipboard& clipboard) const;
    int CopySelectedRowsAsText(const QList<int>& rows, QStringView columns,
                               Clipboard& clipboard) const;

    // Writes the table's body (no class record for the table itself). False when the file
    // can't be created or written; the previous file then stays as it was.
    bool SaveToFile(const QString& path) const;
    // False when the file can't be opened. A malformed file throws ArchiveError and leaves the
    // table unchanged. Errors swallowed inside cells go to `reporter`.
    bool LoadFromFile(const QString& path,
                      const std::function<void(const QString&)>& reporter = {});

private:
    int copyRows(const QList<int>& rows, QStringView columns, Clipboard& clipboard) const;

    CGenericHeadings headings_;
    CSortableObArray<CGenericDataRow> rows_;
    QString filePath_;
};

// Compares a cell with a value, reading both the way the cell's type says: -1, 0 or +1.
// Numbers give +1 when the cell is larger; dates and text the other way round.
int CompareCell(const Variant& cell, const Variant& value);
// The row order of an ascending SortByColumn on column `column`.
int CompareRows(const CGenericDataRow& a, const CGenericDataRow& b, qintptr column);

}  // namespace zantry
