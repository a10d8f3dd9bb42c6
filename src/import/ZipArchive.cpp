/*
 * Unpacks a ZIP archive in two walks over its directory. The first walk collects the name,
 * declared size and date of each member; the member count, the byte total and the free disk space
 * are then checked, so a refused archive has no member written. The second walk turns each name
 * into a path below the folder and writes it, matching the archive's cursor to the collected list
 * by position. Names pass a text check first and then a check against the links already on the
 * disk.
 */
#include "import/ZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <unzip.h>

#include <vector>

#include "core/TextRules.h"
#include "import/MappedZip.h"

namespace zantry {

namespace {

constexpr int kBlockBytes = 2048;
constexpr uLong kUtf8NamesFlag = 1u << 11;
// Archives made on Unix keep the file mode in the high half of the external attributes.
constexpr uLong kMadeOnUnix = 3;
// The type sits in the top four of the sixteen mode bits: 0120777 masked gives 0120000, a link,
// while 0100644 gives 0100000, a regular file.
constexpr uLong kModeTypeMask = 0170000;
constexpr uLong kModeSymlink = 0120000;

// What the first walk keeps of a directory entry. `size` is the declared uncompressed size: it
// counts toward the total and later limits what writing the member may produce.
struct Member {
    QString name;
    quint64 size = 0;
    bool directory = false;
    bool symlink = false;
    tm_unz date{};
};

// Works on the entry the archive's cursor stands on. The name takes two calls: the first yields
// its length, the second fills a buffer of just that length. False means the entry could not be
// read.
bool readCurrentMember(unzFile zip, Member& m) {
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return false;
    }
    QByteArray raw(qsizetype(info.size_filename), Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(zip, nullptr, raw.data(), uLong(raw.size()), nullptr, 0, nullptr,
                                0) != UNZ_OK) {
        return false;
    }
    m.name = (info.flag & kUtf8NamesFlag) ? QString::fromUtf8(raw) : text::decodeAnsi(raw);
    m.size = info.uncompressed_size;
    m.directory = m.name.endsWith(u'/') || m.name.endsWith(u'\\');
    // The high byte of `version` names the system that made the entry: 0x0314 >> 8 is 3, so the
    // mode bits count. For other systems they are not consulted.
    m.symlink = (info.version >> 8) == kMadeOnUnix &&
                ((info.external_fa >> 16) & kModeTypeMask) == kModeSymlink;
    m.date = info.tmu_date;
    return true;
}

// Decides where a member may go: below the folder, never onto the archive being read, never
// through a link that leads out of the folder.
class Destination {
public:
    // The folder must exist by now: a missing one has an empty canonical path, and then every
    // target is refused. `folder_` builds the paths, `canonicalFolder_`, with its links resolved,
    // is what they are compared with.
    Destination(const QString& archivePath, const QString& folder)
        : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())),
          canonicalFolder_(QFileInfo(folder).canonicalFilePath()),
          archive_(QDir::cleanPath(QFileInfo(archivePath).absoluteFilePath())) {}

    // The member's path, or "" when it may not be written.
    QString target(const Member& m) const {
        const QString rel = memberRelativePath(m.name);
        if (rel.isEmpty()) {
            return {};
        }
        const QString path = folder_ + u'/' + rel;
        // The parent is checked instead of the member itself, which need not exist yet.
        if (path == archive_ || !staysInside(QFileInfo(path).path())) {
            return {};
        }
        return path;
    }

private:
    // Climbs to the nearest ancestor that exists and resolves its links. With the folder /tmp/out
    // and no "a" in it, /tmp/out/a/b climbs to /tmp/out and passes; if "a" is a link to /etc, the
    // real path is outside and fails. A dangling link stops the climb too and resolves to "",
    // which is refused.
    bool staysInside(const QString& dir) const {
        QFileInfo existing(dir);
        while (!existing.exists() && !existing.isSymLink()) {
            existing.setFile(existing.path());
        }
        const QString real = existing.canonicalFilePath();
        // The added slash keeps a sibling such as /tmp/out2 from matching /tmp/out.
        return !real.isEmpty() && !canonicalFolder_.isEmpty() &&
               (real == canonicalFolder_ || real.startsWith(canonicalFolder_ + u'/'));
    }

    QString folder_;
    QString canonicalFolder_;
    QString archive_;
};

