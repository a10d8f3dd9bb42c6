/*
 * Keeps a table of variant cells in memory under named columns and sorts it, copies it to the
 * clipboard as text, and writes it to or reads it from an archive. Access by name goes through
 * findColumn, whose -1 for an unknown name then reads as an absent cell instead of failing. Rows
 * may be shorter than the heading list, so adding a column touches no row and setCell widens a row
 * on demand. Storing and loading follow the same sequence: headings, a row count, then one object
 * per row. The file functions wrap that sequence so that a failure part way leaves the old file or
 * the old table in place.
 */
#include "core/GenericTable.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <climits>

#include "core/Clipboard.h"
#include "core/SafeSave.h"
#include "core/TextRules.h"

namespace zantry {

namespace {

std::unique_ptr<ArchiveObject> createTable() {
    return std::make_unique<GenericTable>();
}

// The least a row record can occupy; load passes it with the declared row count to
// requireRemaining before reserving memory.
constexpr quint64 kMinObjectBytes = 2;

// NaN gives 0, because both comparisons fail.
int sign(double d) {
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// Negating the whole result also moves rows with empty or missing cells to the front.
int compareRowsDescending(const GenericRow& a, const GenericRow& b, qintptr column) {
    return -compareRows(a, b, column);
}

}  // namespace

const ArchiveClass GenericTable::kClass{"CGenericTableData", 1, true, &createTable, nullptr};

int compareCell(const Variant& cell, const Variant& value) {
    if (cell.isEmpty() && !value.isEmpty()) {
        return -1;
    }
    if (!cell.isEmpty() && value.isEmpty()) {
        return 1;
    }
    // The cell's type alone picks the reading of both sides. A type not listed here ties with
    // everything that is not empty.
    switch (cell.type()) {
        case VT_I1:
        case VT_UI1:
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
            // The subtraction is done in double, so two 32-bit integers far apart can't overflow:
            // cell 5 against value 3 gives +1.
            return sign(cell.toDouble() - value.toDouble());
        case VT_DATE:
            // The operands are swapped compared with numbers: a cell one day later than the value
            // gives -1.
            return sign(value.toDouble() - cell.toDouble());
        case VT_BSTR:
            return sign(text::compareFoldAscii(value.toText(), cell.toText()));
        default:
            return 0;
    }
}

int compareRows(const GenericRow& a, const GenericRow& b, qintptr column) {
    // An index that doesn't fit an int becomes -1, for which both rows lack a cell and tie, rather
    // than being narrowed to some other column.
    const int c = column < 0 || column > INT_MAX ? -1 : int(column);
    const GenericCell* ca = a.cell(c);
    const GenericCell* cb = b.cell(c);
    if (ca && cb) {
        // Passing b's cell first turns compareCell's directions into the sort order. Numbers 5 in
        // a and 3 in b give sign(3 - 5) = -1, so the larger comes first; texts "a" and "b" also
        // give -1, so text ascends.
        return compareCell(cb->value(), ca->value());
    }
    // A missing cell sorts after a present one, even after a present but empty one.
    if (cb) {
        return 1;
    }
    if (ca) {
        return -1;
    }
    return 0;
}

int GenericTable::findColumn(QStringView name) const {
    if (name.isEmpty()) {
        return -1;
    }
    for (int i = 0; i < headings_.count(); ++i) {
        if (text::equalsFoldAscii(headings_.at(i), name)) {
            return i;
        }
    }
    return -1;
}

QString GenericTable::getColumnName(int index) const {
    return index >= 0 && index < columnCount() ? headings_.at(index) : QString();
}

bool GenericTable::addColumn(const QString& name) {
    if (findColumn(name) != -1) {
        return false;
    }
    headings_.append(name);
    return true;
}

GenericRow& GenericTable::addRow() {
    auto row = std::make_unique<GenericRow>();
    row->appendEmptyCells(columnCount());
    return rows_.append(std::move(row));
}

GenericRow& GenericTable::insertRowAtStart() {
    auto row = std::make_unique<GenericRow>();
    row->appendEmptyCells(columnCount());
    return rows_.insert(0, std::move(row));
}

bool GenericTable::setValue(int row, QStringView column, const Variant& value) {
    // The column is settled before the row, so a row appended below already has a cell for a new
    // column.
    int c = findColumn(column);
    if (c == -1) {
        addColumn(column.toString());
        c = findColumn(column);
    }
    if (row == rowCount()) {
        addRow();
    }
    if (row < 0 || row >= rowCount() || c < 0) {
        return false;
    }
    return rows_.at(row).setCell(c, value);
}

Variant GenericTable::getValue(int row, QStringView column) const {
    if (row < 0 || row >= rowCount()) {
        return Variant();
    }
    return rows_.at(row).getCell(findColumn(column));
}

QString GenericTable::getValueText(int row, QStringView column) const {
    return getValue(row, column).toText();
}

int GenericTable::findRow(QStringView column, const Variant& value) const {
    const int c = findColumn(column);
    // An empty value is refused because getCell also returns empty for a missing cell, so short
    // rows would match it.
    if (c == -1 || value.isEmpty()) {
        return -1;
    }
    for (int r = 0; r < rowCount(); ++r) {
        if (rows_.at(r).getCell(c) == value) {
            return r;
        }
    }
    return -1;
}

bool GenericTable::deleteRow(int index) {
    if (index < 0 || index >= rowCount()) {
        return false;
    }
    rows_.removeAt(index);
    return true;
}

// The list is taken by value, so sorting it leaves the caller's order alone. Each removal goes
// through the virtual deleteRow, so an override sees every index.
int GenericTable::deleteRows(QList<int> indices) {
    std::sort(indices.begin(), indices.end(), std::greater<int>());
    int deleted = 0;
    for (int index : indices) {
        if (deleteRow(index)) {
            ++deleted;
        }
    }
    return deleted;
}

void GenericTable::removeAllRows(bool clearColumns) {
    rows_.clear();
    if (clearColumns) {
        headings_.clear();
    }
}

void GenericTable::sortByColumn(QStringView column, bool ascending) {
    // An unknown column arrives as -1 and makes all rows compare equal.
    rows_.sort(ascending ? &compareRows : &compareRowsDescending, findColumn(column));
}

int GenericTable::copyRowsAsText(QStringView columns, Clipboard& clipboard) const {
    QList<int> all;
    all.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r) {
        all.append(r);
    }
    return copyRows(all, columns, clipboard);
}

int GenericTable::copySelectedRowsAsText(const QList<int>& rows, QStringView columns,
                                         Clipboard& clipboard) const {
    return copyRows(rows, columns, clipboard);
}

int GenericTable::copyRows(const QList<int>& rows, QStringView columns,
                           Clipboard& clipboard) const {
    const QStringList names = text::splitAtSeparators(columns, u"\r\n\t;,");
    QString out;
    int fields = 0;
    for (int r : rows) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (i > 0) {
                out += u'\t';
            }
            // "#" is tested before any column lookup and gives the index plus one, widened first
            // so that the addition can't overflow. A row out of range yields empty fields, which
            // still count.
            out += names[i] == u"#" ? QString::number(qint64(r) + 1) : getValueText(r, names[i]);
            ++fields;
        }
        out += u"\r\n";
    }
    if (!out.isEmpty()) {
        clipboard.setText(out);
    }
    return fields;
}

