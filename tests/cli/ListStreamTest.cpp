#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/MemorySettingsStore.h"
#include "cli/CleanCommands.h"
#include "cli/CliContext.h"
#include "cli/ListStream.h"
#include "cli/ListText.h"
#include "core/DomainList.h"
#include "core/ReadSize.h"
#include "export/ListExport.h"
#include "filter/FilterEngine.h"
#include "filter/FilterSetStore.h"
#include "filter/PostFilter.h"
#include "support/CliRunner.h"
#include "support/ScriptedProgress.h"
#include "support/UnderstatedFile.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"
#include "words/SplitIntoWords.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

using testing::CliRun;
using testing::runCli;

// Lines that each take another road through reading, the rules and writing: marks, escapes,
// IDN, CR LF, a lone CR, empty lines, spaces, tabs, invalid UTF-8, a character beyond the BMP
// and byte-order marks inside the input (left where files were joined; dropped).
const QByteArray kVaried =
    "Shop.COM\n"
    "\xEF\xBB\xBFmid-mark.com\n"
    "\xEF\xBB\xBF\xEF\xBB\xBFtwo-marks\xEF\xBB\xBF.com\n"
    "\n"
    "  My Site .Com \r\n"
    "m\xC3\xBCnchen.DE\n"
    "xn--mnchen-3ya.de\n"
    "Split Words .com\\n!\n"
    "Best A Car .net\\n*\n"
    "back\\\\Slash\n"
    "keep\\r-escaped\n"
    "-hy-phen-.org\n"
    "bad \xC3 utf8.com\n"
    "\xF0\x9F\x98\x80-emoji.io\n"
    "tab\there.com\n"
    "a\rb.com\n"
    "\r\n"
    "  \n"
    "WEB WEB.ORG\n";

// The varied lines again and again, placed so that the 1 MiB chunks of a command end inside a
// two-byte character and between CR and LF; the last line has no LF. (Smaller chunks, which
// split everything everywhere, are tried on the varied lines alone.)
QByteArray chunkBoundaryInput() {
    constexpr qsizetype kChunk = ListReader::kChunkBytes;
    QByteArray in = "\xEF\xBB\xBF";
    auto fillTo = [&](qsizetype end) {
        while (in.size() + kVaried.size() < end) {
            in += kVaried;
        }
        in += QByteArray(end - in.size() - 1, 'x') + '\n';
    };
    fillTo(kChunk - 1);
    in += "\xC3\xA9t\xC3\xA9.fr\n";  // the boundary falls between the two bytes of the first é
    fillTo(2 * kChunk - 8);
    in += "Win.COM\r\n";  // ...between its CR and LF
    in += kVaried;
    in += "Last.Line";
    return in;
}

// The whole-list road: read every entry, apply `change`, write the list.
QByteArray throughList(const QByteArray& input, const std::function<void(DomainList&)>& change) {
    QByteArray inBytes = input;
    QBuffer in(&inBytes);
    in.open(QIODevice::ReadOnly);
    DomainList list;
    EXPECT_TRUE(readList(in, list));
    change(list);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeList(out, list));
    return out.data();
}

// Streams `input` in chunks of `chunk` bytes, copying each entry, with or without the rule for
// runs of plain ASCII lines; the result must be what reading and writing the whole list gives.
void expectStreamedAsWhole(const QByteArray& input, const QByteArray& whole, qint64 chunk) {
    for (const bool bytes : {false, true}) {
        QByteArray inBytes = input;
        QBuffer in(&inBytes);
        QBuffer out;
        QBuffer err;
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        err.open(QIODevice::WriteOnly);
        CliContext ctx(in, out, err, GlobalOptions{});
        ListStream stream(ctx, QString());
        stream.setChunkBytes(chunk);
        if (bytes) {
            stream.setAsciiRule([](QByteArrayView lines, qsizetype count, ListEncoder& o) {
                EXPECT_EQ(count, lines.count('\n'));
                std::memcpy(o.appendAsciiLinesRoom(lines.size(), count), lines.data(),
                            size_t(lines.size()));
            });
        }
        StreamCounts counts;
        stream.setBeforeFinish([&](const StreamCounts& c) { counts = c; });
        EXPECT_EQ(stream.run(u"-"_s, [](QStringView e, ListEncoder& o) { o.appendEntry(e); }),
                  kExitOk);
        EXPECT_EQ(out.data(), whole) << "chunk " << chunk;
        EXPECT_EQ(counts.in, whole.count('\n')) << "chunk " << chunk;
        EXPECT_EQ(counts.out, counts.in);
        EXPECT_TRUE(err.data().isEmpty());
    }
}

