#pragma once

#include <QFile>
#include <QString>

#include <unzip.h>

namespace zantry {

// Opens a ZIP archive for minizip from the file mapped into memory, so that its many small
// seeks and reads (the central directory is looked for backwards from the end, and every member
// is a seek to its header) cost no system call each. Where the file cannot be mapped (an empty
// file, or no address space left), minizip reads the file itself as usual.
class MappedZip {
public:
    explicit MappedZip(const QString& path);
    MappedZip(const MappedZip&) = delete;
    MappedZip& operator=(const MappedZip&) = delete;
    ~MappedZip();

    // The archive, or null when it is not one (or cannot be opened). Valid while this lives.
    unzFile handle() const { return zip_; }

    // Where an archive's reads come from; public for the read functions minizip calls.
    struct Bytes {
        const uchar* data = nullptr;
        ZPOS64_T size = 0;
    };

private:
    QFile file_;
    Bytes bytes_;
    unzFile zip_ = nullptr;
};

}  // namespace zantry