void GenericTable::store(ObjectArchive& ar) const {
    headings_.store(ar);
    ar.writeDword(quint32(rows_.size()));
    for (int r = 0; r < rows_.size(); ++r) {
        ar.writeObject(&rows_.at(r));
    }
}

void GenericTable::load(ObjectArchive& ar) {
    headings_.load(ar);
    rows_.clear();
    const quint32 count = ar.readDword();
    // A 32-bit count can exceed INT_MAX, so it is capped before the cast to int.
    rows_.reserve(int(std::min<quint64>(ar.requireRemaining(count, kMinObjectBytes), INT_MAX)));
    QSet<const ArchiveObject*> seen;
    for (quint32 i = 0; i < count; ++i) {
        const std::shared_ptr<ArchiveObject> obj = ar.readObject(&GenericRow::kClass);
        if (!obj) {
            // A null object ends the load without an error, leaving the headings just read and no
            // rows.
            rows_.clear();
            return;
        }
        const auto* row = dynamic_cast<const GenericRow*>(obj.get());
        if (!row) {
            throw ArchiveError(ArchiveErrorKind::BadClass);
        }
        // Every row is written once. Copying a row for each of millions of two-byte references
        // to it would let a small file claim unbounded memory, so a repeat is malformed.
        if (seen.contains(row)) {
            throw ArchiveError(ArchiveErrorKind::BadIndex);
        }
        seen.insert(row);
        // The table keeps its own copy, since the object read is held through a shared pointer.
        rows_.append(std::make_unique<GenericRow>(*row));
    }
}

bool GenericTable::saveToFile(const QString& path) const {
    SafeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    try {
        ObjectArchive ar(file, ObjectArchive::Storing, ClassRegistry::standard(),
                         ObjectArchive::kDefaultBufferSize);
        store(ar);
        // Flushing inside the try lets a failure to write the last buffered bytes cancel the save
        // too, before the commit.
        ar.flush();
    } catch (const ArchiveError&) {
        file.cancelWriting();
        return false;
    }
    return commitSafely(file);
}

bool GenericTable::loadFromFile(const QString& path,
                                const std::function<void(const QString&)>& reporter) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Read into a fresh table so that a malformed file leaves this one as it was.
    GenericTable fresh;
    ObjectArchive ar(file, ObjectArchive::Loading, ClassRegistry::standard(),
                     ObjectArchive::kDefaultBufferSize);
    // The reporter must be set before load, because cells report their read errors while being
    // read.
    if (reporter) {
        ar.setErrorReporter(reporter);
    }
    fresh.load(ar);
    // Reached only when load didn't throw; the former contents go into the local table and are
    // freed with it on return.
    headings_.swap(fresh.headings_);
    rows_.swap(fresh.rows_);
    filePath_ = path;
    return true;
}

}  // namespace zantry
