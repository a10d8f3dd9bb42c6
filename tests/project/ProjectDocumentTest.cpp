#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "core/ObjectArchive.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Class record of the first list in a project file.
const QByteArray kListClass = QByteArray::fromHex(
                                  "ffff0000"
                                  "0c00") +
                              "CStringArray";

QByteArray utf16Record(const QString& s) {
    QByteArray out = QByteArray::fromHex("fffeff");
    out += char(s.size());
    for (QChar c : s) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    return out;
}

QByteArray serialize(ProjectDocument& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ObjectArchive ar(buffer, ObjectArchive::Storing);
    doc.serialize(ar);
    ar.flush();
    return buffer.data();
}

void deserialize(ProjectDocument& doc, QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ObjectArchive ar(buffer, ObjectArchive::Loading);
    doc.serialize(ar);
}

class ProjectDocumentFiles : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        return testing::writeTestFile(dir.filePath(name), bytes);
    }
    QTemporaryDir dir;
};

TEST(ProjectDocument, ListOperations) {
    ProjectDocument doc;
    EXPECT_EQ(doc.currentList(), -1);
    EXPECT_EQ(doc.addList(), 1);
    EXPECT_EQ(doc.addList(), 2);
    doc.list(1)->append(u"second");
    EXPECT_EQ(doc.list(2), nullptr);
    EXPECT_EQ(doc.list(-1), nullptr);
    EXPECT_FALSE(doc.removeList(2));
    EXPECT_TRUE(doc.removeList(0));
    ASSERT_EQ(doc.listCount(), 1);
    EXPECT_EQ(doc.list(0)->value(0), u"second");

    doc.setSourceDataPath(u"/tmp/drops.csv"_s);
    doc.removeAllLists();
    EXPECT_EQ(doc.listCount(), 0);
    EXPECT_EQ(doc.sourceDataPath(), u"");
}

TEST(ProjectDocument, FindInListWrapsAround) {
    ProjectDocument doc;
    doc.addList();
    for (auto e : {u"ab", u"cd", u"AB", u"x\n!"}) {
        doc.list(0)->append(e);
    }
    struct Step {
        const char16_t* text;
        int position;
        int found;
        int positionAfter;
    };
    const Step steps[] = {
        {u"ab", 0, 0, 1},  {u"ab", 1, 2, 3},  {u"ab", 3, 0, 1},  {u"zz", 2, -1, 2},
        {u"ab", 99, 0, 1}, {u"ab", -5, 0, 1}, {u"\n!", 0, 3, 4},  // the mark is searched too
    };
    for (const Step& s : steps) {
        int position = s.position;
        EXPECT_EQ(doc.findInList(0, s.text, position), s.found) << s.position;
        EXPECT_EQ(position, s.positionAfter) << s.position;
    }
    int position = 0;
    EXPECT_EQ(doc.findInList(1, u"ab", position), -1);
}

TEST(ProjectDocument, ProjectBytes) {
    ProjectDocument doc;
    doc.addList();
    EXPECT_EQ(serialize(doc), QByteArray::fromHex("0100") + kListClass +
                                  QByteArray::fromHex("0000"
                                                      "fffeff00"));

    doc.list(0)->append(u"alpha");
    doc.list(0)->append(u"beta");
    doc.addList();
    doc.addList();
    doc.list(2)->append(u"x");
    doc.setSourceDataPath(u"C:\\drops\\pool.txt"_s);
    const QByteArray expected = QByteArray::fromHex("0300") + kListClass +
                                QByteArray::fromHex("0200") + utf16Record(u"alpha"_s) +
                                utf16Record(u"beta"_s) +
                                QByteArray::fromHex(
                                    "0180"
                                    "0000") +
                                QByteArray::fromHex(
                                    "0180"
                                    "0100") +
                                utf16Record(u"x"_s) + utf16Record(u"C:\\drops\\pool.txt"_s);
    const QByteArray bytes = serialize(doc);
    EXPECT_EQ(bytes, expected);

    ProjectDocument back;
    deserialize(back, bytes);
    EXPECT_EQ(serialize(back), bytes);
}

