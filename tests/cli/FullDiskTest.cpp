#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

#include "cli/CliContext.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

// Every file zantry-cli saves keeps its old content, and the call fails, when the disk takes
// only the first `limit` bytes of the new one. A small file meets the full disk only at its last
// flush, which is where a save used to be reported as done after the old file was emptied.
class FullDisk : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray read(const QString& name) const { return testing::readTestFile(path(name)); }
    int run(const QStringList& args, rlim_t limit = RLIM_INFINITY) {
        QProcess proc;
        proc.setChildProcessModifier([limit] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit small{limit, limit};
            setrlimit(RLIMIT_FSIZE, &small);
        });
        proc.start(QStringLiteral(ZANTRY_CLI_PATH),
                   QStringList{u"--settings"_s, path(u"zantry.ini"_s), u"--data-dir"_s,
                               path(u"data"_s), u"-q"_s} +
                       args);
        EXPECT_TRUE(proc.waitForFinished(30000));
        lastError = proc.readAllStandardError();
        return proc.exitCode();
    }

    QTemporaryDir dir;
    QByteArray lastError;
};

TEST_F(FullDisk, EverySaveKeepsTheOldFile) {
    QFile names(path(u"names.txt"_s));
    ASSERT_TRUE(names.open(QIODevice::WriteOnly));
    names.write("first.com\nsecond.com\nthird.com\n");
    names.close();
    const QString list = path(u"names.txt"_s);
    ASSERT_EQ(run({u"project"_s, u"create"_s, path(u"p.zntl"_s), u"--list"_s, list}), 0);
    ASSERT_EQ(run({u"filtersets"_s, u"save"_s, u"Short"_s, u"--max"_s, u"9"_s}), 0);
    ASSERT_EQ(run({u"-o"_s, path(u"out.txt"_s), u"lowercase"_s, list}), 0);
    ASSERT_EQ(run({u"settings"_s, u"set"_s, u"A"_s, u"B"_s, u"old"_s}), 0);

    struct Case {
        QStringList args;
        QString file;  // the file the command would replace
    };
    const Case cases[] = {
        {{u"project"_s, u"create"_s, path(u"p.zntl"_s), u"--list"_s, list, u"--list"_s, list},
         u"p.zntl"_s},
        {{u"project"_s, u"add"_s, path(u"p.zntl"_s), u"--list"_s, list}, u"p.zntl"_s},
        {{u"import"_s, u"--project"_s, path(u"p.zntl"_s), list}, u"p.zntl"_s},
        {{u"filtersets"_s, u"save"_s, u"Long"_s, u"--min"_s, u"20"_s}, u"data/filtersets.bin"_s},
        {{u"-o"_s, path(u"out.txt"_s), u"dedupe"_s, list}, u"out.txt"_s},
        {{u"settings"_s, u"set"_s, u"A"_s, u"B"_s, u"a longer new value"_s}, u"zantry.ini"_s},
    };
    for (const Case& c : cases) {
        const QByteArray before = read(c.file);
        ASSERT_FALSE(before.isEmpty()) << c.file.toStdString();
        for (const rlim_t limit : {rlim_t(0), rlim_t(5)}) {
            const QString what = c.args.join(u' ') + u" limit "_s + QString::number(limit);
            EXPECT_EQ(run(c.args, limit), kExitFileError) << what.toStdString();
            EXPECT_FALSE(lastError.isEmpty()) << what.toStdString();
            EXPECT_EQ(read(c.file), before) << what.toStdString();
        }
    }
    // Nothing is left behind but the files themselves.
    EXPECT_EQ(QDir(path(u"data"_s)).entryList(QDir::Files), QStringList{u"filtersets.bin"_s});
}

// An archive is copied into the data directory and unpacked there before it is read. When the
// disk takes neither the copy nor the unpacked member, the import ends with the message and
// status 3, and a project given with --project gains no list.
TEST_F(FullDisk, AnArchiveTheDataDirectoryCannotTakeImportsNothing) {
    QByteArray text;
    for (int i = 0; i < 5000; ++i) {
        text += "name" + QByteArray::number(i * 7919) + ".com\n";
    }
    const QString archive = path(u"names.zip"_s);
    zipFile zf = zipOpen64(QFile::encodeName(archive).constData(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zf);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zf, "names.txt", &info, nullptr, 0, nullptr, 0, nullptr,
                                    Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zf, text.constData(), unsigned(text.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
    const auto zipSize = rlim_t(QFileInfo(archive).size());
    ASSERT_LT(zipSize * 2, rlim_t(text.size()));

    const QString list = testing::writeTestFile(path(u"first.txt"_s), "first.com\n");
    ASSERT_EQ(run({u"project"_s, u"create"_s, path(u"p.zntl"_s), u"--list"_s, list}), 0);
    const QByteArray project = read(u"p.zntl"_s);
    ASSERT_LT(rlim_t(project.size()) * 4, zipSize);
    struct Case {
        bool toProject;
        rlim_t limit;
        const char* said;
    };
    const Case cases[] = {
        {true, zipSize / 2, "could not be copied"},
        {false, zipSize / 2, "could not be copied"},
        {true, (zipSize + rlim_t(text.size())) / 2, "could not be unpacked"},
    };
    for (const Case& c : cases) {
        const QStringList args =
            c.toProject ? QStringList{u"import"_s, u"--project"_s, path(u"p.zntl"_s), archive}
                        : QStringList{u"import"_s, archive};
        EXPECT_EQ(run(args, c.limit), kExitFileError) << c.toProject << ' ' << c.limit;
        EXPECT_TRUE(lastError.contains(c.said)) << lastError.toStdString();
        EXPECT_EQ(read(u"p.zntl"_s), project);
    }
    // With room for both, the same import adds the list.
    EXPECT_EQ(run({u"import"_s, u"--project"_s, path(u"p.zntl"_s), archive}), 0)
        << lastError.toStdString();
    EXPECT_NE(read(u"p.zntl"_s), project);
}

// A folder the user may not write in is named as such, not as an unexpected error. Run as an
// ordinary user: the superuser may write anywhere.
TEST(ReadOnlyFolder, SavingIntoItSaysAccessWasDenied) {
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const QString readOnly = dir.filePath(u"ro"_s);
    ASSERT_TRUE(QDir().mkdir(readOnly));
    QFile::setPermissions(readOnly,
                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    const QString out = readOnly + u"/out.txt"_s;
    QProcess proc;
    const bool root = geteuid() == 0;
    proc.setChildProcessModifier([root] {
        if (root) {
            // nobody:nogroup on Debian.
            if (setgid(65534) != 0 || setuid(65534) != 0) {
                _exit(99);
            }
        }
    });
    proc.start(QStringLiteral(ZANTRY_CLI_PATH), {u"--settings"_s, dir.filePath(u"none.ini"_s),
                                                 u"-q"_s, u"-o"_s, out, u"lowercase"_s});
    ASSERT_TRUE(proc.waitForStarted(30000));
    proc.write("A.com\n");
    proc.closeWriteChannel();
    ASSERT_TRUE(proc.waitForFinished(30000));
    ASSERT_NE(proc.exitCode(), 99) << "could not become an ordinary user";
    EXPECT_EQ(proc.exitCode(), kExitFileError);
    EXPECT_EQ(QString::fromUtf8(proc.readAllStandardError()),
              u"Access to "_s + out + u" was denied.\n"_s);
}

}  // namespace
}  // namespace zantry::cli