void applyDate(QFile& file, const tm_unz& d) {
    // `tm_mon` counts months from 0, QDate from 1. When the result is invalid the file keeps the
    // time it was written.
    const QDateTime when(QDate(int(d.tm_year), int(d.tm_mon) + 1, int(d.tm_mday)),
                         QTime(int(d.tm_hour), int(d.tm_min), int(d.tm_sec)));
    if (when.isValid()) {
        file.setFileTime(when, QFileDevice::FileModificationTime);
    }
}

// Writes the current member to `target`; a member that fails leaves no half-written file.
bool writeCurrentMember(unzFile zip, const Member& m, const QString& target) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        return false;
    }
    // Replacing a link must not write through it.
    if (QFileInfo(target).isSymLink()) {
        QFile::remove(target);
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        unzCloseCurrentFile(zip);
        return false;
    }
    char block[kBlockBytes];
    quint64 written = 0;
    bool ok = true;
    for (;;) {
        // 0 marks the end of the member, a negative value a read or inflate error.
        const int n = unzReadCurrentFile(zip, block, kBlockBytes);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // Counted before writing, so the block that crosses the limit never reaches the file: with
        // 3000 bytes declared, the second block of 2048 makes 4096 and fails.
        written += quint64(n);
        // The declared size bounds the output, whatever the compressed stream claims.
        if (written > m.size || out.write(block, n) != n) {
            ok = false;
            break;
        }
    }
    // Closing checks the CRC once the whole member was read.
    ok = unzCloseCurrentFile(zip) == UNZ_OK && ok && written == m.size;
    // The date is set on the open file after its buffer is flushed, since a later write would
    // change the modification time again.
    if (ok && out.flush()) {
        applyDate(out, m.date);
    }
    out.close();
    // A failed flush does not clear `ok`; it shows in the file's error state. An earlier file at
    // this path was already truncated on opening, so a failure does not bring it back.
    if (!ok || out.error() != QFileDevice::NoError) {
        QFile::remove(target);
        return false;
    }
    return true;
}

// minizip refuses an archive without members, which is nothing but an end record: PK 5 6, no
// entries, and at most a comment behind it.
bool isEmptyArchive(const QString& path) {
    QFile f(path);
    constexpr qint64 kEndRecord = 22;
    // The comment's length is a 16-bit field, hence the upper bound of 0xFFFF bytes behind the
    // record.
    if (f.size() < kEndRecord || f.size() > kEndRecord + 0xFFFF || !f.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = f.read(kEndRecord);
    const auto at = [&](int i) { return quint8(head[i]); };
    const int commentLength = at(20) | (at(21) << 8);
    // Bytes 8 to 11 hold the two entry counts, bytes 20 and 21 the comment length, low byte first:
    // 5 and 0 mean 5, so the file must be 27 bytes long.
    return head.startsWith("PK\x05\x06") && (at(8) | at(9) | at(10) | at(11)) == 0 &&
           f.size() == kEndRecord + commentLength;
}

}  // namespace

// Rebuilds the name from its parts: "a//./b\c" becomes "a/b/c" and "dir/" becomes "dir". Any ".."
// refuses the whole name, even in "a/../b", which would stay inside. A name made of nothing but
// "." and separators also ends as "".
QString memberRelativePath(QStringView name) {
    if (name.isEmpty() || name.front() == u'/' || name.front() == u'\\') {
        return {};
    }
    // A NUL ends the name the file system sees, so "lnk\0" would be written as "lnk": such
    // names are refused before any other check looks at them.
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            return {};
        }
    }
    const auto isAsciiLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    if (name.size() >= 2 && name[1] == u':' && isAsciiLetter(name[0])) {
        return {};
    }
    QString out;
    qsizetype start = 0;
    // Runs one step past the last character, so the final part is closed like the others: in
    // "a/b", i = 1 yields "a" and i = 3 yields "b".
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != u'/' && name[i] != u'\\') {
            continue;
        }
        const QStringView part = name.sliced(start, i - start);
        start = i + 1;
        if (part.isEmpty() || part == u".") {
            continue;
        }
        if (part == u"..") {
            return {};
        }
        if (!out.isEmpty()) {
            out += u'/';
        }
        out += part;
    }
    return out;
}

