/*
 * Runs the two exports of a project's active list, its names and the matching rows of its source
 * data file, with scripted dialogs in place of real ones. A test fills the list, queues the file
 * answers in the order the dialogs will ask for them, runs the export, then checks the output file
 * and the recorded requests. What must not happen is checked as well: needless questions, stray
 * files and changes to the project.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/PromptForFile.h"
#include "core/DomainList.h"
#include "export/CsvFile.h"
#include "export/ListExport.h"
#include "export/SourceRows.h"
#include "export/run/ListExportRun.h"
#include "support/ScriptedProject.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::readTestFile;
using testing::writeTestFile;

// The inherited layer, doc, ui and progress are reachable by name in the test bodies because each
// TEST_F body belongs to a class derived from this one.
class ListExportTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    void fill(const QStringList& entries) {
        for (const QString& e : entries) {
            layer.activeList()->append(e);
        }
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(ListExportTest, ExportWritesTheNamesWithoutMarks) {
    // The second entry carries a mark after its line feed; the export must cut it there, or "!"
    // would appear as a line of its own.
    fill({u"a.test"_s, u"b.test\n!"_s});
    ui.files.push_back(path(u"out.txt"_s));
    exportList(layer);
    EXPECT_EQ(readTestFile(path(u"out.txt"_s)), "a.test\nb.test\n");
    // Stops the test here on a mismatch, since the checks below index the first request.
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_FALSE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].defaultExtension, u"txt");
    EXPECT_EQ(ui.fileRequests[0].filter, translated(kTextFilesFilter));
    EXPECT_EQ(ui.fileRequests[0].title, u"Save File Name");
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ListExportTest, ExportOfNothingAsksNothing) {
    exportList(layer);
    EXPECT_TRUE(ui.fileRequests.isEmpty());

    // A cancelled dialog writes nothing.
    fill({u"a.test"_s});
    // No file answer is queued, which stands for a cancelled dialog.
    exportList(layer);
    EXPECT_EQ(ui.fileRequests.size(), 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ListExportTest, AFileThatCannotBeWrittenIsReported) {
    fill({u"a.test"_s});
    // A folder is given as the file to write, so opening it fails.
    ui.files.push_back(dir.path());
    exportList(layer);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QDir::toNativeSeparators(dir.path())));
}

TEST_F(ListExportTest, SourceRowsOfTheProjectsSourceFile) {
    doc.setSourceDataPath(
        writeTestFile(path(u"drop.csv"_s), "domain,price\na.test,10\nb.test,20\n"));
    // Just one of the two domains is listed, so the a.test row must be left out while the heading
    // line is kept.
    fill({u"b.test"_s});
    ui.files.push_back(path(u"rows.txt"_s));
    exportSourceRows(layer);
    EXPECT_EQ(readTestFile(path(u"rows.txt"_s)), "domain,price\nb.test,20\n");
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_FALSE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].title, u"Save Data To");
    EXPECT_EQ(progress.script.messages.value(0), translated(kExportingData));
    EXPECT_EQ(progress.script.closes, 1);
    EXPECT_EQ(layer.activeList()->count(), 1);
}

TEST_F(ListExportTest, AMissingSourceFileIsAskedForThisExportOnly) {
    // This path is never created, which makes the export ask for the source file before it asks
    // where to save.
    doc.setSourceDataPath(path(u"gone.csv"_s));
    const QString other = writeTestFile(path(u"other.csv"_s), "b.test,1\n");
    fill({u"b.test"_s});
    // The order matters: the first answer is the source to read, the second the file to write.
    ui.files.push_back(other);
    ui.files.push_back(path(u"rows.txt"_s));
    exportSourceRows(layer);
    ASSERT_EQ(ui.fileRequests.size(), 2);
    EXPECT_TRUE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].defaultExtension, u"csv");
    EXPECT_EQ(ui.fileRequests[0].filter, translated(kCsvFilesFilter));
    EXPECT_EQ(ui.fileRequests[0].title, u"Please select the original data file");
    EXPECT_EQ(readTestFile(path(u"rows.txt"_s)), "b.test,1\n");
    // The file chosen stands in for one export and is not stored in the project.
    EXPECT_EQ(doc.sourceDataPath(), path(u"gone.csv"_s));

    // Cancelling the question ends the export.
    exportSourceRows(layer);
    // Both answers are used up, so the source question, asked again, is cancelled: one request
    // more than the earlier two, and no save dialog after it.
    EXPECT_EQ(ui.fileRequests.size(), 3);
    EXPECT_EQ(progress.made, 1);
}

TEST_F(ListExportTest, NoRowsFoundAsksNowhereToSave) {
    // The single row names a domain that is not in the list, so the export ends before the save
    // dialog.
    doc.setSourceDataPath(writeTestFile(path(u"drop.csv"_s), "a.test\n"));
    fill({u"b.test"_s});
    exportSourceRows(layer);
    EXPECT_TRUE(ui.fileRequests.isEmpty());
}

}  // namespace
}  // namespace zantry
