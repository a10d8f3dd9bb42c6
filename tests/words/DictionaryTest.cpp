#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/MemorySettingsStore.h"
#include "core/TextRules.h"
#include "support/TestFiles.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// sortedInsert returns the index of an equal entry that is already there, or the bitwise
// complement of the index where the new entry went. The complement is negative even for index 0
// (~0 is -1, ~2 is -3), so the sign alone tells found from inserted.
TEST(DictionarySortedList, InsertKeepsTheFirstSpellingAndReportsWhereItWent) {
    QStringList list;
    EXPECT_EQ(Dictionary::sortedInsert(list, u"Paris"_s), ~qsizetype(0));
    EXPECT_EQ(Dictionary::sortedInsert(list, u"apple"_s), ~qsizetype(0));
    // "apple" went in before "Paris" and moved it to index 1, which is where the other spelling
    // finds it.
    EXPECT_EQ(Dictionary::sortedInsert(list, u"PARIS"_s), 1);
    EXPECT_EQ(Dictionary::sortedInsert(list, u"zoo"_s), ~qsizetype(2));
    // Only A-Z fold: an accented capital is another word, sorted by its code unit.
    EXPECT_EQ(Dictionary::sortedInsert(list, u"Émile"_s), ~qsizetype(3));
    EXPECT_EQ(list, (QStringList{u"apple"_s, u"Paris"_s, u"zoo"_s, u"Émile"_s}));
    EXPECT_TRUE(Dictionary::sortedRemove(list, u"pArIs"));
    // The small accented letter does not match the capital one, so nothing is removed.
    EXPECT_FALSE(Dictionary::sortedRemove(list, u"émile"));
    EXPECT_EQ(list, (QStringList{u"apple"_s, u"zoo"_s, u"Émile"_s}));
}

// A big load is merged in one go; it must leave exactly what one insert after another leaves.
TEST(DictionarySortedList, BulkLoadEqualsInsertingOneByOne) {
    // The fixed seed gives the same words on each run, so a failure can be repeated.
    std::mt19937 random(7);
    QStringList words;
    for (int i = 0; i < 3000; ++i) {
        QString w;
        // One to four letters out of a, b, A and B make only 30 different words once case is
        // ignored (2 + 4 + 8 + 16), so 3000 draws are mostly duplicates in mixed case.
        for (int k = int(random() % 4) + 1; k > 0; --k) {
            w += QChar(u"abAB"[random() % 4]);
        }
        words.append(w);
    }
    Dictionary dict;
    // Loaded first so that the big merge meets entries already in the list: "ab" and "Ba" must
    // keep these spellings against a later "AB" or "BA".
    dict.addFromText(u"ab Ba"_s, ListKind::Words);
    dict.addFromText(words.join(u' '), ListKind::Words);
    QStringList expected;
    for (const QString& w : QStringList{u"ab"_s, u"Ba"_s} + words) {
        Dictionary::sortedInsert(expected, w);
    }
    EXPECT_EQ(dict.words(), expected);
    for (const QString& w : std::as_const(words)) {
        EXPECT_TRUE(dict.isWord(w.toUpper())) << w.toStdString();
    }
}

// The built-in lists are read from their bytes and merged in blocks; the result must be what
// cutting the decoded text and inserting entry after entry gives (the first spelling wins).
TEST(DictionarySortedList, BuiltInListsLoadAsEntryByEntryInsertsWould) {
    // The order matters: where two lists spell a word differently, the list loaded earlier decides
    // which spelling stays.
    const BuiltInList order[] = {BuiltInList::Main,     BuiltInList::Tech,  BuiltInList::Places,
                                 BuiltInList::Acronyms, BuiltInList::Names, BuiltInList::Brands};
    Dictionary dict;
    QStringList loadOrder;
    for (const BuiltInList list : order) {
        dict.loadBuiltInList(list, ListKind::Words);
        QFile file(builtInListPath(list));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A space is not among the separators, so an entry of several words stays whole. Tokens
        // that cleanEntry reduces to nothing are skipped.
        for (const QString& token :
             text::splitAtSeparators(QString::fromUtf8(file.readAll()), u"\r\n\t,\"")) {
            if (const QString entry = Dictionary::cleanEntry(token); !entry.isEmpty()) {
                loadOrder.append(entry);
            }
        }
    }
    // A stable sort keeps equal spellings in load order, so the first of each run is the one
    // that a sorted insert would have kept.
    QStringList expected = loadOrder;
    const auto less = [](const QString& a, const QString& b) {
        return text::compareFoldAscii(a, b) < 0;
    };
    std::stable_sort(expected.begin(), expected.end(), less);
    expected.erase(
        std::unique(expected.begin(), expected.end(),
                    [](const QString& a, const QString& b) { return text::equalsFoldAscii(a, b); }),
        expected.end());
    // Guards the comparison below, which two nearly empty lists would pass as well.
    EXPECT_GT(expected.size(), 80000);
    EXPECT_EQ(dict.words(), expected);
}

