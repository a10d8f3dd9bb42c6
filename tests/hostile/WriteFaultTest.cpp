#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/mount.h>
#include <unistd.h>

#include "app/QSettingsStore.h"
#include "core/DomainList.h"
#include "export/CsvFile.h"
#include "filter/FilterSetStore.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/ChildProcess.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::ChildLimits;
using testing::readTestFile;
using testing::runInChild;

// One kind of file the program writes. `save` writes the first version for generation 0 and a
// longer one for generation 1, and says whether it reported success.
struct WritePath {
    const char* what;
    std::function<bool(const QString& path, int generation)> save;
};

void PrintTo(const WritePath& p, std::ostream* os) {
    *os << p.what;
}

bool saveProject(const QString& path, int generation) {
    ProjectDocument doc;
    doc.addList();
    for (int i = 0; i <= generation; ++i) {
        doc.list(0)->append(u"name-%1.com"_s.arg(i));
    }
    return saveProjectFile(doc, path).isEmpty();
}

bool saveFilterSets(const QString& path, int generation) {
    FilterSetStore store;
    store.load(path);
    return (generation == 0 || store.addSet(u"Added later"_s)) && store.save(path);
}

bool saveSettings(const QString& path, int generation) {
    QSettingsStore store(path);
    store.write(u"Settings"_s, u"Key"_s, generation == 0 ? u"old"_s : u"a longer new value"_s);
    return store.sync();
}

bool saveCsv(const QString& path, int generation) {
    return writeUtf16TextFile(path, generation == 0 ? u"old\n"_s : u"a.com,1\nb.com,2\n"_s);
}

const WritePath kWritePaths[] = {
    {"project", saveProject},
    {"filtersets.bin", saveFilterSets},
    {"settings", saveSettings},
    {"CSV export", saveCsv},
};

class WriteFaults : public ::testing::TestWithParam<WritePath> {
protected:
    // Saves generation 1 over generation 0 in a child whose files may grow to `limit` bytes.
    QByteArray saveInChild(rlim_t limit) {
        ChildLimits limits;
        limits.fileSize = limit;
        return runInChild(
                   [&] { return QByteArray(GetParam().save(target, 1) ? "saved" : "failed"); },
                   limits)
            .report;
    }

    QTemporaryDir dir;
    const QString target = dir.filePath(u"file"_s);
};

// A device that takes only the first N bytes, for every N short of the whole file: the save is
// reported as failed, the previous file reads back as it was and no temporary file is left.
TEST_P(WriteFaults, EveryShortWriteKeepsThePreviousFile) {
    ASSERT_TRUE(GetParam().save(target, 0));
    const QByteArray before = readTestFile(target);
    QTemporaryDir other;
    ASSERT_TRUE(GetParam().save(other.filePath(u"file"_s), 1));
    const QByteArray after = readTestFile(other.filePath(u"file"_s));
    ASSERT_GT(after.size(), before.size());

    // Qt buffers what is written, so between a long file's first and last bytes there is no new
    // place to fail; there every 37th length is enough, which keeps a fork per length cheap.
    const rlim_t size = rlim_t(after.size());
    for (rlim_t n = 0; n < size; n += n < 64 || n + 64 >= size ? 1 : 37) {
        ASSERT_EQ(saveInChild(n), "failed") << "after " << n << " bytes";
        ASSERT_EQ(readTestFile(target), before) << "after " << n << " bytes";
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"file"_s})
            << "after " << n << " bytes";
    }
    // The settings file is written under a lock file that holds a few dozen bytes of its own.
    EXPECT_EQ(saveInChild(std::max<rlim_t>(size, 256)), "saved");
    EXPECT_EQ(readTestFile(target), after);
}

// A full file system fails the write only when the last bytes are flushed.
TEST_P(WriteFaults, AFullDiskKeepsThePreviousFile) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    const QString disk = dir.filePath(u"disk"_s);
    ASSERT_TRUE(QDir().mkpath(disk));
    if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    // Unmounted however the test ends, so that the temporary folder can go.
    const auto unmount = qScopeGuard([&] { umount(QFile::encodeName(disk).constData()); });
    const QString file = disk + u"/file"_s;
    EXPECT_TRUE(GetParam().save(file, 0));
    const QByteArray before = readTestFile(file);
    {
        QFile filler(disk + u"/filler"_s);
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    EXPECT_FALSE(GetParam().save(file, 1));
    EXPECT_EQ(readTestFile(file), before);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden),
              (QStringList{u"file"_s, u"filler"_s}));
    QFile::remove(disk + u"/filler"_s);
    EXPECT_TRUE(GetParam().save(file, 1));
    EXPECT_NE(readTestFile(file), before);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFaults, ::testing::ValuesIn(kWritePaths),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

}  // namespace
}  // namespace zantry
