/*
 * Keeps named filter sets as rows of a table, one column per setting, and moves them between a
 * file and FilterSettings. A read replaces the rows in memory, and load() then makes sure that the
 * default set is there; after that, sets are found, written, copied and deleted by name. A read
 * error is remembered and blocks saving until a later read goes without one. Numbers are stored as
 * single bytes and word lists as text.
 */
#include "filter/FilterSetStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/ObjectArchive.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

QString col(const char16_t* name) {
    return QString::fromUtf16(name);
}

// Keeps the low eight bits only, so 256 would be stored as 0; lengths from the settings go through
// length() instead.
Variant byte(qint64 v) {
    return Variant::fromUI1(static_cast<quint8>(v));
}

// A length the store's one byte cannot hold keeps its meaning as nearly as a byte can: 300
// becomes 255, not 44, and a negative one 0.
Variant length(qint64 v) {
    return Variant::fromUI1(static_cast<quint8>(std::clamp<qint64>(v, 0, 255)));
}

// Any non-zero value becomes 1; a plain cast to a byte would turn 256 into 0 and switch the option
// off.
Variant flag(qint64 v) {
    return Variant::fromUI1(v != 0 ? 1 : 0);
}

}  // namespace

QString filterSetsFilePath(const QString& dataDirectory) {
    return QDir::toNativeSeparators(QDir(dataDirectory).filePath(kFilterSetsFileName.toString()));
}