// Holds one store, one temporary folder and one dictionary per test. Settings take effect only at
// load(), so a test must write them first; it may load again into the same dictionary.
class DictionarySettingsTest : public ::testing::Test {
protected:
    void set(const Setting<QString>& s, const QString& value) { s.set(settings, value); }
    // Leaving out the file also clears any custom file stored for that source.
    void choose(int source, const QString& choice, const QString& file = {}) {
        kDictionarySources[source].choice.set(settings, choice);
        kDictionarySources[source].customFile.set(settings, file);
    }
    QString file(const char* name, const QByteArray& bytes) {
        return testing::writeTestFile(dir.filePath(QString::fromLatin1(name)), bytes);
    }
    const Dictionary& load() {
        loadDictionaries(dict, settings);
        return dict;
    }

    // Indexes into kDictionarySources for choose(), so the order here must stay that of the table.
    enum { Main, Tech, Places, Acronyms, Names, Brands };
    QTemporaryDir dir;
    MemorySettingsStore settings;
    Dictionary dict;
};

TEST_F(DictionarySettingsTest, DefaultsLoadEveryBuiltInListAndTheThreePhrases) {
    load();
    EXPECT_GT(dict.words().size(), 70000);
    EXPECT_TRUE(dict.isWord(u"insurance"));
    EXPECT_TRUE(dict.isWord(u"USA"));
    EXPECT_TRUE(dict.isAcronym(u"usa"));
    EXPECT_EQ(dict.splitPhrases(),
              (QStringList{u"in a box"_s, u"gifts idea"_s, u"windows team"_s}));
    // A key is its phrase without spaces and stands at the same index as the phrase.
    EXPECT_EQ(dict.splitKeys(), (QStringList{u"inabox"_s, u"giftsidea"_s, u"windowsteam"_s}));
    EXPECT_TRUE(std::is_sorted(
        dict.words().cbegin(), dict.words().cend(),
        [](const QString& a, const QString& b) { return text::compareFoldAscii(a, b) < 0; }));
}

TEST_F(DictionarySettingsTest, ChoicesSelectBuiltInNothingOrTheCustomFile) {
    // Switches off the six sources first, so that what is found later can come only from those
    // chosen again below.
    for (int s = Main; s <= Brands; ++s) {
        choose(s, u"None"_s);
    }
    choose(Main, u"DEFAULT"_s);
    // Three lines give two entries: the comment is cut from the first, the blank line gives
    // nothing, and "foo bar" stays one entry.
    choose(Tech, u"custom"_s, file("tech.txt", "Zorblat # a comment\n  \nfoo bar\n"));
    choose(Names, u"Whatever"_s, dir.filePath(u"missing.txt"_s));
    set(kDictCustomSplitsSetting, {});
    load();
    EXPECT_TRUE(dict.isWord(u"house"));
    EXPECT_TRUE(dict.isWord(u"zorblat"));
    // A line is one entry, spaces and all.
    EXPECT_TRUE(dict.isWord(u"foo bar"));
    EXPECT_FALSE(dict.isWord(u"foo"));
    // Acronyms set to None: neither acronyms nor words.
    EXPECT_TRUE(dict.acronyms().isEmpty());
    EXPECT_FALSE(dict.isWord(u"seo"));
    EXPECT_TRUE(dict.splitPhrases().isEmpty());
}

TEST_F(DictionarySettingsTest, AddedAndIgnoredWordsApplyInOrderAndLeaveAcronymsAlone) {
    set(kDictAddWordsSetting, u"Zorblat,quux;USA"_s);
    set(kDictIgnoreWordsSetting, u"quux usa\thouse"_s);
    set(kExtraDictionariesSetting,
        file("a.txt", "Flibber\nflobber\n") + u"|"_s + file("b.txt", "FLIBBER\n"));
    // Added words go in before ignored ones are taken out, so "quux", named in both settings, ends
    // up missing. "USA" leaves the words in the same way but stays in the separate acronym list.
    load();
    EXPECT_TRUE(dict.isWord(u"zorblat"));
    EXPECT_FALSE(dict.isWord(u"quux"));
    EXPECT_FALSE(dict.isWord(u"house"));
    EXPECT_FALSE(dict.isWord(u"usa"));
    EXPECT_TRUE(dict.isAcronym(u"USA"));
    // The second extra file spells the word in capitals; the spelling from the first file is kept.
    EXPECT_TRUE(dict.words().contains(u"Flibber"_s));
    EXPECT_FALSE(dict.words().contains(u"FLIBBER"_s));
}

