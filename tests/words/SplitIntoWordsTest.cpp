/*
 * Checks how one domain name becomes a finished row, and how a run treats a whole list of them.
 * The row cases call splitRow directly with a small hand-made dictionary, so the expected text can
 * be worked out by hand. The run tests fill a list in a scripted project, set options in its
 * settings, call runSplitIntoWords, and then read the lists, the messages and the recorded
 * progress. The last test needs a settings store alone and checks which split mode is in force for
 * new and for older settings.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "core/DomainList.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedProject.h"
#include "words/Dictionary.h"
#include "words/SplitIntoWords.h"
#include "words/WordSplitter.h"
#include "words/run/SplitIntoWordsRun.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// The words leave "dollarsand" two readings, dollar + sand and dollars + and. Names such as
// "qqqzzz" hold no word from here, which is what makes them unsplit.
Dictionary testDictionary() {
    Dictionary d;
    d.addFromText(u"dollar dollars sand and best car insurance x y z dog"_s, ListKind::Words);
    d.addFromText(u"seo"_s, ListKind::Acronyms);
    return d;
}

struct RowCase {
    const char16_t* entry;
    SplitOptions options;
    const char16_t* row;  // nullptr: dropped
};

// Starts from the default options, so a case spells out just what it changes. The parameter is a
// plain function pointer, which a lambda converts to when it captures nothing.
SplitOptions with(void (*change)(SplitOptions&)) {
    SplitOptions o;
    change(o);
    return o;
}

class SplitRowCases : public ::testing::TestWithParam<RowCase> {};

TEST_P(SplitRowCases, FormatsMarksAndDropsAsTheOptionsSay) {
    const RowCase& c = GetParam();
    const Dictionary d = testDictionary();
    WordSplitter splitter(d);
    const std::optional<QString> row = splitRow(c.entry, splitter, d, c.options);
    if (c.row == nullptr) {
        EXPECT_FALSE(row.has_value()) << row.value_or(QString()).toStdString();
    } else {
        EXPECT_EQ(row.value_or(u"<dropped>"_s), QString::fromUtf16(c.row));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SplitRowCases,
    ::testing::Values(
        RowCase{u"dollarsand.com", {}, u"Dollar Sand .com"},
        RowCase{u"dollarsand.com", with([](SplitOptions& o) { o.showAsKeywords = false; }),
                u"DollarSand.com"},
        RowCase{u"dollarsand.com", with([](SplitOptions& o) {
                    o.showAsKeywords = false;
                    o.showTlds = false;
                }),
                u"DollarSand"},
        // The TLD keeps its case and everything after the first dot; no dot, no TLD.
        RowCase{u"BestCar.Co.UK", {}, u"Best Car .Co.UK"}, RowCase{u"bestcar", {}, u"Best Car"},
        // An earlier mark is not part of the name.
        RowCase{u"bestcar.com\n!", {}, u"Best Car .com"},
        // Digits count as split; acronyms are shown in capitals.
        RowCase{u"24seodog.net", {}, u"24 SEO Dog .net"},
        RowCase{u"qqqzzz.com", {}, u"Qqqzzz .com\n!"},
        RowCase{u"qqqzzz.com", with([](SplitOptions& o) { o.highlightUnsplit = false; }),
                u"Qqqzzz .com"},
        RowCase{u"qqqzzz.com", with([](SplitOptions& o) { o.hideUnsplit = true; }), nullptr},
        // Four words break the default maximum of three; 0 lifts the limit.
        RowCase{u"bestcarinsurancedog.com", {}, u"Best Car Insurance Dog .com\n!"},
        RowCase{u"bestcarinsurancedog.com", with([](SplitOptions& o) { o.maxWords = 0; }),
                u"Best Car Insurance Dog .com"},
        RowCase{u"bestcarinsurancedog.com", with([](SplitOptions& o) { o.hideUnsplit = true; }),
                nullptr},
        RowCase{u"dog.com", with([](SplitOptions& o) { o.minWords = 2; }), u"Dog .com\n!"},
        RowCase{u"dog.com", with([](SplitOptions& o) { o.minWords = 0; }), u"Dog .com"},
        // More than three words with a one-letter word: marked even when unsplit rows are hidden.
        RowCase{u"xyzdog.com", with([](SplitOptions& o) {
                    // With the limit lifted, four words are not too many. Otherwise hideUnsplit
                    // would drop this row, as it does with "bestcarinsurancedog.com", and the
                    // one-letter mark could not be seen.
                    o.maxWords = 0;
                    o.hideUnsplit = true;
                }),
                u"X Y Z Dog .com\n*"}));

// A word begins at a character that follows a space or opens the row, so double, leading and
// trailing spaces add nothing, and the TLD counts as a word. In the last case the space is the
// 256th character and "b" the 257th, which lies past the part looked at, so the count stays 1.
TEST(SplitWordCount, CountsWordsAfterSpacesWithinTheFirst256Characters) {
    const std::pair<QString, int> cases[] = {
        {u""_s, 0},
        {u"Dollar"_s, 1},
        {u"Dollar Sand .com"_s, 3},
        {u" Dollar"_s, 1},
        {u"Dollar  Sand"_s, 2},
        {u"Dollar "_s, 1},
        {u"a b"_s, 2},
        {QString(255, u'a') + u" b"_s, 1},
    };
    for (const auto& [row, count] : cases) {
        EXPECT_EQ(splitWordCount(row), count) << row.toStdString();
    }
}

class RunSplitTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    void fill(std::initializer_list<const char16_t*> entries) {
        for (auto e : entries) {
            layer.activeList()->append(e);
        }
    }
    // Reads a list by its index in the document: 0 is the source that fill() wrote to, 1 the new
    // list a run may add.
    QStringList entries(int list) {
        QStringList out;
        for (qsizetype i = 0; i < doc.list(list)->count(); ++i) {
            out.append(doc.list(list)->value(i));
        }
        return out;
    }
    void run() { runSplitIntoWords(layer, dictionary, everyEntry); }

    Dictionary dictionary = testDictionary();
    // A report at every entry with no waiting time between reports makes the positions, and the
    // entry at which a cancel takes effect, the same on any machine.
    const ReportRhythm everyEntry{1, std::chrono::milliseconds(0)};
};

TEST_F(RunSplitTest, ResultsGoToANewListSortedByWordCountWhenAsked) {
    fill({u"bestcarinsurance.com", u"dog.com", u"dollarsand.com"});
    // The setting is picked by its place in the table, so reordering the table would make this
    // test set another option.
    kSplitNumberSettings[2].setting.set(settings, SplitOptions::AscendingWordCount);
    run();
    ASSERT_EQ(doc.listCount(), 2);
    EXPECT_EQ(entries(1),
              (QStringList{u"Dog .com"_s, u"Dollar Sand .com"_s, u"Best Car Insurance .com"_s}));
    EXPECT_EQ(progress.script.messages, QStringList{translated(kExtractingWords)});
    // The opening report is 0. Then each entry reports the share done before it, rounded down: 0
    // of 3 is 0, 1 of 3 is 33, 2 of 3 is 66.
    EXPECT_EQ(progress.script.positions, (QList<int>{0, 0, 33, 66}));
    EXPECT_EQ(progress.script.closes, 1);
    EXPECT_TRUE(doc.isModified());
}

TEST_F(RunSplitTest, InPlaceReplacesTheListAndAnEmptyResultEmptiesIt) {
    layer.setNewListOnRun(false);
    fill({u"qqq.com", u"dog.com"});
    // This switch hides unsplit rows, so "qqq.com" is dropped from the result instead of being
    // marked.
    kSplitSwitchSettings[0].setting.set(settings, true);
    run();
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_EQ(entries(0), QStringList{u"Dog .com"_s});
    // Replaces the one row left with a name that will be dropped, so that the second run has an
    // empty result. In place, that empties the list without a message, unlike a run that would
    // have made a new list.
    layer.activeList()->set(0, u"qqq.com");
    run();
    EXPECT_TRUE(entries(0).isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(RunSplitTest, AnEmptyResultMakesNoNewList) {
    fill({u"qqq.com"});
    kSplitSwitchSettings[0].setting.set(settings, true);
    run();
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_EQ(ui.messages, QStringList{u"Output is empty."_s});
    EXPECT_FALSE(doc.isModified());
}

TEST_F(RunSplitTest, CancelKeepsTheRowsDoneInANewListAndLeavesTheSourceAloneInPlace) {
    fill({u"dog.com", u"dollarsand.com", u"bestcar.com"});
    // Reports: the opening one, then entries 0 and 1: the cancel is noticed before entry 1.
    progress.script.cancelAtSetProgress = 3;
    run();
    ASSERT_EQ(doc.listCount(), 2);
    EXPECT_EQ(entries(1), (QStringList{u"Dog .com"_s}));

    // The source list has to be the active one again before the run in place. A cancelled run
    // there must not leave the list half converted, so all three entries are expected unchanged.
    layer.selectTab(0);
    layer.setNewListOnRun(false);
    progress.script.positions.clear();
    progress.script.cancelAtSetProgress = 3;
    run();
    EXPECT_EQ(entries(0), (QStringList{u"dog.com"_s, u"dollarsand.com"_s, u"bestcar.com"_s}));
}

// New settings read names the ranked way; a store that holds a mode keeps it, and one written
// before the mode existed, which is never given one, reads as the documented search.
TEST(SplitMode, NewSettingsTakeTheRankedModeAndAStoredOneIsKept) {
    MemorySettingsStore fresh;
    SplitOptions::setNewSettingsMode(fresh);
    EXPECT_EQ(SplitOptions::load(fresh).mode(), SplitOptions::Ranked);

    MemorySettingsStore older;
    // Any other setting makes the store an older one. setNewSettingsMode is deliberately not
    // called on it, so load has to supply the mode by itself.
    older.writeSettingInt(u"Settings"_s, u"Show as Keywords"_s, 0);
    EXPECT_EQ(SplitOptions::load(older).mode(), SplitOptions::Documented);

    // Documented is also what load gives when no mode is stored. Storing it explicitly shows that
    // setNewSettingsMode goes by whether a mode is there, not by its value.
    for (const int stored : {int(SplitOptions::Documented), int(SplitOptions::Ranked)}) {
        MemorySettingsStore chosen;
        chosen.writeSettingInt(u"Settings"_s, u"Split Mode"_s, stored);
        SplitOptions::setNewSettingsMode(chosen);
        EXPECT_EQ(SplitOptions::load(chosen).splitMode, stored);
    }
}

}  // namespace
}  // namespace zantry