ZipUnpackResult unpackZipArchive(const QString& archivePath, const QString& folder,
                                 const ZipLimits& limits) {
    using Status = ZipUnpackResult::Status;
    // Starts as NotAnArchive, so the early returns for a damaged directory below report that
    // status with `opened` set.
    ZipUnpackResult result;
    const MappedZip archive(archivePath);
    const unzFile zip = archive.handle();
    if (!zip) {
        if (isEmptyArchive(archivePath)) {
            result.opened = true;
            result.status = Status::Unpacked;
        }
        return result;
    }
    result.opened = true;

    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        return result;
    }
    // Checked before the reserve, which takes its size from the archive's own count.
    if (global.number_entry > ZPOS64_T(limits.maxMembers)) {
        result.status = Status::TooManyMembers;
        return result;
    }
    std::vector<Member> members;
    members.reserve(size_t(global.number_entry));
    quint64 totalBytes = 0;
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        Member m;
        const int rc = i == 0 ? unzGoToFirstFile(zip) : unzGoToNextFile(zip);
        // A directory that ends before its count, or an entry that cannot be read, is damage.
        if (rc != UNZ_OK || !readCurrentMember(zip, m)) {
            return result;
        }
        totalBytes += m.size;
        members.push_back(std::move(m));
    }
    // The folder is made first because both the disk query and the canonical path in Destination
    // need an existing one.
    QDir().mkpath(folder);
    const QStorageInfo disk(QFileInfo(folder).absoluteFilePath());
    const qint64 available = disk.isValid() ? disk.bytesAvailable() : -1;
    // With 100 MiB free and 64 MiB reserved, 36 MiB remain, capped by the total limit. An unknown
    // disk leaves just that limit; a disk at or below the reserve leaves 0, which still admits
    // members that declare no bytes.
    const quint64 room =
        available < 0 ? limits.maxTotalBytes
        : quint64(available) > limits.reservedBytes
            ? std::min(quint64(available) - limits.reservedBytes, limits.maxTotalBytes)
            : 0;
    if (totalBytes > room) {
        result.status = Status::TooLarge;
        return result;
    }
    result.status = Status::Unpacked;
    if (members.empty()) {
        return result;
    }
    size_t largest = 0;
    for (size_t i = 1; i < members.size(); ++i) {
        // The strict comparison keeps the earliest of equal members: sizes 5, 9, 9 give index 1.
        if (members[i].size > members[largest].size) {
            largest = i;
        }
    }
    const Destination destination(archivePath, folder);
    if (!members[largest].symlink) {
        // Set before anything is written, so the path may be filled in although the status ends as
        // WriteFailed.
        result.largestMemberPath = destination.target(members[largest]);
    }

    size_t i = 0;
    // Cursor and index advance together in the loop header, so a skipped member does not shift the
    // pairing.
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK && i < members.size();
         rc = unzGoToNextFile(zip), ++i) {
        const Member& m = members[i];
        const QString target = destination.target(m);
        if (target.isEmpty() || m.symlink) {
            continue;
        }
        if (m.directory) {
            if (!QDir().mkpath(target)) {
                result.status = Status::WriteFailed;
                break;
            }
            continue;
        }
        // An archive need not list its folders, so the parent is created for each file.
        if (!QDir().mkpath(QFileInfo(target).path()) || !writeCurrentMember(zip, m, target)) {
            result.status = Status::WriteFailed;
            break;
        }
    }
    return result;
}

}  // namespace zantry
