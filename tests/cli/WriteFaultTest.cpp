#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

#include "cli/CliContext.h"
#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/ChildProcess.h"
#include "support/CliRunner.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using zantry::testing::ChildLimits;
using zantry::testing::readTestFile;
using zantry::testing::runCli;
using zantry::testing::runInChild;
using zantry::testing::writeTestFile;

// The -o output of a command, written by a device that takes only its first N bytes: for every
// N short of the whole output the command fails with a message and the old file stays.
TEST(CliWriteFaults, EveryShortOutputKeepsThePreviousFile) {
    QTemporaryDir dir;
    const QString out = dir.filePath(u"out.txt"_s);
    const QString settings = dir.filePath(u"none.ini"_s);
    writeTestFile(out, "old\n");
    const QByteArray input = "First.com\nSecond.com\nThird.com\n";
    const QStringList args{u"--settings"_s, settings, u"-q"_s, u"-o"_s, out, u"lowercase"_s};
    const QByteArray expected = "first.com\nsecond.com\nthird.com\n";

    for (rlim_t n = 0; n <= rlim_t(expected.size()); ++n) {
        ChildLimits limits;
        limits.fileSize = n;
        const QByteArray report = runInChild(
                                      [&] {
                                          const auto run = runCli(args, input);
                                          return QByteArray::number(run.status) + ' ' + run.err;
                                      },
                                      limits)
                                      .report;
        if (n < rlim_t(expected.size())) {
            EXPECT_TRUE(report.startsWith(QByteArray::number(kExitFileError) + " An unexpected"))
                << n << ": " << report.toStdString();
            EXPECT_EQ(readTestFile(out), "old\n") << n;
        } else {
            EXPECT_EQ(report, "0 ") << n;
            EXPECT_EQ(readTestFile(out), expected);
        }
    }
}

// Whether the process holds a file of `folder` open other than the lists it reads: the new
// project, while it is being written.
bool writesInto(qint64 pid, const QString& folder) {
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    for (int fd = 3; fd < 64; ++fd) {
        const QByteArray path =
            "/proc/" + QByteArray::number(pid) + "/fd/" + QByteArray::number(fd);
        char link[4096];
        const ssize_t n = readlink(path.constData(), link, sizeof link);
        const QByteArrayView target(link, std::max<ssize_t>(n, 0));
        if (target.startsWith(prefix) && !target.endsWith(".txt")) {
            return true;
        }
    }
    return false;
}

// zantry-cli killed at chosen moments while it saves a large project (after fixed delays, and
// the moment the new file is open for writing): the project file is the previous one or the
// whole new one, never half of one.
TEST(CliWriteFaults, AKilledSaveLeavesAWholeProject) {
    QTemporaryDir dir;
    const QString project = dir.filePath(u"p.zntl"_s);
    const QString small = writeTestFile(dir.filePath(u"small.txt"_s), "only.com\n");
    QByteArray names;
    for (int i = 0; i < 400000; ++i) {
        names += "name-number-" + QByteArray::number(i) + ".com\n";
    }
    const QString large = writeTestFile(dir.filePath(u"large.txt"_s), names);
    const QStringList common{
        u"--settings"_s, dir.filePath(u"none.ini"_s), u"-q"_s, u"project"_s, u"create"_s, project,
        u"--list"_s};
    ASSERT_EQ(runCli(common + QStringList{small}).status, 0);
    const QByteArray before = readTestFile(project);

    int killedMidway = 0;
    for (const int delayMs : {-1, 0, 5, 20, 50, 100, 200, 400, 800}) {
        QProcess proc;
        proc.start(QStringLiteral(ZANTRY_CLI_PATH), common + QStringList{large});
        ASSERT_TRUE(proc.waitForStarted(30000));
        if (delayMs < 0) {
            QElapsedTimer clock;
            clock.start();
            while (!writesInto(proc.processId(), dir.path()) && clock.elapsed() < 30000 &&
                   !proc.waitForFinished(0)) {
                QThread::usleep(200);
            }
        } else {
            QThread::msleep(delayMs);
        }
        ::kill(pid_t(proc.processId()), SIGKILL);
        ASSERT_TRUE(proc.waitForFinished(30000));
        const QByteArray now = readTestFile(project);
        if (now == before) {
            ++killedMidway;
            continue;
        }
        ProjectDocument doc;
        ASSERT_EQ(openProjectFile(doc, project), u""_s) << "killed after " << delayMs << " ms";
        ASSERT_EQ(doc.listCount(), 1);
        EXPECT_EQ(doc.list(0)->count(), 400000) << "killed after " << delayMs << " ms";
        ASSERT_EQ(runCli(common + QStringList{small}).status, 0);
    }
    EXPECT_GT(killedMidway, 0);
}

}  // namespace
}  // namespace zantry::cli
