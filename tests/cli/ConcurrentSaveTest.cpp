/*
 * Starts several real processes of the command line program against the same files and checks that
 * no change is lost. Separate processes are needed because the contention is between programs, not
 * between calls in one of them. Each test first creates the shared file or a stale lock, then runs
 * the writers, then reads the result back through the program or the project loader.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "project/ProjectDocument.h"
#include "project/ProjectFile.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

// Several zantry-cli processes change the same kept file at once, as scripts run in parallel
// do: every change must be in the file afterwards, not only the last one written.
class ConcurrentSaveTest : public ::testing::Test {
protected:
    // Every process gets the same settings file and data directory; that sharing is what makes
    // them compete.
    QStringList globals() const {
        return {u"--settings"_s, dir.filePath(u"zantry.ini"_s), u"--data-dir"_s,
                dir.filePath(u"data"_s), u"-q"_s};
    }
    // Starts every command at once and waits for all of them.
    void runTogether(const QList<QStringList>& commands) {
        // QProcess can be neither copied nor moved, so the vector holds pointers and can grow
        // while earlier processes already run.
        std::vector<std::unique_ptr<QProcess>> procs;
        for (const QStringList& args : commands) {
            procs.push_back(std::make_unique<QProcess>());
            // start() returns without waiting for the program to end, so the processes overlap.
            procs.back()->start(QStringLiteral(ZANTRY_CLI_PATH), globals() + args);
        }
        for (std::size_t i = 0; i < procs.size(); ++i) {
            QProcess& p = *procs[i];
            // A failed ASSERT leaves only this helper, not the calling test. Processes still
            // running are then killed as their QProcess objects are destroyed.
            ASSERT_TRUE(p.waitForFinished(60000))
                << commands[qsizetype(i)].join(u' ').toStdString();
            EXPECT_EQ(p.exitCode(), 0) << commands[qsizetype(i)].join(u' ').toStdString() << ": "
                                       << p.readAllStandardError().toStdString();
        }
    }
    // Runs one command to its end and returns its standard output. The checks are EXPECT because
    // ASSERT needs a function that returns void.
    QByteArray output(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(ZANTRY_CLI_PATH), globals() + args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }

    QTemporaryDir dir;
};

TEST_F(ConcurrentSaveTest, TenFilterSetSavesAtOnceKeepEverySet) {
    // The store exists first, so that every process starts from the same file.
    ASSERT_EQ(output({u"filtersets"_s, u"save"_s, u"Old"_s, u"--max"_s, u"9"_s}), "");
    QList<QStringList> saves;
    // Each set gets its own maximum, 20 + i, so that a set holding another one's values is noticed
    // as well as a missing one: Set 3 must show 23.
    for (int i = 0; i < 10; ++i) {
        saves.append(
            {u"filtersets"_s, u"save"_s, u"Set %1"_s.arg(i), u"--max"_s, QString::number(20 + i)});
    }
    // A delete changes the same file, so it must neither undo a save nor be undone by one.
    saves.append({u"filtersets"_s, u"delete"_s, u"Simple COMs"_s});
    runTogether(saves);

    const QStringList names =
        QString::fromUtf8(output({u"filtersets"_s, u"list"_s})).split(u'\n', Qt::SkipEmptyParts);
    // The 13 names are the ten new sets, Old, and two that the store holds without being saved
    // here.
    EXPECT_EQ(names.size(), 13) << names.join(u", ").toStdString();
    EXPECT_FALSE(names.contains(u"Simple COMs"_s));
    for (int i = 0; i < 10; ++i) {
        // The line end after the number keeps 20 from matching a longer number such as 200.
        EXPECT_TRUE(output({u"filtersets"_s, u"show"_s, u"Set %1"_s.arg(i)})
                        .contains("Max Domain length: " + QByteArray::number(20 + i) + '\n'))
            << i;
    }
    // The last writer must leave no lock file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"data/filtersets.bin.lock"_s)));
}

TEST_F(ConcurrentSaveTest, ImportsAndAddsToOneProjectAtOnceKeepEveryList) {
    const QString project = dir.filePath(u"p.zntl"_s);
    const QString list = testing::writeTestFile(dir.filePath(u"first.txt"_s), "first.com\n");
    ASSERT_EQ(output({u"project"_s, u"create"_s, project, u"--list"_s, list}), "");
    QList<QStringList> writers;
    for (int i = 0; i < 8; ++i) {
        const QString names = testing::writeTestFile(dir.filePath(u"names%1.txt"_s.arg(i)),
                                                     "name" + QByteArray::number(i) + ".com\n");
        // Even numbers go through "import", odd ones through "project add", so two different
        // commands compete for one project file.
        writers.append(i % 2 == 0
                           ? QStringList{u"import"_s, u"--project"_s, project, names}
                           : QStringList{u"project"_s, u"add"_s, project, u"--list"_s, names});
    }
    runTogether(writers);

    ProjectDocument doc;
    ASSERT_EQ(openProjectFile(doc, project), QString());
    // The first list and the eight added ones.
    ASSERT_EQ(doc.listCount(), 9);
    QStringList names;
    for (int i = 0; i < doc.listCount(); ++i) {
        // Checked before value(0), which needs a list that is not empty.
        ASSERT_EQ(doc.list(i)->count(), 1);
        names.append(doc.list(i)->value(0));
    }
    // The order of the lists depends on which process saved first, so only the sorted names can be
    // compared.
    names.sort();
    EXPECT_EQ(names, (QStringList{u"first.com"_s, u"name0.com"_s, u"name1.com"_s, u"name2.com"_s,
                                  u"name3.com"_s, u"name4.com"_s, u"name5.com"_s, u"name6.com"_s,
                                  u"name7.com"_s}));
}

// A lock file left by a process that died does not block the next save for good.
TEST_F(ConcurrentSaveTest, ALockLeftByADeadProcessIsTakenOver) {
    // No command has run yet, so the directory for the handwritten lock file has to be made here.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"data"_s)));
    // A child that ends at once provides a process id that was really in use and no longer is.
    const pid_t dead = fork();
    if (dead == 0) {
        // _exit skips the exit handlers and the flushing of stdio buffers that the child copied
        // from the test program.
        _exit(0);
    }
    ASSERT_GT(dead, 0);
    // Until it is waited for, an ended child stays in the process table and its id still counts as
    // existing, which would make the lock look held.
    waitpid(dead, nullptr, 0);
    // QLockFile's own layout: the holder's process id, its program name and its host.
    testing::writeTestFile(
        dir.filePath(u"data/filtersets.bin.lock"_s),
        QByteArray::number(dead) + "\nzantry-cli\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    // The save itself has to clear the stale lock; output() also checks that it ends with status
    // 0.
    ASSERT_EQ(output({u"filtersets"_s, u"save"_s, u"After"_s}), "");
    EXPECT_TRUE(output({u"filtersets"_s, u"list"_s}).contains("After\n"));
}

}  // namespace
}  // namespace zantry::cli