TEST(ProjectDocument, ReadingRules) {
    int rebuilds = 0;
    ProjectDocument doc;
    doc.setCommandPoster([&](CommandId cmd) { rebuilds += cmd == CommandId::RebuildTabs; });
    doc.addList();
    doc.setSourceDataPath(u"old"_s);

    // A file that ends right after its last list opens with an empty source path.
    deserialize(doc, QByteArray::fromHex("0100") + kListClass + QByteArray::fromHex("0100") +
                         utf16Record(u"a.com"_s));
    ASSERT_EQ(doc.listCount(), 1);
    EXPECT_EQ(doc.list(0)->value(0), u"a.com");
    EXPECT_EQ(doc.sourceDataPath(), u"");

    // A count of 0 gives no lists at all.
    deserialize(doc, QByteArray::fromHex("0000"
                                         "fffeff00"));
    EXPECT_EQ(doc.listCount(), 0);

    // A null record in place of a list reads as an empty list.
    deserialize(doc, QByteArray::fromHex("0100"
                                         "0000"));
    ASSERT_EQ(doc.listCount(), 1);
    EXPECT_TRUE(doc.list(0)->isEmpty());

    // A negative count (read as a signed word) reads no lists.
    deserialize(doc, QByteArray::fromHex("ffff"));
    EXPECT_EQ(doc.listCount(), 0);
    EXPECT_EQ(rebuilds, 4);
}

TEST_F(ProjectDocumentFiles, SaveAndOpenRoundTrip) {
    ProjectDocument doc;
    doc.addList();
    doc.list(0)->append(u"\u4F8B\u3048.jp");
    doc.list(0)->append(u"Split Words\n*");
    doc.addList();
    doc.setSourceDataPath(u"/data/drops.zip"_s);
    doc.setModified();
    const QString path = dir.filePath(u"project.zntl"_s);
    EXPECT_EQ(saveProjectFile(doc, path), u"");
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(doc.title(), u"project.zntl");

    ProjectDocument back;
    EXPECT_EQ(openProjectFile(back, path), u"");
    EXPECT_FALSE(back.isModified());
    ASSERT_EQ(back.listCount(), 2);
    EXPECT_EQ(*back.list(0), *doc.list(0));
    EXPECT_EQ(back.sourceDataPath(), u"/data/drops.zip");

    // Written again, the file is the same to the byte.
    QFile first(path);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QString again = dir.filePath(u"again.zntl"_s);
    EXPECT_EQ(saveProjectFile(back, again), u"");
    QFile second(again);
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}

TEST_F(ProjectDocumentFiles, FailedSaveKeepsTheDocumentModified) {
    ProjectDocument doc;
    doc.addList();
    doc.setModified();
    const QString error = saveProjectFile(doc, dir.filePath(u"missing/sub/p.zntl"_s));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(doc.isModified());
}

// A write that fails half-way (the file size limit stands in for a full disk) must leave the
// project that was on disk as it was.
TEST_F(ProjectDocumentFiles, FailedWriteKeepsThePreviousFile) {
    const QByteArray before = QByteArray::fromHex(
        "0000"
        "fffeff00");
    const QString path = write(u"kept.zntl"_s, before);
    ProjectDocument doc;
    doc.addList();
    for (int i = 0; i < 100000; ++i) {
        doc.list(0)->append(u"a-name-long-enough-to-fill-the-disk.com");
    }
    doc.setModified();

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 64 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = saveProjectFile(doc, path);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(error, translated(kFailedToSaveDocument));
    EXPECT_TRUE(doc.isModified());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"kept.zntl"_s});
}

