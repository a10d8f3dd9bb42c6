#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>

#include "filter/FilterSetStore.h"
#include "import/TextImport.h"
#include "import/run/TextImportRun.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/ChildProcess.h"
#include "support/ScriptedProject.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ChildLimits;
using testing::ChildOutcome;
using testing::runInChild;

// What one reader may add to the address space it starts with: far below what any of these
// files claims, far above what reading them needs.
constexpr rlim_t kMemoryCeiling = rlim_t(384) << 20;
// A sanitizer's checks make the same work several times slower.
constexpr qint64 kTimeLimitMs = testing::kAddressSanitizer ? 5000 : 1000;

enum class Reader { Import, Project, FilterSets };

// A file that is big on disk is made at test time; `make` writes it to the path given.
struct HostileFile {
    const char* name;
    Reader reader;
    // The message shown, with %1 for the file's path; "" when none is.
    const char* message;
    // What the reader returns: the names an import accepted ("-1" when an archive was refused),
    // the lists of a project, the sets of a store.
    const char* result = "";
    std::function<bool(const QString&)> make = {};
};

void PrintTo(const HostileFile& f, std::ostream* os) {
    *os << f.name;
}

bool writeManyMembers(const QString& path) {
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    bool ok = zf != nullptr;
    for (int i = 0; ok && i < 20000; ++i) {
        const QByteArray name = "m" + QByteArray::number(i) + ".txt";
        const zip_fileinfo info{};
        ok = zipOpenNewFileInZip(zf, name.constData(), &info, nullptr, 0, nullptr, 0, nullptr, 0,
                                 0) == ZIP_OK &&
             zipCloseFileInZip(zf) == ZIP_OK;
    }
    return zf && zipClose(zf, nullptr) == ZIP_OK && ok;
}

