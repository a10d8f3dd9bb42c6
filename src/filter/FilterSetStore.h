#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/PivotedTable.h"
#include "core/Translation.h"
#include "filter/FilterSettings.h"

namespace zantry {

inline constexpr QStringView kFilterSetsFileName = u"filtersets.bin";
inline constexpr QStringView kDefaultWorkSetName = u"Default Work Set";

// The file of the store in a data directory (which ends with a separator or not).
QString filterSetsFilePath(const QString& dataDirectory);

struct FilterSetLoadResult {
    bool ok = true;
    // Why the file could not be read; empty when ok.
    QString message;
};

// The named filter sets, one row per set in order of creation, kept in filtersets.bin.
class FilterSetStore {
    Q_DECLARE_TR_FUNCTIONS(FilterSetStore)

public:
    // Reads the file (a missing one gives no rows), then adds the built-in sets when there are no
    // rows and "Default Work Set" at the front when it is missing. A file that exists but cannot
    // be read leaves the store empty and makes save() refuse, so the user's file is never
    // replaced by the built-in sets.
    FilterSetLoadResult load(const QString& path);
    // Reads the file as it is, without adding any set.
    FilterSetLoadResult loadFileOnly(const QString& path);
    bool loadFailed() const { return loadFailed_; }
    // Creates or replaces the file; false after a failed load or when writing fails.
    bool save(const QString& path) const;

    QStringList names() const;
    // Row of the set with exactly this name (case-sensitive), or -1.
    int find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) >= 0; }
    // Appends a set holding only its name; false when the name is empty or taken.
    bool addSet(const QString& name);
    bool deleteSet(const QString& name);

    // Writes every value into the named set; an unknown name does nothing. Numbers keep their
    // low byte, flags become 0 or 1.
    void storeValues(const QString& name, const FilterSettings& values, bool excludeTldLength);
    // Reads every value of the named set (missing ones as 0 or empty). False, with nothing
    // changed, when there is no such set.
    bool readSet(const QString& name, FilterSettings& values, bool& excludeTldLength) const;

    // Every value of the named set as one text, the same for two sets that read the same
    // whatever the order of their columns; empty when there is no such set.
    QString setContents(const QString& name) const;
    // Makes the named set hold exactly what it holds in `other`, appending it when it is new.
    void copySetFrom(const FilterSetStore& other, const QString& name);

    const PivotedTable& table() const { return table_; }

private:
    void addBuiltInSets();
    FilterSetLoadResult readFile(const QString& path);

    PivotedTable table_;
    bool loadFailed_ = false;
};

}  // namespace zantry
