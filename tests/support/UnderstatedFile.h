#pragma once

#include <QBuffer>

namespace zantry::testing {

// A file that says it is empty while it holds lines, as those under /proc do.
class UnderstatedFile : public QBuffer {
public:
    explicit UnderstatedFile(QByteArray* bytes) : QBuffer(bytes) { open(ReadOnly); }
    qint64 size() const override { return 0; }
};

}  // namespace zantry::testing
