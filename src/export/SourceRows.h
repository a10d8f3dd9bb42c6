#pragma once

#include <QString>
#include <QStringView>

#include <vector>

#include "app/Progress.h"
#include "core/DomainList.h"
#include "core/Translation.h"

class QIODevice;

namespace zantry {

inline constexpr const char* kExportingData = ZANTRY_TR_NOOP("Exporting Data...");
inline constexpr const char* kExportingDataCount = ZANTRY_TR_NOOP("Exporting Data (%1/%2)");

// The domain a source line names: its first comma-, tab- or space-separated field that holds a
// full stop, lower-cased (A-Z) and trimmed; empty when there is none or that field holds a
// slash. Without allowIdn every character but host characters is dropped from a field before
// it is looked at; with it, "xn--" labels are compared in their Unicode form.
QString extractSourceDomain(QStringView line, bool allowIdn);

// The line without its markup: everything from a "<" to its matching ">" is skipped, nesting
// counted within the line only; an unclosed "<" skips the rest of the line.
QString stripTags(QStringView line);

// The entries still to be found, as a count per distinct entry (A-Z folded) in a hash table of
// list indices, so that a line's domain is found in constant time without a copy of any entry.
// Taking the first equal unmatched entry of a list scan and taking one of the equal entries
// counted here select exactly the same lines, since only whether an equal entry is left decides
// anything. The list must outlive this.
class PendingEntries {
public:
    explicit PendingEntries(const DomainList& list);
    // Marks one entry equal to `domain`, ignoring A-Z case, as found; false when none is left.
    bool take(QStringView domain);

private:
    struct Slot {
        qsizetype entry = -1;
        qsizetype left = 0;
    };
    Slot& slotFor(QStringView text);

    const DomainList& list_;
    EntryBuffer slotBuffer_;  // for the entry a probe compares with
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

// Receives the copied lines of a source-row export, each without its line end.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void take(QStringView line) = 0;
};

struct SourceRowStats {
    qsizetype found = 0;
    bool cancelled = false;
};

// Copies the lines of `source` that hold an entry of `list` to `rows`: the first line holding
// each entry, in file order, after up to five leading lines without a domain (the titles). A
// web page gives nothing; an XML file has its tags ignored when domains are looked for. Stops
// when every entry was found. A byte-order mark chooses the encoding (none means UTF-8); a line
// of more than a million characters is taken as its first million. Reports to `progress` (an open
// window) as bytes read against `sourceSize`; a cancel request keeps the rows found so far.
SourceRowStats copySourceRows(const DomainList& list, QIODevice& source, qint64 sourceSize,
                              bool allowIdn, RowSink& rows, Progress& progress,
                              ReportRhythm rhythm = {100, std::chrono::milliseconds(40)});

}  // namespace zantry
