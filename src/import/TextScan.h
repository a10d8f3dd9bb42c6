#pragma once

#include <QByteArrayView>
#include <QStringView>

class QIODevice;

namespace zantry {

class Progress;

// Where scanTextFile puts the names it accepts, in input order.
class ImportedNames {
public:
    virtual ~ImportedNames() = default;
    // A name of ASCII characters, as its bytes.
    virtual void takeAscii(QByteArrayView name) = 0;
    // `count` names of ASCII characters, back to back, each followed by LF; none holds a
    // backslash. By default each goes to takeAscii.
    virtual void takeAsciiNames(QByteArrayView names, qsizetype count);
    // Any other name.
    virtual void take(QStringView name) = 0;
};

// The byte road of importTextFile for a UTF-8 file whose names go straight to an output: the
// same lines, the same HTML and XML rules and the same recogniser, but an ASCII line (the usual
// one) is recognised in place in the bytes read, with no decoding and no string per name.
// Anything else (a byte beyond ASCII, an "xn--" label, the lines before the first name, XML,
// an overlong line) is decoded as LineReader decodes it and goes through
// recognizeDomainToken. Reports to `progress` (an open window) by bytes read, and stops at a
// cancel request keeping the names given so far.
//
// A large file is read on the calling thread and recognised there and on a second one, a few
// hundred KiB at a time; `names` and `progress` are only called on the calling thread, in input
// order.
//
// Returns the number of names, or -1 for a UTF-16 file, which the caller reads with
// importTextFile instead (nothing has been given then).
qint64 scanTextFile(QIODevice& file, bool allowIdn, ImportedNames& names, Progress& progress);

}  // namespace zantry
