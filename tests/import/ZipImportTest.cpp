#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <vector>

#include "import/TextImport.h"
#include "import/ZipArchive.h"
#include "import/run/TextImportRun.h"
#include "support/ScriptedProject.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedProject;

// One archive entry for makeZip. The tests fill it by position, so the order of the fields
// matters: {"a.txt", data, 0, 0, 0, 0} ends in method 0, which stores the data uncompressed.
struct Member {
    QByteArray name;
    QByteArray data;
    uLong flags = 0;  // general purpose bits: 1 << 11 marks a UTF-8 name
    // The high byte names the host system; 3 << 8 means Unix, where the upper 16 bits of the
    // external attributes hold the file mode.
    uLong madeBy = 0;
    uLong externalAttributes = 0;
    int method = Z_DEFLATED;
};

// The month counts from 0, so 2 is March. ZIP times have steps of two seconds, so an even second
// comes back unchanged.
constexpr tm_zip kStamp{8, 6, 5, 4, 2, 2021};  // 2021-03-04 05:06:08

bool makeZip(const QString& path, const std::vector<Member>& members) {
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf) {
        return false;
    }
    bool ok = true;
    for (const Member& m : members) {
        zip_fileinfo info{};
        info.tmz_date = kStamp;
        info.external_fa = m.externalAttributes;
        // After the first failure ok stays false and the remaining members are skipped. The
        // negative window bits ask for raw deflate data without a zlib header, the form a ZIP
        // holds.
        ok = ok &&
             zipOpenNewFileInZip4_64(zf, m.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     m.method, m.method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS,
                                     8, Z_DEFAULT_STRATEGY, nullptr, 0, m.madeBy, m.flags,
                                     0) == ZIP_OK &&
             zipWriteInFileInZip(zf, m.data.constData(), unsigned(m.data.size())) == ZIP_OK &&
             zipCloseFileInZip(zf) == ZIP_OK;
    }
    // zipClose stands first so that it runs, and frees the handle, even when a member failed.
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

using testing::readTestFile;
const auto& readFile = readTestFile;

// Every entry below `root`, links included, relative to it.
QStringList entriesBelow(const QString& root) {
    QStringList out;
    // Without FollowSymlinks a link is listed itself but not entered, so files behind it do not
    // appear under its name.
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        out.append(QDir(root).relativeFilePath(it.next()));
    }
    // The iterator promises no order; sorting lets the tests compare whole lists.
    out.sort();
    return out;
}

class ZipImportTest : public ::testing::Test {
protected:
    // The data directory is a subfolder, not the root, so the root has room for archives dropped
    // from elsewhere and would show files that escape from the data directory.
    ZipImportTest() {
        QDir(root.path()).mkpath(u"data"_s);
        p.layer.setDataDirectoryOverride(data(u""_s));
    }
    QString data(const QString& name) const { return root.filePath(u"data/"_s + name); }

    // Declared before the project, so it is destroyed after it and the directory outlasts its
    // user.
    QTemporaryDir root;
    ScriptedProject p;
};