TEST_F(DictionarySettingsTest, CustomSplitsKeepTheirOrderCaseAndDropComments) {
    struct Case {
        const char16_t* value;
        QStringList phrases;
    };
    // The third case shows that a comment ends at the next separator: the comma closes "# a note"
    // and "Dollars And" still counts. The last keeps the double space inside "red  car" and trims
    // only the ends.
    const Case cases[] = {
        {u"-", {u"in a box"_s, u"gifts idea"_s, u"windows team"_s}},
        {u"", {}},
        {u"big deal # a note, Dollars And", {u"big deal"_s, u"Dollars And"_s}},
        {u"  red  car ;\tblue sky\r\n", {u"red  car"_s, u"blue sky"_s}},
    };
    for (const Case& c : cases) {
        set(kDictCustomSplitsSetting, QString::fromUtf16(c.value));
        // The same dictionary is loaded again for each case, so a load has to replace the phrases
        // of the one before.
        load();
        EXPECT_EQ(dict.splitPhrases(), c.phrases) << QString::fromUtf16(c.value).toStdString();
        QStringList keys = c.phrases;
        for (QString& k : keys) {
            k.remove(u' ');
        }
        // Both spaces of "red  car" go, which gives the key "redcar".
        EXPECT_EQ(dict.splitKeys(), keys);
    }
}

TEST_F(DictionarySettingsTest, RemovingAPhraseTakesTheFirstEqualPhraseAndKey) {
    // The three phrases share the key "redcar". Removing the first equal phrase and the first
    // equal key leaves two of each, so phrases and keys still match by index.
    dict.addFromText(u"red car, redcar, red car", ListKind::SplitPhrases);
    dict.removeFromText(u"RED CAR", ListKind::SplitPhrases);
    EXPECT_EQ(dict.splitPhrases(), (QStringList{u"redcar"_s, u"red car"_s}));
    EXPECT_EQ(dict.splitKeys(), (QStringList{u"redcar"_s, u"redcar"_s}));
}

// Files that are not word lists at all give a harmless result: nothing, or entries that no name
// holds, and never a crash.
TEST_F(DictionarySettingsTest, BrokenFilesLoadWhatTheyHoldOrNothing) {
    EXPECT_EQ(dict.loadListFile(dir.filePath(u"missing.txt"_s), ListKind::Words), 0);
    EXPECT_EQ(dict.loadListFile(QString(), ListKind::Words), 0);
    EXPECT_EQ(dict.loadListFile(dir.path(), ListKind::Words), 0);
    // The number returned is the size of the list after the load, not what the file added: 2 here,
    // 3 after the next file's single word. The lone byte E9 is not valid UTF-8 and becomes U+FFFD.
    EXPECT_EQ(dict.loadListFile(file("latin1.txt", "caf\xe9\r\nplain\r\n"), ListKind::Words), 2);
    EXPECT_TRUE(dict.isWord(u"plain"));
    EXPECT_TRUE(dict.isWord(u"caf\uFFFD"));
    // The three leading bytes are the UTF-8 byte order mark; left in the entry, they would keep
    // the word from being found.
    EXPECT_EQ(dict.loadListFile(file("bom.txt", "\xEF\xBB\xBFwith-bom\n"), ListKind::Words), 3);
    EXPECT_TRUE(dict.isWord(u"with-bom"));
    // Line ends split, nothing else: no final line feed, a CR LF, a lone NUL byte.
    EXPECT_EQ(dict.loadListFile(file("odd.txt", QByteArray("a\0b\nlast", 8)), ListKind::Words), 5);
}

// Inserting a million entries singly into a sorted list would shift its tail again and again,
// which is the cost a single merge avoids.
TEST_F(DictionarySettingsTest, AMillionWordFileLoadsInOneMerge) {
    QByteArray bytes;
    std::mt19937 random(3);
    for (int i = 0; i < 1000000; ++i) {
        bytes += QByteArray::number(quint64(random()), 36);
        bytes += '\n';
    }
    const QString path = file("million.txt", bytes);
    const qsizetype count = dict.loadListFile(path, ListKind::Words);
    // Random 32-bit numbers repeat now and then, roughly a hundred times in a million draws, so
    // the count falls a little short of a million.
    EXPECT_GT(count, 990000);
    EXPECT_TRUE(dict.isWord(QString::fromLatin1(bytes.left(bytes.indexOf('\n')))));
}

// A long file is merged a batch at a time; a word met again in a later batch keeps the spelling
// it was first loaded with, as in one merge.
TEST_F(DictionarySettingsTest, AWordRepeatedFarApartKeepsItsFirstSpelling) {
    QByteArray bytes = "Zorblax\n";
    for (int i = 0; i < 300000; ++i) {
        bytes += "w" + QByteArray::number(i, 36) + (i % 2 == 0 ? "\nZORBLAX\n" : "\n");
    }
    bytes += "zorblax\n";
    EXPECT_EQ(dict.loadListFile(file("far.txt", bytes), ListKind::Words), 300001);
    const QStringList& words = dict.words();
    EXPECT_TRUE(words.contains(u"Zorblax"_s));
    EXPECT_FALSE(words.contains(u"zorblax"_s));
    EXPECT_FALSE(words.contains(u"ZORBLAX"_s));
}

}  // namespace
}  // namespace zantry