// 200 MB without a line end, then one name.
bool writeLongLine(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(1 << 20, 'a');
    for (int i = 0; i < 200; ++i) {
        if (f.write(block) != block.size()) {
            return false;
        }
    }
    return f.write("\nafter-the-long-line.com\n") > 0 && f.flush();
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

class HostileFiles : public ::testing::TestWithParam<HostileFile> {
protected:
    QString path(const QString& name) const { return root.filePath(name); }

    // Reads the file as the program would and reports "result\nmessage\nmilliseconds".
    QByteArray readAsTheProgram(const HostileFile& c, const QString& input) const {
        QElapsedTimer clock;
        clock.start();
        QString result;
        QString message;
        switch (c.reader) {
            case Reader::Import: {
                testing::ScriptedProject p;
                p.layer.setDataDirectoryOverride(path(u"data"_s));
                const int count = importLocalPath(p.layer, input);
                result = count < 0 ? QString::number(count) : p.names().join(u' ');
                message = p.ui.messages.join(u'\n');
                break;
            }
            case Reader::Project: {
                ProjectDocument doc;
                message = openProjectFile(doc, input);
                result = QString::number(doc.listCount());
                break;
            }
            case Reader::FilterSets: {
                FilterSetStore store;
                message = store.load(input).message;
                result = store.names().join(u',');
                break;
            }
        }
        return result.toUtf8() + '\n' + message.toUtf8() + '\n' +
               QByteArray::number(clock.elapsed());
    }

    // Puts the case's file into input/ and a program file that a member named like it must not
    // replace into data/; returns the input's path, "" when it could not be made.
    QString prepare(const HostileFile& c) const {
        if (!QDir(root.path()).mkpath(u"data"_s) || !QDir(root.path()).mkpath(u"input"_s)) {
            return {};
        }
        const QString input = path(u"input/"_s + QString::fromLatin1(c.name));
        const bool made = c.make ? c.make(input)
                                 : QFile::copy(QStringLiteral(ZANTRY_TEST_DATA "/hostile/") +
                                                   QString::fromLatin1(c.name),
                                               input);
        if (!made) {
            return {};
        }
        testing::writeTestFile(path(u"data/filtersets.bin"_s), "kept");
        return input;
    }

    QTemporaryDir root;
};

TEST_P(HostileFiles, EndWithTheirMessageInTimeAndMemoryWritingOnlyTheirFolder) {
    const HostileFile& c = GetParam();
    const QString input = prepare(c);
    ASSERT_FALSE(input.isEmpty());
    const QStringList before = entriesBelow(root.path());

    ChildLimits limits;
    limits.extraAddressSpace = kMemoryCeiling;
    const ChildOutcome out = runInChild([&] { return readAsTheProgram(c, input); }, limits);
    ASSERT_TRUE(out.exited) << "ended by signal " << out.signal;
    const QList<QByteArray> report = out.report.split('\n');
    ASSERT_EQ(report.size(), 3) << out.report.toStdString();

    QString expected = QString::fromUtf8(c.message);
    if (expected.contains(u"%1"_s)) {
        expected = expected.arg(QDir::toNativeSeparators(input));
    }
    EXPECT_EQ(QString::fromUtf8(report[1]).toStdString(), expected.toStdString());
    EXPECT_EQ(report[0].toStdString(), c.result);
    EXPECT_LT(report[2].toLongLong(), kTimeLimitMs);

    // An import may add its copy of an archive and the archive's own unpack folder.
    QStringList added;
    for (const QString& entry : entriesBelow(root.path())) {
        if (!before.contains(entry) && entry != u"data/tempfile.zip" && entry != u"data/unpacked" &&
            !entry.startsWith(u"data/unpacked/tempfile"_s)) {
            added.append(entry);
        }
    }
    EXPECT_EQ(added, QStringList());
    EXPECT_EQ(testing::readTestFile(path(u"data/filtersets.bin"_s)), "kept");
    EXPECT_FALSE(QFileInfo::exists(u"/tmp/zantry-escape-absolute.txt"_s));
    for (const QString& entry : entriesBelow(path(u"data/unpacked"_s))) {
        EXPECT_FALSE(QFileInfo(path(u"data/unpacked/"_s + entry)).isSymLink())
            << entry.toStdString();
        EXPECT_FALSE(entry.contains(u"escape"_s)) << entry.toStdString();
    }
}

// The sanitizer build cannot hold its children under an address-space ceiling, so the test
// above checks memory there only for misuse; this one checks the ceiling in a build without it.
TEST_P(HostileFiles, StayUnderTheMemoryCeiling) {
    if (testing::kAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any ceiling allows";
    }
    const HostileFile& c = GetParam();
    const QString input = prepare(c);
    ASSERT_FALSE(input.isEmpty());
    ChildLimits limits;
    limits.extraAddressSpace = kMemoryCeiling;
    const ChildOutcome out = runInChild([&] { return readAsTheProgram(c, input); }, limits);
    ASSERT_TRUE(out.exited) << "ended by signal " << out.signal;
    EXPECT_EQ(out.report.split('\n').value(0).toStdString(), c.result);
}

// The ceiling the table runs under is real: the same child cannot take a gigabyte.
TEST(MemoryCeiling, StopsAnAllocationBeyondIt) {
    if (testing::kAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any ceiling allows";
    }
    ChildLimits limits;
    limits.extraAddressSpace = kMemoryCeiling;
    const ChildOutcome out = runInChild(
        [] {
            try {
                QByteArray big(qsizetype(1) << 30, 'x');
                return QByteArray("allocated ") + big.right(1);
            } catch (const std::bad_alloc&) {
                return QByteArray("refused");
            }
        },
        limits);
    EXPECT_TRUE(out.exited);
    EXPECT_EQ(out.report, "refused");
}

constexpr const char* kUnexpectedFormat = "Unexpected file format.";
constexpr const char* kUnreadableArchive = "%1 is not a ZIP archive, or it is damaged.";
constexpr const char* kUnreadableSets =
    "The filter sets in %1 cannot be read: Unexpected file format.";
constexpr const char* kInside = "first-inside.com second-inside.com third-inside.com";

INSTANTIATE_TEST_SUITE_P(
    Corpus, HostileFiles,
    ::testing::Values(
        // Member names that climb out, are absolute, carry a drive letter, use backslashes or
        // hold control characters and NUL are skipped; the rest of the archive is read.
        HostileFile{"zip-slip-names.zip", Reader::Import, "", kInside},
        HostileFile{"zip-slip-largest.zip", Reader::Import, "", ""},
        // Members named like the program's own files land in the archive's folder.
        HostileFile{"own-file-names.zip", Reader::Import, "", kInside},
        // Links are not made, so nothing is written through them.
        HostileFile{"symlink-members.zip", Reader::Import, "", kInside},
        HostileFile{"symlink-largest.zip", Reader::Import, "", ""},
        // 66 KB that claim 17.6 GB.
        HostileFile{"zip-bomb.zip", Reader::Import,
                    "%1 would unpack to more than the free disk space or 16 GB allow. Nothing was "
                    "imported.",
                    "-1"},
        // 20 bytes declared, 42 MiB inflated.
        HostileFile{"member-lies-about-size.zip", Reader::Import,
                    "%1 could not be unpacked completely. Nothing was imported.", "-1"},
        HostileFile{"many-members.zip", Reader::Import,
                    "%1 holds more than 10000 files. Nothing was imported.", "-1",
                    writeManyMembers},
        HostileFile{"truncated.zip", Reader::Import, kUnreadableArchive, "-1"},
        HostileFile{"not-a-zip.zip", Reader::Import, kUnreadableArchive, "-1"},
        HostileFile{"truncated-project.zntl", Reader::Project, kUnexpectedFormat, "0"},
        HostileFile{"giant-list-count-project.zntl", Reader::Project, kUnexpectedFormat, "0"},
        HostileFile{"giant-entry-count-project.zntl", Reader::Project, kUnexpectedFormat, "0"},
        HostileFile{"back-reference-flood-project.zntl", Reader::Project, kUnexpectedFormat, "0"},
        HostileFile{"truncated-filtersets.bin", Reader::FilterSets, kUnreadableSets},
        HostileFile{"giant-row-count-filtersets.bin", Reader::FilterSets, kUnreadableSets},
        HostileFile{"back-reference-flood-filtersets.bin", Reader::FilterSets, kUnreadableSets},
        // Recognition has no grammar: invalid bytes stay in their names as U+FFFD.
        HostileFile{"invalid-utf8.txt", Reader::Import, "",
                    "valid-one.com \uFFFD\uFFFD\uFFFD.com "
                    "bad\uFFFD(utf8.com over\uFFFD\uFFFDlong.com "
                    "\uFFFD\uFFFD\uFFFDsurrogate.com "
                    "valid-two.com"},
        HostileFile{"utf16le-lone-surrogates.txt", Reader::Import, "",
                    "first-utf16.com lone\uFFFD.com \uFFFDlow.com second-utf16.com"},
        // Without a mark the text is UTF-8, and every name holds NUL characters.
        HostileFile{"utf16le-without-bom.txt", Reader::Import, "", ""},
        HostileFile{"nul-in-names.txt", Reader::Import, "", "good-before.com good-after.com"},
        HostileFile{"markup-nesting.xml", Reader::Import, "", "first-xml.com"},
        HostileFile{"long-line.txt", Reader::Import, "", "after-the-long-line.com", writeLongLine}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

}  // namespace
}  // namespace zantry