TEST(ListStream, ChunkSizeNeverChangesWhatIsReadAndWritten) {
    const QByteArray input = "\xEF\xBB\xBF" + kVaried + "no line end \xE2\x82";
    const QByteArray whole = throughList(input, [](DomainList&) {});
    for (const qint64 chunk : {1, 2, 3, 4, 5, 7, 13, 64, 1 << 20}) {
        expectStreamedAsWhole(input, whole, chunk);
    }
}

// Runs of plain lines are scanned many bytes at a time: a run longer than the scan's counting
// block, with more line feeds than a byte can count, ended by each kind of byte that is not
// plain at every place within a step.
TEST(ListStream, LongPlainRunsEndExactlyAtTheFirstByteThatIsNot) {
    // Empty lines put a line feed in every byte of a step.
    QByteArray plain(5000, '\n');
    for (int i = 0; plain.size() < 14000; ++i) {
        plain += "Ab" + QByteArray::number(i) + ".com\n";
    }
    for (const QByteArray& odd : {QByteArray("caf\xC3\xA9.fr\n"), QByteArray("a\\\\b\n"),
                                  QByteArray("c\r\n"), QByteArray("d\re\n")}) {
        for (int shift = 0; shift < 17; ++shift) {
            const QByteArray input =
                plain + QByteArray(shift, 'x') + odd + plain.first(100) + "Last";
            expectStreamedAsWhole(input, throughList(input, [](DomainList&) {}), 1 << 20);
        }
    }
}

TEST(ListStream, Latin1EntriesAreWrittenAsTheirStrings) {
    // Packed list entries are written from their bytes: escapes and characters past ASCII must
    // come out as the entry's string would.
    // Eight bytes and more take the word-wide scan.
    const QByteArray entries[] = {"",
                                  "a.com",
                                  "caf\xE9.de",
                                  "\xFF",
                                  "a\rb",
                                  "mark\n!",
                                  "x\\",
                                  "\xE9t\xE9\n*",
                                  "sixteen-chars.co",
                                  "longer-than-eight.example\xE9",
                                  "eight-ch\\slash",
                                  "0123456789abcdef\r",
                                  "some words here\n*"};
    ListEncoder bytes;
    ListEncoder strings;
    for (const QByteArray& e : entries) {
        bytes.appendLatin1Entry(e);
        strings.appendEntry(QString::fromLatin1(e));
    }
    EXPECT_EQ(bytes.bytes(), strings.bytes());
    EXPECT_EQ(bytes.lineCount(), qsizetype(std::size(entries)));
}

// The written list starts with room for its plain ASCII; longer UTF-8 and escapes grow it.
TEST(ListStream, AFileThatUnderstatesItsSizeIsReadWholeAndWrittenBack) {
    QByteArray input;
    for (int i = 0; input.size() < 3 * kSmallestRead; ++i) {
        input += "n\xC3\xA4me" + QByteArray::number(i) + ".com\\n\n";
    }
    testing::UnderstatedFile in(&input);
    DomainList list;
    ASSERT_TRUE(readList(in, list));
    EXPECT_EQ(list.count(), input.count('\n'));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeList(out, list));
    EXPECT_EQ(out.data(), input);
}

TEST(ListStream, AsciiEntriesAreWrittenAsTheirStrings) {
    const QByteArray entries[] = {"",           "a.com",        "back\\slash.example.com",
                                  "a\rb",       "twelve.chars", "sixteen-chars.co",
                                  "eight\n.co", "x\\"};
    ListEncoder bytes;
    ListEncoder strings;
    for (const QByteArray& e : entries) {
        bytes.appendAsciiEntry(e);
        strings.appendEntry(QString::fromLatin1(e));
    }
    EXPECT_EQ(bytes.bytes(), strings.bytes());
    EXPECT_EQ(bytes.lineCount(), qsizetype(std::size(entries)));
}