// Members go to a folder of the archive's own, so that a member named like a file the program
// keeps (here "small.txt" and "filtersets.bin" in the data directory) replaces nothing.
TEST_F(ZipImportTest, LocalImportUnpacksEveryMemberAndReadsTheLargest) {
    const QString archive = root.filePath(u"drop.zip"_s);
    // big.csv is the largest with 33 bytes. Names ending in a slash are folders. "caf\xE9" carries
    // no UTF-8 flag and must still come out as café, while the flagged name is read as UTF-8. That
    // literal is split because the "c" of "cher" would otherwise count as a hex digit of the
    // escape.
    ASSERT_TRUE(makeZip(archive, {
                                     {"small.txt", "a.com\n"},
                                     {"filtersets.bin", "not a store"},
                                     {"dir/", ""},
                                     {"dir/big.csv", "big1.com,1\nbig2.com,2\nbig3.com,3\n"},
                                     {"empty/", ""},
                                     {"caf\xE9.txt", "x.com\n"},
                                     {"b\xC3\xBC"
                                      "cher.txt",
                                      "y.com\n", 1u << 11},
                                 }));
    for (const QString& kept : {u"small.txt"_s, u"filtersets.bin"_s}) {
        QFile old(data(kept));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept by the program\n");
    }
    EXPECT_EQ(importLocalPath(p.layer, archive), 3);
    EXPECT_EQ(p.names(), (QStringList{u"big1.com"_s, u"big2.com"_s, u"big3.com"_s}));
    // The source path is the unpacked member that was read, not the archive.
    EXPECT_EQ(p.doc.sourceDataPath(),
              QDir::toNativeSeparators(data(u"unpacked/tempfile/dir/big.csv"_s)));
    EXPECT_TRUE(p.doc.isModified());
    // An archive from outside is first copied in as tempfile.zip, and the copy stays. The folder
    // below unpacked takes its name from that copy.
    EXPECT_EQ(
        entriesBelow(data(u""_s)),
        (QStringList{u"filtersets.bin"_s, u"small.txt"_s, u"tempfile.zip"_s, u"unpacked"_s,
                     u"unpacked/tempfile"_s, u"unpacked/tempfile/bücher.txt"_s,
                     u"unpacked/tempfile/café.txt"_s, u"unpacked/tempfile/dir"_s,
                     u"unpacked/tempfile/dir/big.csv"_s, u"unpacked/tempfile/empty"_s,
                     u"unpacked/tempfile/filtersets.bin"_s, u"unpacked/tempfile/small.txt"_s}));
    EXPECT_EQ(readFile(data(u"small.txt"_s)), "kept by the program\n");
    EXPECT_EQ(readFile(data(u"filtersets.bin"_s)), "kept by the program\n");
    EXPECT_EQ(readFile(data(u"unpacked/tempfile/small.txt"_s)), "a.com\n");
    // A ZIP time carries no zone, so it is compared as local time.
    EXPECT_EQ(QFileInfo(data(u"unpacked/tempfile/small.txt"_s)).lastModified(),
              QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)));

    // The copy in the data directory imports from where it is; the earlier unpack is replaced,
    // never mixed with the new one.
    QFile::remove(archive);
    ASSERT_TRUE(makeZip(archive, {{"other.txt", "other.com\n"}}));
    // QFile::copy does not overwrite, so the earlier copy has to go first.
    QFile::remove(data(u"tempfile.zip"_s));
    ASSERT_TRUE(QFile::copy(archive, data(u"tempfile.zip"_s)));
    EXPECT_EQ(importLocalPath(p.layer, data(u"tempfile.zip"_s)), 1);
    // None of the members of the first archive may be left in the folder.
    EXPECT_EQ(entriesBelow(data(u"unpacked"_s)),
              (QStringList{u"tempfile"_s, u"tempfile/other.txt"_s}));
}

TEST_F(ZipImportTest, TheEarlierOfEqualMembersIsRead) {
    const QString archive = data(u"tie.zip"_s);
    // Both members hold 8 bytes, so only the order in the archive can decide.
    ASSERT_TRUE(makeZip(archive, {{"first.txt", "one.com\n"}, {"second.txt", "two.com\n"}}));
    EXPECT_EQ(importLargestZipMember(p.layer, archive), 1);
    EXPECT_EQ(p.names(), QStringList{u"one.com"_s});
}

TEST_F(ZipImportTest, NamesThatLeaveTheFolderAreSkipped) {
    QDir(root.path()).mkpath(u"outside"_s);
    // This link already stands in the target folder: out/evil6.txt looks like a harmless relative
    // name, but would be written into outside.
    ASSERT_TRUE(QFile::link(root.filePath(u"outside"_s), data(u"out"_s)));
    const QByteArray absolute = QFile::encodeName(root.filePath(u"evil2.txt"_s));
    const QString archive = data(u"drop.zip"_s);
    // The names try parent steps with both kinds of slash, an absolute path, a drive letter and
    // the existing link. "link" is a Unix symbolic link by its mode 0120777, with the target as
    // its data. A backslash alone is no reason to skip: good\ok.txt becomes good/ok.txt. z.txt
    // comes last to show that unpacking goes on after skipped members.
    ASSERT_TRUE(makeZip(archive, {
                                     {"../evil1.txt", "evil.com\n"},
                                     {absolute, "evil.com\n"},
                                     {"a/../../evil3.txt", "evil.com\n"},
                                     {"a\\..\\..\\evil4.txt", "evil.com\n"},
                                     {"C:\\evil5.txt", "evil.com\n"},
                                     {"out/evil6.txt", "evil.com\n"},
                                     {"link", "../outside", 0, 3 << 8, 0120777u << 16},
                                     {"good\\ok.txt", "ok.com\nfine.com\n"},
                                     {"z.txt", "z.com\n"},
                                 }));
    const ZipUnpackResult unpacked = unpackZipArchive(archive, data(u""_s));
    // Skipped members do not make the unpack fail.
    EXPECT_EQ(unpacked.status, ZipUnpackResult::Status::Unpacked);
    EXPECT_EQ(unpacked.largestMemberPath, data(u"good/ok.txt"_s));
    // The listing starts at the root, one level above the target, so that a file written beside
    // the data directory would show. There is no folder "a" either: a skipped name leaves no part
    // of its path.
    EXPECT_EQ(entriesBelow(root.path()),
              (QStringList{u"data"_s, u"data/drop.zip"_s, u"data/good"_s, u"data/good/ok.txt"_s,
                           u"data/out"_s, u"data/z.txt"_s, u"outside"_s}));
}