// The open-list limit is the most a file may hold; more lists than the count field holds would
// be written as a file that reads back empty, so that save fails instead.
TEST_F(ProjectDocumentFiles, ListCountsUpToTheLimitOnly) {
    ProjectDocument doc;
    const QString atLimit =
        write(u"limit.zntl"_s,
              QByteArray::fromHex("5b00") + QByteArray(2 * 91, '\0') + QByteArray::fromHex("00"));
    EXPECT_EQ(openProjectFile(doc, atLimit), QString());
    EXPECT_EQ(doc.listCount(), ProjectDocument::kMaxListCount);

    ProjectDocument huge;
    for (int i = 0; i < 32768; ++i) {
        huge.addList();
    }
    const QString path = write(u"huge.zntl"_s, "kept");
    EXPECT_EQ(saveProjectFile(huge, path), translated(kFailedToSaveDocument));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "kept");
}

struct BrokenFile {
    const char* name;
    QByteArray bytes;
    const char* message;
};

void PrintTo(const BrokenFile& f, std::ostream* os) {
    *os << f.name;
}

class ProjectDocumentBrokenFiles : public ProjectDocumentFiles,
                                   public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(ProjectDocumentBrokenFiles, ReportsAndResetsAsNew) {
    const BrokenFile& c = GetParam();
    int ensures = 0;
    ProjectDocument doc;
    doc.setCommandPoster([&](CommandId cmd) { ensures += cmd == CommandId::EnsureList; });
    doc.addList();
    doc.setPathName(u"/somewhere/before.zntl"_s);
    const QString path = write(QString::fromLatin1(c.name), c.bytes);
    EXPECT_EQ(openProjectFile(doc, path), translated(c.message));
    // Counting the entries fails with the same words.
    ProjectSummary summary;
    EXPECT_EQ(readProjectSummary(path, summary), translated(c.message));
    EXPECT_TRUE(summary.listSizes.empty());
    EXPECT_EQ(doc.listCount(), 0);
    EXPECT_EQ(doc.title(), u"Untitled");
    EXPECT_FALSE(doc.isModified());
    EXPECT_EQ(ensures, 1);
}