TEST(ListStream, CleaningCommandsMatchTheListOperations) {
    const QByteArray input = chunkBoundaryInput();
    for (const CleanOperation& op : kCleanOperations) {
        if (!op.entry) {
            continue;
        }
        const CliRun streamed = runCli({QString::fromUtf16(op.name)}, input);
        ASSERT_EQ(streamed.status, 0) << streamed.err.toStdString();
        const QByteArray expected = throughList(input, [&](DomainList& list) {
            testing::ScriptedProgress progress;
            op.apply(list, progress);
        });
        EXPECT_TRUE(streamed.out == expected) << QString::fromUtf16(op.name).toStdString();
    }
}

TEST(ListStream, FilterMatchesTheListFilter) {
    const QByteArray input = chunkBoundaryInput();
    QTemporaryDir dir;
    FilterSetStore store;
    ASSERT_TRUE(store.load(dir.filePath(u"none.bin"_s)).ok);
    struct Case {
        QStringList flags;
        PostFilterOptions post;
    };
    PostFilterOptions rewrite;
    rewrite.stripTlds = true;
    rewrite.useAddWordAtStart = true;
    rewrite.addWordAtStart = u"my"_s;
    rewrite.useAddWordAtEnd = true;
    rewrite.addWordAtEnd = u".n\u00E9t"_s;
    const Case cases[] = {
        {{}, {}},
        {{u"--strip-tlds"_s, u"--add-start"_s, u"my"_s, u"--add-end"_s, u".n\u00E9t"_s}, rewrite},
    };
    for (const Case& c : cases) {
        const CliRun streamed =
            runCli(QStringList{u"--settings"_s, dir.filePath(u"s.ini"_s), u"--data-dir"_s,
                               dir.filePath(u"data"_s), u"filter"_s, u"--set"_s, u"Simple COMs"_s} +
                       c.flags,
                   input);
        ASSERT_EQ(streamed.status, 0) << streamed.err.toStdString();
        FilterSettings values;
        bool excludeTldLength = false;
        ASSERT_TRUE(store.readSet(u"Simple COMs"_s, values, excludeTldLength));
        qsizetype inputCount = 0;
        qsizetype outputCount = 0;
        const QByteArray expected = throughList(input, [&](DomainList& list) {
            testing::ScriptedProgress progress;
            inputCount = list.count();
            list = filterEntries(list, CompiledFilter::compile(values, excludeTldLength), c.post,
                                 progress);
            outputCount = list.count();
        });
        EXPECT_GT(outputCount, 0);
        EXPECT_TRUE(streamed.out == expected) << c.flags.join(u' ').toStdString();
        const QString said = filterOutcomeMessage(inputCount, outputCount, c.post);
        EXPECT_EQ(streamed.err, said.isEmpty() ? QByteArray() : said.toUtf8() + '\n');
    }
}

TEST(ListStream, ExportAndUnsortedSplitMatchTheirListForms) {
    const QByteArray input = chunkBoundaryInput();
    const CliRun exported = runCli({u"export"_s}, input);
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    QByteArray inBytes = input;
    QBuffer in(&inBytes);
    in.open(QIODevice::ReadOnly);
    DomainList list;
    ASSERT_TRUE(readList(in, list));
    EXPECT_TRUE(exported.out == exportListText(list).toUtf8());

    QTemporaryDir dir;
    // A slice of the input keeps the splitter's share of the test short.
    const QByteArray some = kVaried + "\xEF\xBB\xBFzero.com\nbestcarinsurance.com\r\n";
    const CliRun split = runCli(
        {u"--settings"_s, dir.filePath(u"s.ini"_s), u"split"_s, u"--sort"_s, u"none"_s}, some);
    ASSERT_EQ(split.status, 0) << split.err.toStdString();
    MemorySettingsStore settings;
    Dictionary dictionary;
    loadDictionaries(dictionary, settings);
    SplitOptions options = SplitOptions::load(settings);
    options.sortAfterSplit = SplitOptions::NoSort;
    const QByteArray expected = throughList(some, [&](DomainList& l) {
        testing::ScriptedProgress progress;
        l = splitEntries(l, dictionary, options, progress);
    });
    EXPECT_EQ(split.out, expected);
}

}  // namespace
}  // namespace zantry::cli