// A damaged archive is reported and leaves nothing behind; it is never an empty success.
TEST_F(ZipImportTest, ADamagedArchiveIsReportedAndLeavesNothing) {
    const QString archive = data(u"broken.zip"_s);
    // The damage goes into the middle member, while the largest, which is the one to be read,
    // stays intact. Importing it alone would work, so the test shows that one bad member refuses
    // the whole archive.
    ASSERT_TRUE(makeZip(archive, {{"a.txt", "first.com\n", 0, 0, 0, 0},
                                  {"b.txt", "second.com\n", 0, 0, 0, 0},
                                  {"c.txt", "third.com\nlargest.com\n", 0, 0, 0, 0}}));
    QByteArray bytes = readFile(archive);
    // The replacement has the same length, so sizes and offsets in the archive still hold and only
    // the checksum fails.
    bytes.replace("second.com", "sec0nd.com");  // stored, so the CRC no longer matches
    {
        // The block closes the file, and so writes it out, before the import opens it.
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString cut = data(u"cut.zip"_s);
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A ZIP keeps its directory at the end, so the first 100 bytes are without one.
        f.write(bytes.first(100));
    }
    const QString junk = data(u"junk.zip"_s);
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a.com\n");
    }
    const QString n = QDir::toNativeSeparators(data(u""_s));
    const struct {
        QString archive;
        QString message;
    } cases[] = {
        {archive, n + u"broken.zip could not be unpacked completely. Nothing was imported."_s},
        {cut, n + u"cut.zip is not a ZIP archive, or it is damaged."_s},
        {junk, n + u"junk.zip is not a ZIP archive, or it is damaged."_s},
    };
    for (const auto& c : cases) {
        p.ui.messages.clear();
        // -1 stands for a refused archive and comes with a message; the empty archive further down
        // gives 0 and none.
        EXPECT_EQ(importLargestZipMember(p.layer, c.archive), -1);
        EXPECT_EQ(p.ui.messages, QStringList{c.message});
    }
    // Only the three archives remain: no member unpacked before the damage was met, and no empty
    // folder.
    EXPECT_EQ(entriesBelow(data(u""_s)),
              (QStringList{u"broken.zip"_s, u"cut.zip"_s, u"junk.zip"_s}));
    EXPECT_TRUE(p.names().isEmpty());

    // An archive without members is an empty success.
    const QString empty = data(u"empty.zip"_s);
    ASSERT_TRUE(makeZip(empty, {}));
    p.ui.messages.clear();
    EXPECT_EQ(importLargestZipMember(p.layer, empty), 0);
    EXPECT_TRUE(p.ui.messages.isEmpty());
}

// Too many members, or more declared bytes than the limit or the free space allow: nothing is
// written at all.
TEST_F(ZipImportTest, ArchivesBeyondTheLimitsWriteNothing) {
    const QString archive = data(u"many.zip"_s);
    std::vector<Member> members;
    for (int i = 0; i < 6; ++i) {
        members.push_back({"m" + QByteArray::number(i) + ".txt", QByteArray(1000, 'a')});
    }
    ASSERT_TRUE(makeZip(archive, members));
    const QString folder = data(u"out"_s);
    using Status = ZipUnpackResult::Status;
    // The limits are, in order, members, total bytes and bytes that must stay free. Six members of
    // 1000 bytes declare 6000: five members are too few, 5999 bytes one too few, and exactly 6 and
    // 6000 pass further down. The 1 << 20 is ample, so just one limit is hit at a time. Sizes
    // count as unpacked, since these runs of one letter deflate to far less.
    EXPECT_EQ(unpackZipArchive(archive, folder, {5, 1 << 20, 0}).status, Status::TooManyMembers);
    EXPECT_EQ(unpackZipArchive(archive, folder, {6, 5999, 0}).status, Status::TooLarge);
    // The free space counts as well: here more must stay free than any disk has.
    EXPECT_EQ(unpackZipArchive(archive, folder, {6, 1 << 20, ~quint64(0) >> 1}).status,
              Status::TooLarge);
    EXPECT_TRUE(entriesBelow(folder).isEmpty());
    EXPECT_EQ(unpackZipArchive(archive, folder, {6, 6000, 0}).status, Status::Unpacked);
    EXPECT_EQ(entriesBelow(folder).size(), 6);

    // The import's own limit on members: 10,001 tiny ones are refused with a message.
    const QString flood = data(u"flood.zip"_s);
    std::vector<Member> tiny;
    // The bound is inclusive, which makes 10001 members, one over the limit.
    for (int i = 0; i <= 10000; ++i) {
        tiny.push_back({QByteArray::number(i), "", 0, 0, 0, 0});
    }
    ASSERT_TRUE(makeZip(flood, tiny));
    EXPECT_EQ(importLargestZipMember(p.layer, flood), -1);
    EXPECT_EQ(p.ui.messages, QStringList{QDir::toNativeSeparators(flood) +
                                         u" holds more than 10000 files. Nothing was imported."_s});
    // The refusal comes before the target folder is even created.
    EXPECT_FALSE(QFileInfo::exists(data(u"unpacked"_s)));
}

