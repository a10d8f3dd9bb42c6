/*
 * Tests the model behind the dictionary setup, which reads settings when constructed, takes edits
 * in memory and writes them back in save(). Most tests store raw settings or edit the model, then
 * compare what the model offers or what was saved. Two further tests cover the functions that
 * produce the text of a built-in list and of the split phrases. Rows and dictionary sources are
 * numbered differently, so an index for one must not be used for the other.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "support/ScriptedProgress.h"
#include "support/TestFiles.h"
#include "words/DictionarySettings.h"
#include "words/run/DictionarySetupModel.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Puts path and check mark into one string per entry, so a single comparison covers order and
// state.
QStringList paths(const DictionarySetupModel& m) {
    QStringList out;
    for (const auto& e : m.extras()) {
        out.append(e.path + (e.checked ? u" [x]"_s : u" [ ]"_s));
    }
    return out;
}

// Choice indexes are 0 for Default, 1 for None and 2 for Custom. Export is offered with Default
// and the custom file with Custom; None offers neither.
TEST(DictionarySetupModel, ReadsChoicesIgnoringCaseAndDecidesWhatEachRowOffers) {
    MemorySettingsStore s;
    kDictionarySources[0].choice.set(s, u"custom"_s);  // Main
    kDictionarySources[1].choice.set(s, u"NONE"_s);    // Tech
    kDictionarySources[2].choice.set(s, u"odd"_s);     // Places: the loader reads it as Custom
    const DictionarySetupModel m(s);
    // Rows top to bottom: Main, Tech, Names, Places, Acronyms, Brands.
    EXPECT_EQ(m.choiceIndex(0), 2);
    EXPECT_EQ(m.choiceIndex(1), 1);
    // Places is source 2 but row 3, because Names stands above it.
    EXPECT_EQ(m.choiceIndex(3), 2);
    EXPECT_EQ(m.choiceIndex(4), 0);  // Acronyms: nothing stored
    EXPECT_EQ(DictionarySetupModel::rows()[3].source->builtIn, BuiltInList::Places);
    EXPECT_EQ(DictionarySetupModel::rows()[2].source->builtIn, BuiltInList::Names);
    EXPECT_FALSE(m.exportEnabled(0));
    EXPECT_TRUE(m.customFileEnabled(0));
    EXPECT_FALSE(m.exportEnabled(1));
    EXPECT_FALSE(m.customFileEnabled(1));
    EXPECT_FALSE(m.exportEnabled(3));
    EXPECT_TRUE(m.customFileEnabled(3));
    EXPECT_TRUE(m.exportEnabled(4));
    EXPECT_FALSE(m.customFileEnabled(4));
}

TEST(DictionarySetupModel, ExtrasStaySortedAndAnUnchangedOkKeepsWhatIsLoaded) {
    MemorySettingsStore s;
    // The stored text mixes semicolons, bars, line ends and a leading blank, and all of them must
    // be accepted. Used and unused paths merge into one list sorted without regard to case, so
    // alpha comes before Beta.
    kExtraDictionariesSetting.set(s, u" /d/zeta.txt;/d/Beta.txt\r\n"_s);
    kUnusedDictionariesSetting.set(s, u"/d/alpha.txt|/d/gamma.txt"_s);
    DictionarySetupModel m(s);
    EXPECT_EQ(paths(m), (QStringList{u"/d/alpha.txt [ ]"_s, u"/d/Beta.txt [x]"_s,
                                     u"/d/gamma.txt [ ]"_s, u"/d/zeta.txt [x]"_s}));
    m.save(s);
    // Saving splits the list again by check mark and writes one path per line, whatever separators
    // were read.
    EXPECT_EQ(kExtraDictionariesSetting.get(s), u"/d/Beta.txt\n/d/zeta.txt\n"_s);
    EXPECT_EQ(kUnusedDictionariesSetting.get(s), u"/d/alpha.txt\n/d/gamma.txt\n"_s);
    EXPECT_EQ(DictionarySetupModel(s).extras().size(), 4);
}

// Both calls return the index to select next, or -1 for none.
TEST(DictionarySetupModel, AddSelectsAListedPathAndRemoveSelectsTheOneBefore) {
    MemorySettingsStore s;
    kExtraDictionariesSetting.set(s, u"/d/b.txt"_s);
    DictionarySetupModel m(s);
    EXPECT_EQ(m.addExtra(u"/D/B.TXT"_s), 0);  // already listed: only selected
    EXPECT_EQ(m.addExtra(u"/d/a.txt"_s), 0);  // new, unchecked, in order
    EXPECT_EQ(m.addExtra(u"/d/c.txt"_s), 2);
    EXPECT_EQ(paths(m), (QStringList{u"/d/a.txt [ ]"_s, u"/d/b.txt [x]"_s, u"/d/c.txt [ ]"_s}));
    // The selection moves to the row before, but not above the top: removing 2 selects 1, and
    // removing 0 selects 0 while an entry is left.
    EXPECT_EQ(m.removeExtra(2), 1);
    EXPECT_EQ(m.removeExtra(0), 0);
    EXPECT_EQ(m.removeExtra(5), -1);
    EXPECT_EQ(m.removeExtra(0), -1);  // the last one: no selection left
    EXPECT_TRUE(m.extras().isEmpty());
}

TEST(DictionarySetupModel, SaveStoresChoicesPathsAndTheFolderOfAnExistingFile) {
    QTemporaryDir dir;
    const QString file = testing::writeTestFile(dir.filePath(u"mine.txt"_s), "word\n");
    MemorySettingsStore s;
    DictionarySetupModel m(s);
    m.setChoiceIndex(0, 2);
    m.setCustomFile(0, file);
    m.setChoiceIndex(4, 2);          // Acronyms: Custom with no file
    m.setCustomFile(1, dir.path());  // a folder is not remembered
    m.save(s);
    EXPECT_EQ(kDictionarySources[0].choice.get(s), u"Custom"_s);
    EXPECT_EQ(kDictionarySources[0].customFile.get(s), file);
    // Row 4 is Acronyms, which is source 3.
    EXPECT_EQ(kDictionarySources[3].choice.get(s), u"Custom"_s);
    EXPECT_EQ(kDictionarySources[3].customFile.get(s), QString());
    EXPECT_EQ(kDictionarySources[1].choice.get(s), u"Default"_s);
    // What is remembered is the folder with a *.txt pattern, not the file itself.
    EXPECT_EQ(s.getSettingString(u"File Path"_s, u"txt"_s, {}),
              QDir::toNativeSeparators(dir.path()) + QDir::separator() + u"*.txt"_s);
}

TEST(BuiltInListText, JoinsTheSortedWordsWithLineFeedsAndStopsOnCancel) {
    testing::ScriptedProgress progress;
    const QString text = builtInListText(BuiltInList::Tech, progress);
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.endsWith(u'\n'));
    Dictionary d;
    d.loadBuiltInList(BuiltInList::Tech, ListKind::Words);
    // Each word ends with a line feed, the last one too, hence the extra one after the join.
    EXPECT_EQ(text, d.words().join(u'\n') + u'\n');
    EXPECT_EQ(progress.messages.value(0), u"Converting List..."_s);

    testing::ScriptedProgress cancelling;
    cancelling.cancelAtSetProgress = 1;
    // A cancelled run gives no text at all, so a partial list cannot be mistaken for a whole one.
    EXPECT_TRUE(builtInListText(BuiltInList::Tech, cancelling).isEmpty());
}

TEST(CustomSplitPhrasesText, BuiltInPhrasesUntilTheUserStoresHisOwn) {
    MemorySettingsStore s;
    const QString builtIn = customSplitPhrasesText(s);
    EXPECT_FALSE(builtIn.isEmpty());
    EXPECT_EQ(builtIn, builtIn.trimmed());
    kDictCustomSplitsSetting.set(s, u"-"_s);
    // A stored "-" reads as nothing stored, whereas a value stored empty stays empty.
    EXPECT_EQ(customSplitPhrasesText(s), builtIn);
    kDictCustomSplitsSetting.set(s, QString());
    EXPECT_EQ(customSplitPhrasesText(s), QString());
    kDictCustomSplitsSetting.set(s, u"gift s and\n"_s);
    // The user's text comes back untouched, final line feed included.
    EXPECT_EQ(customSplitPhrasesText(s), u"gift s and\n"_s);
}

}  // namespace
}  // namespace zantry
