/*
 * Saves into a temporary folder and then looks at each target from outside the saving object. A
 * regular file must keep its old content until the commit, while a named pipe must receive the
 * bytes itself and stay a pipe. writesInPlace tells the two cases apart once open has succeeded.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/SafeSave.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

bool isFifo(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(SafeSaveTest, ARegularFileIsReplacedOnlyByACommit) {
    QTemporaryDir dir;
    const QString path = testing::writeTestFile(dir.filePath(u"kept.txt"_s), "old");
    // The pass without a commit comes first, so finding "old" in the second pass also proves that
    // dropping an uncommitted file changed nothing.
    for (const bool commit : {false, true}) {
        SafeSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_FALSE(file.writesInPlace());
        EXPECT_EQ(file.write("new"), 3);
        // Until the commit the old file is whole; without one it stays.
        EXPECT_EQ(testing::readTestFile(path), "old");
        if (commit) {
            EXPECT_TRUE(commitSafely(file));
        }
    }
    EXPECT_EQ(testing::readTestFile(path), "new");
    // Hidden files are listed too, so a leftover temporary file would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"kept.txt"_s});
    EXPECT_FALSE(SafeSaveFile(dir.path()).open(QIODevice::WriteOnly));
}

TEST(SafeSaveTest, AFifoIsWrittenInPlaceAlsoBehindALink) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(u"pipe"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(pipe, link));
    // Holding both ends lets the writer open without waiting for a reader; O_NONBLOCK makes
    // reading an empty pipe fail instead of hang.
    const int fd = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    for (const QString& target : {pipe, link}) {
        SafeSaveFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.writesInPlace());
        EXPECT_EQ(file.write("through"), 7);
        EXPECT_TRUE(commitSafely(file));
        char buffer[16] = {};
        EXPECT_EQ(::read(fd, buffer, sizeof buffer), 7);
        EXPECT_EQ(QByteArray(buffer), "through");
    }
    ::close(fd);
    // Renaming a new file into place would have left a regular file at one of these paths.
    EXPECT_TRUE(isFifo(pipe));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

}  // namespace
}  // namespace zantry