// A NUL in a member name ends the name the file system sees: "lnk\0" would write through the
// link "lnk", "many.zip\0x" over the archive being read. Such names are refused.
TEST_F(ZipImportTest, NamesWithControlCharactersAreRefused) {
    QDir(root.path()).mkpath(u"outside"_s);
    const QString victim = root.filePath(u"outside/victim.txt"_s);
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("untouched\n");
    }
    ASSERT_TRUE(QFile::link(victim, data(u"lnk"_s)));
    const QString archive = data(u"nul.zip"_s);
    // minizip takes names as C strings and cannot write a NUL, so Q holds its place here and is
    // patched in the finished bytes.
    ASSERT_TRUE(makeZip(archive, {{"lnkQ", "evil.com\n"},
                                  {"nul.zipQx", "evil.com\n"},
                                  {"tab\tname.txt", "evil.com\n"},
                                  {"fine.txt", "ok.com\n"}}));
    QByteArray bytes = readFile(archive);
    // replace() changes each occurrence, which covers the local header and the directory entry.
    // The length stays the same, so the recorded name lengths and offsets still fit.
    bytes.replace("lnkQ", QByteArray("lnk\0", 4));
    bytes.replace("nul.zipQx", QByteArray("nul.zip\0x", 9));
    // Taken after the patching, so it equals the file about to be written and shows whether
    // unpacking touched the archive.
    const QByteArray original = bytes;
    {
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(unpackZipArchive(archive, data(u""_s)).status, ZipUnpackResult::Status::Unpacked);
    EXPECT_EQ(readFile(victim), "untouched\n");
    EXPECT_EQ(readFile(archive), original);
    EXPECT_EQ(entriesBelow(data(u""_s)), (QStringList{u"fine.txt"_s, u"lnk"_s, u"nul.zip"_s}));
    // The first view needs its length spelled out, as it would otherwise end at the NUL. An empty
    // result is how memberRelativePath refuses a name; 0x7F counts as a control character too.
    for (const QStringView name : {QStringView(u"a\0b", 3), QStringView(u"a\tb"),
                                   QStringView(u"a\u007Fb"), QStringView(u"a\rb")}) {
        EXPECT_TRUE(memberRelativePath(name).isEmpty()) << name.size();
    }
}

// A member whose compressed data inflates far beyond its declared size writes no more than that
// size.
TEST_F(ZipImportTest, DeclaredSizeBoundsWhatIsWritten) {
    const QByteArray plain(1 << 20, 'a');
    // A run of one letter shrinks a great deal, so a buffer of the plain size is enough;
    // Z_STREAM_END below confirms that all of it went in.
    QByteArray packed(plain.size(), Qt::Uninitialized);
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // next_in may lack const in its type, but deflate only reads from it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    packed.resize(qsizetype(z.total_out));
    deflateEnd(&z);

    constexpr uLong kDeclared = 10;
    const QString archive = data(u"bomb.zip"_s);
    zipFile zf = zipOpen64(QFile::encodeName(archive).constData(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zf);
    zip_fileinfo info{};
    // The 1 before the last argument selects raw mode: minizip writes the bytes as they come and
    // leaves size and checksum to the caller.
    ASSERT_EQ(zipOpenNewFileInZip2_64(zf, "bomb.txt", &info, nullptr, 0, nullptr, 0, nullptr,
                                      Z_DEFLATED, 9, 1, 0),
              ZIP_OK);
    zipWriteInFileInZip(zf, packed.constData(), unsigned(packed.size()));
    // The header declares 10 bytes, though the data inflates to 1048576. The checksum covers just
    // those first 10, so it fits the cut output and cannot be what stops the writing.
    zipCloseFileInZipRaw64(zf, kDeclared,
                           crc32(0, reinterpret_cast<const Bytef*>(plain.constData()), kDeclared));
    zipClose(zf, nullptr);

    unpackZipArchive(archive, data(u""_s));
    EXPECT_EQ(readFile(data(u"bomb.txt"_s)), plain.first(kDeclared));
}

}  // namespace
}  // namespace zantry