const QByteArray kOneList = QByteArray::fromHex("0100") + kListClass;

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectDocumentBrokenFiles,
    ::testing::Values(
        BrokenFile{"empty", QByteArray(), kUnexpectedFileFormat},
        // 16 KB of null records once claimed 4,000 tabs and half a minute to open.
        BrokenFile{"more-lists-than-the-window-opens",
                   QByteArray::fromHex("a00f") + QByteArray(8000, '\0') + QByteArray::fromHex("00"),
                   kUnexpectedFileFormat},
        BrokenFile{"one-list-beyond-the-limit",
                   QByteArray::fromHex("5c00") + QByteArray(184, '\0') + QByteArray::fromHex("00"),
                   kUnexpectedFileFormat},
        BrokenFile{"truncated-inside-list",
                   kOneList + QByteArray::fromHex("0300") + utf16Record(u"a.com"_s),
                   kUnexpectedFileFormat},
        BrokenFile{"truncated-inside-string",
                   kOneList + QByteArray::fromHex("0100"
                                                  "fffeff05"
                                                  "6100"),
                   kUnexpectedFileFormat},
        BrokenFile{"truncated-inside-class-name",
                   QByteArray::fromHex("0100"
                                       "ffff0000"
                                       "0c00") +
                       "CString",
                   kUnexpectedFileFormat},
        BrokenFile{"unknown-class",
                   QByteArray::fromHex("0100"
                                       "ffff0000"
                                       "0c00") +
                       "CStringList!" + QByteArray::fromHex("0000"),
                   kUnexpectedFileFormat},
        BrokenFile{"wrong-class",
                   QByteArray::fromHex("0100"
                                       "ffff0100"
                                       "0c00") +
                       "CGenericData" + QByteArray::fromHex("0000"),
                   kUnexpectedFileFormat},
        BrokenFile{"bad-schema",
                   QByteArray::fromHex("0100"
                                       "ffff0100"
                                       "0c00") +
                       "CStringArray" + QByteArray::fromHex("0000"),
                   kUnexpectedFileFormat},
        BrokenFile{"bad-class-index",
                   QByteArray::fromHex("0100"
                                       "0580"
                                       "0000"),
                   kUnexpectedFileFormat},
        BrokenFile{"bad-object-index",
                   QByteArray::fromHex("0100"
                                       "0500"),
                   kUnexpectedFileFormat},
        BrokenFile{"list-referenced-twice",
                   QByteArray::fromHex("0200") + kListClass +
                       QByteArray::fromHex("0000"
                                           "0200"),
                   kUnexpectedFileFormat},
        BrokenFile{"giant-entry-count",
                   kOneList + QByteArray::fromHex("ffff"
                                                  "ffffffff"
                                                  "00"),
                   kUnexpectedFileFormat},
        BrokenFile{"giant-string-length",
                   kOneList + QByteArray::fromHex("0100"
                                                  "fffeff"
                                                  "ffff"
                                                  "ffffff7f"
                                                  "0000"),
                   kUnexpectedFileFormat},
        BrokenFile{"giant-64-bit-string-length",
                   kOneList + QByteArray::fromHex("0100"
                                                  "fffeff"
                                                  "ffff"
                                                  "ffffffff"
                                                  "ffffffffffffff7f"),
                   kUnexpectedFileFormat},
        BrokenFile{"many-lists-few-bytes", QByteArray::fromHex("ff7f") + kListClass,
                   kUnexpectedFileFormat}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The summary passes over the entries without building lists; cut short anywhere or with any
// byte spoiled, a file must give it the same failure or the same counts as a full open.
TEST_F(ProjectDocumentFiles, SummaryAgreesWithAFullOpenOnEveryCutAndSpoiledByte) {
    ProjectDocument saved;
    saved.addList();
    saved.list(0)->append(u"b\u00FCcher.de");
    saved.list(0)->append(QString(300, u'x'));
    saved.list(0)->append(u""_s);
    saved.addList();
    saved.addList();
    saved.list(2)->append(u"\u4F8B\u3048.jp");
    saved.setSourceDataPath(u"/data/drops.txt"_s);
    const QByteArray written = serialize(saved);
    // Old files hold ANSI text records; a null record stands for an empty list.
    const QByteArray ansi = QByteArray::fromHex("0300") + kListClass +
                            QByteArray::fromHex(
                                "0200"
                                "03") +
                            "abc" + QByteArray::fromHex("00") + QByteArray::fromHex("0000") +
                            QByteArray::fromHex(
                                "0180"
                                "0100"
                                "05") +
                            "a.com" + QByteArray::fromHex("04") + "/src";
    for (const QByteArray& whole : {written, ansi}) {
        std::vector<QByteArray> variants;
        for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
            variants.push_back(whole.first(cut));
        }
        for (qsizetype at = 0; at < whole.size(); ++at) {
            for (const char spoil : {'\x00', '\x05', '\x80', '\xFF'}) {
                QByteArray bytes = whole;
                bytes[at] = spoil;
                variants.push_back(bytes);
            }
        }
        for (size_t k = 0; k < variants.size(); ++k) {
            const QString path = write(u"v.zntl"_s, variants[k]);
            ProjectDocument doc;
            const QString opened = openProjectFile(doc, path);
            ProjectSummary summary;
            ASSERT_EQ(readProjectSummary(path, summary), opened) << "variant " << k;
            ASSERT_EQ(summary.listSizes.size(), size_t(doc.listCount())) << "variant " << k;
            for (int i = 0; i < doc.listCount(); ++i) {
                EXPECT_EQ(summary.listSizes[size_t(i)], doc.list(i)->count()) << "variant " << k;
            }
            EXPECT_EQ(summary.sourceDataPath, doc.sourceDataPath()) << "variant " << k;
        }
    }
}

TEST_F(ProjectDocumentFiles, MissingFileNamesThePath) {
    ProjectDocument doc;
    const QString path = dir.filePath(u"nowhere.zntl"_s);
    EXPECT_EQ(openProjectFile(doc, path), path + u" was not found."_s);
}

}  // namespace
}  // namespace zantry
