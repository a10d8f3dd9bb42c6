/*
 * Drives the export commands through the main window's actions, with file choosers and messages
 * handled by a script, and checks the files written. A test fills the active list, queues paths in
 * ui.files for the choosers to take in order, runs a command through chooseAndSettle, then looks
 * at the output, the recorded requests and the messages. A chooser that finds the queue empty
 * counts as cancelled. Two helpers step in while a command runs: one clicks Cancel in the progress
 * window, the other makes large writes fail.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include "app/PromptForFile.h"
#include "commands/CommandTable.h"
#include "commands/ui/ProgressDialog.h"
#include "core/DomainList.h"
#include "support/TestFiles.h"
#include "ui/ActionManager.h"
#include "ui/MainWindowFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::readTestFile;
using testing::writeTestFile;

// Presses Cancel in the progress window as soon as one is shown.
class CancelWhenShown {
public:
    CancelWhenShown() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* p = qobject_cast<ProgressDialog*>(w); p && p->isVisible()) {
                    // Read before the click, since cancelling may close the window. It stays empty
                    // if no window ever came up, so a test that compares it also proves the window
                    // was shown.
                    message = p->messageText();
                    p->cancelButton()->click();
                    timer_.stop();
                }
            }
        });
        // A zero interval fires on each pass of the event loop, so the window is looked for again
        // and again while the command under test is running, until the click stops the timer.
        timer_.start(0);
    }
    QString message;

private:
    QTimer timer_;
};

// Lets the process write no file beyond `bytes`, as a full disk would, for as long as it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error that the program can report.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Lowering only the soft limit leaves the hard one alone, so the destructor may raise it
        // again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so that no write can meet the low limit
        // while the signal would end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The main window over a new project; Export and Export Source are chosen through their actions,
// which the List menu and the Standard toolbar share.
class ExportCommandsUiTest : public ::testing::Test, protected testing::MainWindowFixture {
protected:
    // The fixture base is built before the members, so frame already exists when layer is bound.
    ExportCommandsUiTest() : layer(frame->layer()) { startNew(); }

    void fill(const QStringList& entries) {
        for (const QString& e : entries) {
            layer.activeList()->append(e);
        }
        // The entries went straight into the list, so the views are refreshed by hand.
        layer.refreshViews();
        frame->settle();
    }
    void chooseAndSettle(CommandId id) {
        choose(id);
        frame->settle();
        EXPECT_TRUE(dialogs.unexpected.isEmpty());
    }

    CommandLayer& layer;
};

// Misspell, Export and Export Source wait for a list with entries.
TEST_F(ExportCommandsUiTest, MisspellExportAndExportSourceNeedEntries) {
    for (CommandId id : {CommandId::Misspell, CommandId::ExportList, CommandId::ExportSource}) {
        EXPECT_FALSE(frame->actions()->action(id)->isEnabled()) << int(id);
    }
    fill({u"a.test"_s});
    for (CommandId id : {CommandId::Misspell, CommandId::ExportList, CommandId::ExportSource}) {
        EXPECT_TRUE(frame->actions()->action(id)->isEnabled()) << int(id);
    }
}

TEST_F(ExportCommandsUiTest, ExportWritesTheNamesWithoutMarks) {
    // An entry may carry marks after a line break, as b.test does here; the export writes only the
    // name before it, in UTF-8 without a byte order mark.
    fill({u"a.test"_s, u"b.test\n!"_s, u"\u00e9t\u00e9.test"_s});
    const QString out = dataPath(u"out.txt"_s);
    ui.files.push_back(out);
    chooseAndSettle(CommandId::ExportList);
    EXPECT_EQ(readTestFile(out), "a.test\nb.test\n\xc3\xa9t\xc3\xa9.test\n");
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_FALSE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].title, u"Save File Name");
    EXPECT_EQ(ui.fileRequests[0].filter, u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileRequests[0].defaultExtension, u"txt");
    EXPECT_TRUE(ui.messages.isEmpty());

    // A cancelled chooser writes nothing and says nothing.
    QFile::remove(out);
    chooseAndSettle(CommandId::ExportList);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ExportCommandsUiTest, AWriteThatFailsIsReportedAndKeepsTheOldFile) {
    QStringList names;
    // These names make 288890 bytes with their line ends, far beyond the 4096 allowed below, so
    // the write breaks off in the middle.
    for (int i = 0; i < 20000; ++i) {
        names.append(u"name%1.test"_s.arg(i));
    }
    fill(names);
    const QString out = writeTestFile(dataPath(u"old.txt"_s), "the old export\n");
    ui.files.push_back(out);
    {
        // The disk fills up part way through the new file.
        const FileSizeLimit full(4096);
        chooseAndSettle(CommandId::ExportList);
    }
    EXPECT_EQ(readTestFile(out), "the old export\n");
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QDir::toNativeSeparators(out)))
        << ui.messages[0].toStdString();
}

TEST_F(ExportCommandsUiTest, ExportSourceCopiesTheRowsOfTheImportedFile) {
    const QString source =
        writeTestFile(dataPath(u"drops.csv"_s), "domain,price\na.test,10\nb.test,20\nc.test,30\n");
    // Listed in the opposite order to the source: the rows come out in the order of the file,
    // below its header line.
    fill({u"c.test"_s, u"a.test"_s});
    doc.setSourceDataPath(source);
    const QString out = dataPath(u"rows.txt"_s);
    ui.files.push_back(out);
    chooseAndSettle(CommandId::ExportSource);
    EXPECT_EQ(readTestFile(out), "domain,price\na.test,10\nc.test,30\n");
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_FALSE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].title, u"Save Data To");
    EXPECT_EQ(ui.fileRequests[0].filter, u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileRequests[0].defaultExtension, u"txt");
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ExportCommandsUiTest, ExportSourceAsksForAMissingSourceForThisExportOnly) {
    const QString source =
        writeTestFile(dataPath(u"elsewhere.csv"_s), "domain,price\na.test,10\nb.test,20\n");
    fill({u"b.test"_s});
    const QString gone = dataPath(u"deleted.csv"_s);
    doc.setSourceDataPath(gone);
    const QString out = dataPath(u"rows.txt"_s);
    // Taken in order: the first path answers the request for the source, the second the save
    // chooser.
    ui.files = {source, out};
    chooseAndSettle(CommandId::ExportSource);
    EXPECT_EQ(readTestFile(out), "domain,price\nb.test,20\n");
    ASSERT_EQ(ui.fileRequests.size(), 2);
    EXPECT_TRUE(ui.fileRequests[0].open);
    EXPECT_EQ(ui.fileRequests[0].title, u"Please select the original data file");
    EXPECT_EQ(ui.fileRequests[0].filter, u"CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileRequests[0].defaultExtension, u"csv");
    EXPECT_EQ(doc.sourceDataPath(), gone);

    // Cancelling that chooser ends the export without a word.
    ui.fileRequests.clear();
    QFile::remove(out);
    chooseAndSettle(CommandId::ExportSource);
    EXPECT_EQ(ui.fileRequests.size(), 1);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Cancel in the progress window stops the reading and still offers the rows found so far.
TEST_F(ExportCommandsUiTest, CancelledExportSourceStillSavesTheRowsFound) {
    QByteArray data = "domain,price\na.test,1\n";
    // Enough rows that reading is still under way when the click arrives. z.test is in the list
    // but stands last in the file, so its absence from the output shows that reading stopped
    // early.
    for (int i = 0; i < 200000; ++i) {
        data += "filler" + QByteArray::number(i) + ".test,1\n";
    }
    data += "z.test,1\n";
    const QString source = writeTestFile(dataPath(u"big.csv"_s), data);
    fill({u"a.test"_s, u"z.test"_s});
    doc.setSourceDataPath(source);
    const QString out = dataPath(u"rows.txt"_s);
    ui.files.push_back(out);
    // Has to exist before the command starts, because the export runs inside the next call.
    CancelWhenShown cancel;
    chooseAndSettle(CommandId::ExportSource);
    EXPECT_EQ(cancel.message, u"Exporting Data...");
    EXPECT_TRUE(frame->isEnabled());
    ASSERT_EQ(ui.fileRequests.size(), 1);
    const QByteArray rows = readTestFile(out);
    EXPECT_TRUE(rows.startsWith("domain,price\n")) << rows.toStdString();
    EXPECT_FALSE(rows.contains("z.test")) << "the cancel came before the last line";
}

}  // namespace
}  // namespace zantry
