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
#include "support/ScriptedProject.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ScriptedProject;

struct Member {
    QByteArray name;
    QByteArray data;
    uLong flags = 0;  // general purpose bits: 1 << 11 marks a UTF-8 name
    uLong madeBy = 0;
    uLong externalAttributes = 0;
    int method = Z_DEFLATED;
};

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
        ok = ok &&
             zipOpenNewFileInZip4_64(zf, m.name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     m.method, m.method ? Z_DEFAULT_COMPRESSION : 0, 0, -MAX_WBITS,
                                     8, Z_DEFAULT_STRATEGY, nullptr, 0, m.madeBy, m.flags,
                                     0) == ZIP_OK &&
             zipWriteInFileInZip(zf, m.data.constData(), unsigned(m.data.size())) == ZIP_OK &&
             zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every entry below `root`, links included, relative to it.
QStringList entriesBelow(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        out.append(QDir(root).relativeFilePath(it.next()));
    }
    out.sort();
    return out;
}

class ZipImportTest : public ::testing::Test {
protected:
    ZipImportTest() {
        QDir(root.path()).mkpath(u"data"_s);
        p.layer.setDataDirectoryOverride(data(u""_s));
    }
    QString data(const QString& name) const { return root.filePath(u"data/"_s + name); }

    QTemporaryDir root;
    ScriptedProject p;
};

TEST_F(ZipImportTest, LocalImportUnpacksEveryMemberAndReadsTheLargest) {
    const QString archive = root.filePath(u"drop.zip"_s);
    ASSERT_TRUE(makeZip(archive, {
                                     {"small.txt", "a.com\n"},
                                     {"dir/", ""},
                                     {"dir/big.csv", "big1.com,1\nbig2.com,2\nbig3.com,3\n"},
                                     {"empty/", ""},
                                     {"caf\xE9.txt", "x.com\n"},
                                     {"b\xC3\xBC"
                                      "cher.txt",
                                      "y.com\n", 1u << 11},
                                 }));
    {
        QFile old(data(u"small.txt"_s));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and longer file\n");
    }
    EXPECT_EQ(importLocalPath(p.layer, archive), 3);
    EXPECT_EQ(p.names(), (QStringList{u"big1.com"_s, u"big2.com"_s, u"big3.com"_s}));
    EXPECT_EQ(p.doc.sourceDataPath(), QDir::toNativeSeparators(data(u"dir/big.csv"_s)));
    EXPECT_TRUE(p.doc.isModified());
    EXPECT_EQ(entriesBelow(data(u""_s)),
              (QStringList{u"bücher.txt"_s, u"café.txt"_s, u"dir"_s, u"dir/big.csv"_s, u"empty"_s,
                           u"small.txt"_s, u"tempfile.zip"_s}));
    EXPECT_EQ(readFile(data(u"small.txt"_s)), "a.com\n");
    EXPECT_EQ(QFileInfo(data(u"small.txt"_s)).lastModified(),
              QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)));

    // The copy in the data directory imports from where it is.
    EXPECT_EQ(importLocalPath(p.layer, data(u"tempfile.zip"_s)), 3);
    EXPECT_TRUE(QFileInfo(data(u"tempfile.zip"_s)).isFile());
}

TEST_F(ZipImportTest, TheEarlierOfEqualMembersIsRead) {
    const QString archive = data(u"tie.zip"_s);
    ASSERT_TRUE(makeZip(archive, {{"first.txt", "one.com\n"}, {"second.txt", "two.com\n"}}));
    EXPECT_EQ(importLargestZipMember(p.layer, archive), 1);
    EXPECT_EQ(p.names(), QStringList{u"one.com"_s});
}

TEST_F(ZipImportTest, NamesThatLeaveTheFolderAreSkipped) {
    QDir(root.path()).mkpath(u"outside"_s);
    ASSERT_TRUE(QFile::link(root.filePath(u"outside"_s), data(u"out"_s)));
    const QByteArray absolute = QFile::encodeName(root.filePath(u"evil2.txt"_s));
    const QString archive = data(u"drop.zip"_s);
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
    EXPECT_EQ(importLargestZipMember(p.layer, archive), 2);
    EXPECT_EQ(p.names(), (QStringList{u"ok.com"_s, u"fine.com"_s}));
    EXPECT_EQ(entriesBelow(root.path()),
              (QStringList{u"data"_s, u"data/drop.zip"_s, u"data/good"_s, u"data/good/ok.txt"_s,
                           u"data/out"_s, u"data/z.txt"_s, u"outside"_s}));
}

TEST_F(ZipImportTest, UnpackingStopsAtTheFirstBrokenMember) {
    const QString archive = data(u"broken.zip"_s);
    ASSERT_TRUE(makeZip(archive, {{"a.txt", "first.com\n", 0, 0, 0, 0},
                                  {"b.txt", "second.com\n", 0, 0, 0, 0},
                                  {"c.txt", "third.com\nlargest.com\n", 0, 0, 0, 0}}));
    QByteArray bytes = readFile(archive);
    bytes.replace("second.com", "sec0nd.com");  // stored, so the CRC no longer matches
    {
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(importLargestZipMember(p.layer, archive), 0);
    EXPECT_EQ(entriesBelow(data(u""_s)), (QStringList{u"a.txt"_s, u"broken.zip"_s}));

    // Neither a file that is no archive nor an empty archive yields anything.
    const QString junk = data(u"junk.zip"_s);
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a.com\n");
    }
    const QString empty = data(u"empty.zip"_s);
    ASSERT_TRUE(makeZip(empty, {}));
    EXPECT_EQ(importLargestZipMember(p.layer, junk), 0);
    EXPECT_EQ(importLargestZipMember(p.layer, empty), 0);
    EXPECT_EQ(p.progress.made, 0);
}

// A member whose compressed data inflates far beyond its declared size writes no more than that
// size.
TEST_F(ZipImportTest, DeclaredSizeBoundsWhatIsWritten) {
    const QByteArray plain(1 << 20, 'a');
    QByteArray packed(plain.size(), Qt::Uninitialized);
    z_stream z{};
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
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
    ASSERT_EQ(zipOpenNewFileInZip2_64(zf, "bomb.txt", &info, nullptr, 0, nullptr, 0, nullptr,
                                      Z_DEFLATED, 9, 1, 0),
              ZIP_OK);
    zipWriteInFileInZip(zf, packed.constData(), unsigned(packed.size()));
    zipCloseFileInZipRaw64(zf, kDeclared,
                           crc32(0, reinterpret_cast<const Bytef*>(plain.constData()), kDeclared));
    zipClose(zf, nullptr);

    unpackZipArchive(archive, data(u""_s));
    EXPECT_EQ(readFile(data(u"bomb.txt"_s)), plain.first(kDeclared));
}

}  // namespace
}  // namespace zantry