FilterSetLoadResult FilterSetStore::readFile(const QString& path) {
    // The old rows go before the path is looked at, so a missing file leaves an empty table and
    // does not count as a failed read.
    table_.removeAllRows(true);
    loadFailed_ = false;
    if (!QFileInfo::exists(path)) {
        return {};
    }
    QString why;
    // A cell that cannot be read is reported by the archive and read as empty; the store is then
    // not whole, and saving it would make the loss permanent.
    QString cellError;
    try {
        if (!table_.loadFromFile(path, [&cellError](const QString& message) {
                if (cellError.isEmpty()) {
                    cellError = message;
                }
            })) {
            why = tr("The file could not be opened.");
        }
    } catch (const ArchiveError& e) {
        why = e.message();
    }
    if (why.isEmpty() && !cellError.isEmpty()) {
        // One unreadable cell drops all rows, so that no set is used with a setting silently read
        // as empty.
        table_.removeAllRows(true);
        why = cellError;
    }
    if (why.isEmpty()) {
        return {};
    }
    loadFailed_ = true;
    return {
        false,
        tr("The filter sets in %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), why)};
}

FilterSetLoadResult FilterSetStore::loadFileOnly(const QString& path) {
    return readFile(path);
}

FilterSetLoadResult FilterSetStore::load(const QString& path) {
    FilterSetLoadResult result = readFile(path);
    // Built-in sets are added only after a good read; loadFileOnly() leaves them out, so its
    // caller sees just the rows of the file.
    if (result.ok) {
        addBuiltInSets();
    }
    return result;
}

void FilterSetStore::addBuiltInSets() {
    using namespace filterkey;
    auto set = [this](int row, const char16_t* column, const Variant& value) {
        table_.setValue(row, col(column), value);
    };
    // The order of the calls fixes the order of the columns in a new file.
    auto basics = [&](int row, QStringView name, int maxLength) {
        set(row, kName, Variant::fromString(name.toString()));
        set(row, kMinLength, byte(1));
        set(row, kMaxLength, byte(maxLength));
        set(row, kExcludeTldLength, flag(1));
        set(row, kIdnMode, byte(0));
    };
    // An empty table gets three sets: the default one with lengths 1 to 67, then two with lengths
    // 1 to 20, of which the last also asks for ending words.
    if (table_.rowCount() == 0) {
        basics(0, kDefaultWorkSetName, 67);
        for (int row : {1, 2}) {
            basics(row, row == 1 ? u"Simple COMs" : u"Simple COMs + Ending Words", 20);
            set(row, kUnwantedCharacters, Variant::fromString(u"0123456789-"_s));
            set(row, kWantedTlds, Variant::fromString(u"com\r\n"_s));
        }
        set(2, kUseWordAtEnd, flag(1));
        set(2, kWordAtEnd, Variant::fromString(u"web\r\nsite\r\nnet\r\n"_s));
    }
    // A table that has sets but lacks the default one gets it as row 0, which moves the others
    // down by one.
    if (!contains(kDefaultWorkSetName.toString())) {
        table_.insertRowAtStart();
        basics(0, kDefaultWorkSetName, 67);
    }
}

bool FilterSetStore::save(const QString& path) const {
    return !loadFailed_ && table_.saveToFile(path);
}

// Builds a text by which the contents of two sets can be compared: column names are lower-cased
// and the pairs sorted, so the order of the columns does not matter. The name cell is part of it;
// an unknown name gives an empty text.
QString FilterSetStore::setContents(const QString& name) const {
    const int row = find(name);
    if (row < 0) {
        return {};
    }
    QStringList values;
    for (int c = 0; c < table_.columnCount(); ++c) {
        const QString column = table_.getColumnName(c);
        // A value that is not there reads as 0 or empty text, so a 0 or an empty text says
        // nothing more.
        const Variant value = table_.getValue(row, column);
        const QString text = value.toText();
        // A "0" in a text cell is kept, since there it is a real character, such as an unwanted
        // digit.
        if (text.isEmpty() || (value.type() != VT_BSTR && text == u"0")) {
            continue;
        }
        values.append(column.toLower() + u'=' + text);
    }
    // The zero character between the pairs cannot be confused with the line breaks inside word
    // lists.
    values.sort();
    return values.join(QChar(0));
}

void FilterSetStore::copySetFrom(const FilterSetStore& other, const QString& name) {
    const int from = other.find(name);
    if (from < 0) {
        return;
    }
    addSet(name);
    const int row = find(name);
    // If the set already existed here, columns that `other` lacks would keep their old values, so
    // they are emptied before the copy.
    for (int c = 0; c < table_.columnCount(); ++c) {
        const QString column = table_.getColumnName(c);
        if (other.table_.findColumn(column) < 0) {
            table_.setValue(row, column, Variant());
        }
    }
    for (int c = 0; c < other.table_.columnCount(); ++c) {
        const QString column = other.table_.getColumnName(c);
        table_.setValue(row, column, other.table_.getValue(from, column));
    }
}

QStringList FilterSetStore::names() const {
    QStringList list;
    for (int row = 0; row < table_.rowCount(); ++row) {
        list.append(table_.getValueText(row, col(filterkey::kName)));
    }
    return list;
}

// The index holds only until a row is inserted or deleted; look it up again after such a change.
int FilterSetStore::find(const QString& name) const {
    return table_.findRow(col(filterkey::kName), Variant::fromString(name));
}

// Writing one row past the last creates the row. It holds just the name, so its settings read as 0
// or empty text until storeValues() fills them.
bool FilterSetStore::addSet(const QString& name) {
    if (name.isEmpty() || contains(name)) {
        return false;
    }
    return table_.setValue(table_.rowCount(), col(filterkey::kName), Variant::fromString(name));
}

bool FilterSetStore::deleteSet(const QString& name) {
    const int row = find(name);
    return row >= 0 && table_.deleteRow(row);
}

void FilterSetStore::storeValues(const QString& name, const FilterSettings& v,
                                 bool excludeTldLength) {
    using namespace filterkey;
    // An unknown name is ignored, not added, so addSet() has to come first for a new set.
    const int row = find(name);
    if (row < 0) {
        return;
    }
    auto set = [&](const char16_t* column, const Variant& value) {
        table_.setValue(row, col(column), value);
    };
    auto text = [](const QString& s) { return Variant::fromString(s); };
    set(kMinLength, length(v.minLength));
    set(kMaxLength, length(v.maxLength));
    set(kRepeatedCharCheck, flag(v.repeatedCharCheck));
    set(kWantedTlds, text(v.wantedTlds));
    set(kUseWordAtStart, flag(v.useWordAtStart));
    set(kUseWordAnywhere, flag(v.useWordAnywhere));
    set(kUseWordAtEnd, flag(v.useWordAtEnd));
    set(kWordAnywhere, text(v.wordAnywhere));
    set(kWordAtStart, text(v.wordAtStart));
    set(kWordAtEnd, text(v.wordAtEnd));
    set(kIgnoreAnywhere, text(v.ignoreAnywhere));
    set(kIgnoreAtStart, text(v.ignoreAtStart));
    set(kIgnoreAtEnd, text(v.ignoreAtEnd));
    set(kExactMatch, flag(v.exactMatch));
    set(kIdnMode, byte(v.idnMode));
    set(kExcludeTldLength, flag(excludeTldLength));
    set(kUnwantedCharacters, text(v.unwantedCharacters));
}

// Reads back the columns that storeValues() writes, so a new setting needs a line in both. An
// unknown name leaves `v` and `excludeTldLength` untouched.
bool FilterSetStore::readSet(const QString& name, FilterSettings& v, bool& excludeTldLength) const {
    using namespace filterkey;
    const int row = find(name);
    if (row < 0) {
        return false;
    }
    auto number = [&](const char16_t* column) {
        return static_cast<quint8>(table_.getValue(row, col(column)).toInt64());
    };
    auto text = [&](const char16_t* column) { return table_.getValueText(row, col(column)); };
    v.minLength = number(kMinLength);
    v.maxLength = number(kMaxLength);
    v.repeatedCharCheck = number(kRepeatedCharCheck);
    v.wantedTlds = text(kWantedTlds);
    v.useWordAtStart = number(kUseWordAtStart);
    v.useWordAnywhere = number(kUseWordAnywhere);
    v.useWordAtEnd = number(kUseWordAtEnd);
    v.wordAnywhere = text(kWordAnywhere);
    v.wordAtStart = text(kWordAtStart);
    v.wordAtEnd = text(kWordAtEnd);
    v.ignoreAnywhere = text(kIgnoreAnywhere);
    v.ignoreAtStart = text(kIgnoreAtStart);
    v.ignoreAtEnd = text(kIgnoreAtEnd);
    v.exactMatch = number(kExactMatch);
    v.idnMode = number(kIdnMode);
    excludeTldLength = number(kExcludeTldLength) != 0;
    v.unwantedCharacters = text(kUnwantedCharacters);
    return true;
}

}  // namespace zantry
