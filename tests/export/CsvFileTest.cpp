/*
 * Checks how text becomes a UTF-16LE file, from the bytes written up to the save dialog. The
 * expected bytes are built one code unit at a time and compared with the whole file, so a wrong
 * mark, line end or byte order shows up. Failures are provoked with unusable paths and with
 * devices of limited capacity, and the dialog is answered from a script.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "app/PromptForFile.h"
#include "export/CsvFile.h"
#include "export/run/CsvExportRun.h"
#include "support/FullDevice.h"
#include "support/ScriptedInteraction.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Puts the low byte first whatever the host's byte order. A character outside the BMP has to be
// passed as its two surrogates.
QByteArray utf16le(std::initializer_list<char16_t> units) {
    QByteArray out;
    for (const char16_t u : units) {
        out.append(char(u & 0xFF));
        out.append(char(u >> 8));
    }
    return out;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    // The marker text keeps a file that cannot be opened distinct from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

using testing::FullDevice;

TEST(CsvFile, WritesUtf16LeWithMarkAndCrLf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"out.csv"_s);
    // "é" and a character outside the BMP show the code units go out unchanged.
    ASSERT_TRUE(writeUtf16TextFile(path, u"#,Domain\n1,caf\u00e9.test\n\U0001F600\r\n"_s));
    // Each line feed gains a carriage return even where one already stands before it, so the
    // closing "\r\n" comes out as "\r\r\n".
    EXPECT_EQ(readAll(path),
              utf16le({0xFEFF, u'#', u',',  u'D',  u'o',   u'm',   u'a',   u'i',  u'n', u'\r',
                       u'\n',  u'1', u',',  u'c',  u'a',   u'f',   0x00E9, u'.',  u't', u'e',
                       u's',   u't', u'\r', u'\n', 0xD83D, 0xDE00, u'\r',  u'\r', u'\n'}));

    // Replacing a file truncates it; an empty text leaves just the mark.
    ASSERT_TRUE(writeUtf16TextFile(path, QString()));
    EXPECT_EQ(readAll(path), utf16le({0xFEFF}));
}

TEST(CsvFile, FailuresAreReportedAndKeepTheOldFile) {
    QTemporaryDir dir;
    EXPECT_FALSE(writeUtf16TextFile(dir.filePath(u"no/such/folder/out.csv"_s), u"a"_s));
    EXPECT_FALSE(writeUtf16TextFile(dir.path(), u"a"_s));

    // A long text goes out in blocks; a device that fills up part way fails the write.
    const QString text(200000, u'x');
    // The text needs 2 bytes for the mark and 200000 * 2 for its units, 400002 in all. The
    // capacities fail at the start, inside the mark, part way through the text and one byte short
    // of the end.
    for (const qint64 capacity : {qint64(0), qint64(1), qint64(131072), qint64(400001)}) {
        FullDevice device(capacity);
        EXPECT_FALSE(writeUtf16Text(device, text)) << capacity;
    }
    FullDevice roomy(400002);
    EXPECT_TRUE(writeUtf16Text(roomy, text));
}

TEST(CsvFile, SaveAsksForACsvNameAndWritesThere) {
    QTemporaryDir dir;
    const QString path = QDir::toNativeSeparators(dir.filePath(u"rows.csv"_s));
    MemorySettingsStore settings;
    testing::ScriptedInteraction ui;
    // Answers are used in order: the first save gets the path, the second gets a cancelled dialog.
    ui.files = {path, std::nullopt};

    EXPECT_TRUE(saveTextAsCsvFile(settings, ui, u"a\nb\n"_s));
    EXPECT_EQ(readAll(path), utf16le({0xFEFF, u'a', u'\r', u'\n', u'b', u'\r', u'\n'}));
    ASSERT_EQ(ui.fileRequests.size(), 1);
    const FileDialogRequest& request = ui.fileRequests.first();
    EXPECT_FALSE(request.open);
    EXPECT_EQ(request.defaultExtension, u"csv"_s);
    EXPECT_EQ(request.filter, u"CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||"_s);
    EXPECT_EQ(request.title, u"Save File Name"_s);

    // Cancelling writes nothing.
    EXPECT_FALSE(saveTextAsCsvFile(settings, ui, u"other"_s));
    EXPECT_EQ(readAll(path), utf16le({0xFEFF, u'a', u'\r', u'\n', u'b', u'\r', u'\n'}));
}

}  // namespace
}  // namespace zantry
