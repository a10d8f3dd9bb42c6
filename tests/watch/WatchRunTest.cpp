/*
 * Takes a watch request from its stored settings to a built index, and checks the list of
 * look-alikes a watch fills. Typed text and a brand file go through the same prepareWatch call,
 * which returns either an index or null with a message for the user. The sorting test works on one
 * list throughout, so each expected order builds on the sort before it.
 */
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include "app/MemorySettingsStore.h"
#include "core/DomainList.h"
#include "core/FileErrors.h"
#include "support/TestFiles.h"
#include "watch/LookalikeList.h"
#include "watch/run/WatchRun.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Leaves fromFile at its default, so the brands are taken from the text.
WatchRequest typed(const QString& text) {
    WatchRequest r;
    r.brandText = text;
    return r;
}
WatchRequest fromFile(const QString& path) {
    WatchRequest r;
    r.fromFile = true;
    r.brandFile = path;
    return r;
}

// A brand list of a million lines that names three brands costs what the three cost: the file
// is read a line at a time and repeats are dropped as they come.
TEST(WatchRun, AMillionLineBrandListCostsWhatItsBrandsCost) {
    const QTemporaryDir dir;
    QByteArray bytes;
    const QByteArray lines[] = {"paypal.com\n", "google\n", "# ours\n", "MyBank\n"};
    // The four lines take turns, 250,000 times each, so the file holds three distinct brands and a
    // comment however long it grows.
    for (int i = 0; i < 1000000; ++i) {
        bytes += lines[i % 4];
    }
    const QString path = testing::writeTestFile(dir.filePath(u"brands.txt"_s), bytes);

    QString error;
    const std::unique_ptr<WatchIndex> three =
        prepareWatch(typed(u"paypal.com\ngoogle\nmybank"_s), error);
    ASSERT_TRUE(three) << error.toStdString();
    QElapsedTimer timer;
    timer.start();
    const std::unique_ptr<WatchIndex> million = prepareWatch(fromFile(path), error);
    // The time is only printed, not checked, so a slow machine cannot fail the test.
    std::cout << "[ info ] a million-line brand file read and indexed in " << timer.elapsed()
              << " ms\n";
    ASSERT_TRUE(million) << error.toStdString();
    // Equality covers order and case folding as well: MyBank in the file must match the typed
    // mybank.
    EXPECT_EQ(million->brands(), three->brands());
    EXPECT_EQ(million->memoryUsage(), three->memoryUsage());
    const std::unique_ptr<WatchIndex> pasted = prepareWatch(typed(QString::fromUtf8(bytes)), error);
    ASSERT_TRUE(pasted) << error.toStdString();
    EXPECT_EQ(pasted->memoryUsage(), three->memoryUsage());
}

TEST(WatchRun, EachRefusalSaysWhatToPutRight) {
    const QTemporaryDir dir;
    const QString comments =
        testing::writeTestFile(dir.filePath(u"comments.txt"_s), "# nothing yet\n\n");
    const QString missing = dir.filePath(u"missing.txt"_s);
    // The brand itself is valid, so only the missing kinds can cause the refusal.
    WatchRequest noKind = typed(u"paypal"_s);
    noKind.options.kinds.fill(false);
    // Blank input and input without brands are told apart: white space alone asks the user to type
    // something, while a lone comment counts as text and is reported as holding no brand. The same
    // split applies to a blank path and a file of comments.
    const struct {
        const char* name;
        WatchRequest request;
        QString message;
    } cases[] = {
        {"no kind", noKind, u"Tick at least one kind of look-alike to watch for."_s},
        {"no text", typed(u" \n\t"_s), u"Type the brands to watch for, one a line."_s},
        {"comments typed", typed(u"# ours\n"_s), u"The brand list holds no brand."_s},
        {"short brand", typed(u"paypal\nab.com"_s),
         uR"(The brand "ab" on line 2 is shorter than 3 characters: it would match almost every name.)"_s},
        {"no file", fromFile(u" "_s), u"Choose the file that lists the brands to watch for."_s},
        {"missing file", fromFile(missing), fileOpenErrorText(missing, false)},
        {"comments in a file", fromFile(comments),
         u"The brand list %1 holds no brand."_s.arg(comments)},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot pass for this one's.
        QString error;
        EXPECT_EQ(prepareWatch(c.request, error), nullptr) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
}

TEST(WatchRun, TheRememberedRequestStartsAsTheWatchItselfDoes) {
    MemorySettingsStore settings;
    WatchRequest r = loadWatchRequest(settings);
    EXPECT_FALSE(r.fromFile);
    EXPECT_EQ(r.options.kinds, WatchOptions{}.kinds);
    r.fromFile = true;
    r.brandText = u"paypal.com\r\ngoogle"_s;
    r.brandFile = u"/tmp/brands.txt"_s;
    // Alternating values show up flags that are shifted by one place or stored in reverse.
    r.options.kinds = {true, false, true, false, true, false};
    saveWatchRequest(settings, r);
    const WatchRequest back = loadWatchRequest(settings);
    EXPECT_TRUE(back.fromFile);
    EXPECT_EQ(back.brandText, r.brandText);
    EXPECT_EQ(back.brandFile, r.brandFile);
    EXPECT_EQ(back.options.kinds, r.options.kinds);
}

// Sorting by brand or kind keeps the order of rows that tie, and rows typed in by hand, which
// name no kind, come after every kind.
TEST(LookalikeList, SortsKeepTiesInOrderAndRowsWithoutAKindComeLast) {
    DomainList list;
    for (const QString& e : {lookalikeEntry(u"b.com", u"paypal"_s, WatchKind::Combo),
                             lookalikeEntry(u"a.com", u"Google"_s, WatchKind::Typo), u"typed.com"_s,
                             lookalikeEntry(u"c.com", u"paypal"_s, WatchKind::Tld),
                             lookalikeEntry(u"d.com", u"google"_s, WatchKind::Combo)}) {
        list.append(e);
    }
    // Captures the list by reference, so each call reads the order as it stands after the latest
    // sort.
    const auto names = [&] {
        QStringList out;
        for (qsizetype i = 0; i < list.count(); ++i) {
            out.append(namePart(list.value(i)).toString());
        }
        return out;
    };
    EXPECT_TRUE(isLookalikeList(list));
    // Tld comes first, then Typo, then Combo; b.com stays ahead of d.com because it was appended
    // earlier.
    sortLookalikesByKind(list, true);
    EXPECT_EQ(names(),
              (QStringList{u"c.com"_s, u"a.com"_s, u"b.com"_s, u"d.com"_s, u"typed.com"_s}));
    // Brands compare without regard to case, so Google and google tie and a.com keeps its place
    // before d.com. The tie between c.com and b.com follows the sort by kind, not the order of
    // appending. The row without a brand sorts first.
    sortLookalikesByBrand(list, true);
    EXPECT_EQ(names(),
              (QStringList{u"typed.com"_s, u"a.com"_s, u"d.com"_s, u"c.com"_s, u"b.com"_s}));
    // Descending order reverses the brand groups but not the rows inside them: c.com still
    // precedes b.com.
    sortLookalikesByBrand(list, false);
    EXPECT_EQ(names(),
              (QStringList{u"c.com"_s, u"b.com"_s, u"a.com"_s, u"d.com"_s, u"typed.com"_s}));
    EXPECT_FALSE(isLookalikeList(DomainList{}));
}

}  // namespace
}  // namespace zantry
