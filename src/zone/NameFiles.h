#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QIODevice;

namespace zantry {

class NameSorter;

// How a file of names is read: a zone file gives its delegated names, any other text its lines
// as list entries (the list form zantry-cli writes). Either may be gzip'd.
struct NameReadOptions {
    enum class Kind { Detect, Zone, List };
    Kind kind = Kind::Detect;
    // The zone's origin when the file does not say it.
    QString origin;
    // Whether xn-- labels of a zone's names are decoded, as the import does with IDNs allowed.
    bool decodeIdn = false;
    // The file's name, for detection by extension (".zone").
    QString fileName;
};

struct NameReadResult {
    bool ok = false;
    bool cancelled = false;
    QString error;
    bool zone = false;
    qint64 skippedLines = 0;
    qint64 includeLine = 0;
};

// What a file's name and first bytes tell of it: whether it is gzip'd, and whether its text is a
// zone (a name ending in ".zone" before any ".gz", or first lines that look like a master file).
struct NameFileSniff {
    bool gzip = false;
    bool zone = false;
};
// A file that cannot be opened or read is neither.
NameFileSniff sniffNameFile(const QString& path);

// Reads every name of `in` into `sink` (false from it stops the read); a zone's name comes
// once for the NS records of its owner that follow one another, a list's line once a line.
// `progress` gets the raw bytes read so far now and then and returns false to cancel.
NameReadResult readNames(QIODevice& in, const NameReadOptions& options,
                         const std::function<bool(std::string_view)>& sink,
                         const std::function<bool(qint64)>& progress = {});

// Which names a comparison of two lists gives.
enum class CompareSide { OnlyFirst, OnlySecond, Both };

// Whether a file's text, whose first bytes are `head`, is read as a plain list: not gzip'd,
// and neither named nor written like a zone.
bool isPlainList(QByteArrayView head, const QString& fileName);

// Walks two plain lists side by side, read a block at a time, as compareSorted walks their
// sorted names, when both are in order already (each line after the one before it, lines equal
// ignoring case counted once): the road for lists this program wrote, which needs no sort and
// no copy of the lists. `out` gets the names of `side`, each followed by a line feed. False
// when a list turns out not to be in order, cannot be read, holds a line longer than a block, or
// `out` would pass `limitBytes`: then `out` is to be dropped and the lists sorted.
bool compareInOrder(QIODevice& first, QIODevice& second, CompareSide side, std::size_t limitBytes,
                    std::string& out);

// Walks two sorted name streams side by side (names compared ignoring the case of A-Z) and
// gives the names of `side`; a name in both is given as the first spells it. False when a
// stream failed or `out` stopped it.
bool compareSorted(NameSorter& first, NameSorter& second, CompareSide side,
                   const std::function<bool(std::string_view)>& out);

}  // namespace zantry
