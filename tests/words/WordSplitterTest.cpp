#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"
#include "words/PlainSplitter.h"
#include "words/WordSplitter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

Dictionary smallDictionary(const QString& words, const QString& phrases = {}) {
    Dictionary d;
    d.addFromText(words, ListKind::Words);
    d.addFromText(phrases, ListKind::SplitPhrases);
    return d;
}

QString joined(const QStringList& pieces) {
    return pieces.join(u'|');
}

TEST(WordSplitter, WorkedExampleWithAndWithoutThePhrase) {
    const QString words = u"dollar dollars sand and"_s;
    const Dictionary plain = smallDictionary(words);
    WordSplitter splitter(plain);
    EXPECT_EQ(joined(splitter.split(u"dollarsand", true)), u"dollar|sand");
    EXPECT_EQ(joined(splitter.split(u"dollarsand", false)), u"dollars|and");
    EXPECT_EQ(joined(splitter.splitDomainName(u"DollarSand")), u"dollar|sand");

    const Dictionary phrased = smallDictionary(words, u"dollars and"_s);
    WordSplitter withPhrase(phrased);
    EXPECT_EQ(joined(withPhrase.splitDomainName(u"dollarsand")), u"dollars|and");
}

struct SplitCase {
    const char16_t* name;
    const char16_t* pieces;
    const char16_t* phrases = u"";
};

class WordSplitterCases : public ::testing::TestWithParam<SplitCase> {};

TEST_P(WordSplitterCases, GivesTheAlgorithmsPieces) {
    const SplitCase& c = GetParam();
    const Dictionary d = smallDictionary(
        u"best car insurance carin surance in a box boxing go gobox red hot redhot dog dogs "
        "ink sink kit chen kitchen x y z apple pie ap ple web site website"_s,
        QString::fromUtf16(c.phrases));
    WordSplitter splitter(d);
    const QStringList pieces = splitter.splitDomainName(QString::fromUtf16(c.name));
    EXPECT_EQ(joined(pieces), QString::fromUtf16(c.pieces))
        << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(pieces, testing::PlainSplitter(d).splitDomainName(QString::fromUtf16(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, WordSplitterCases,
    ::testing::Values(
        SplitCase{u"BestCarInsurance", u"best|car|insurance"},
        // A word stays whole even though it splits.
        SplitCase{u"redhot", u"redhot"}, SplitCase{u"website", u"website"},
        // Hyphens and spaces cut, digit runs are kept in both passes, and the parts may merge.
        SplitCase{u"  red-hot--dog 2024 ", u"redhot|dog|2024"}, SplitCase{u"", u""},
        SplitCase{u"- -", u""},
        // Leading digits go only left to right, trailing ones only right to left.
        SplitCase{u"24dogs", u"24|dogs"}, SplitCase{u"dogs24", u"dogs|24"},
        SplitCase{u"24qqq", u"24qqq"}, SplitCase{u"99redhotdog", u"99|redhot|dog"},
        // Nothing splits: one lower-cased piece.
        SplitCase{u"QQQzzz", u"qqqzzz"},
        // The first key of the list wins wherever it is; the parts around it split alone.
        SplitCase{u"redboxdog", u"red|boxd|og", u"big box, boxd og, red box"},
        SplitCase{u"gobox", u"gobox", u"go big box"},
        SplitCase{u"inaboxing", u"in|a|boxing", u"in a box"},
        // A key with capitals never matches.
        SplitCase{u"redhotdog", u"redhot|dog", u"Hot Dog"},
        // Adjacent pieces forming a word are merged.
        SplitCase{u"kitchensink", u"kitchen|sink"},
        // Four pieces with a one-letter word are re-split from it; three are left alone.
        SplitCase{u"xyzdog", u"x|y|z|dog"}, SplitCase{u"applepiex", u"apple|pie|x"}));

// Counts a split that differs from the plain algorithm's and reports the first few.
void countDifference(const QStringList& got, const QStringList& want, const QString& label,
                     int& differences) {
    if (got != want && ++differences <= 10) {
        ADD_FAILURE() << label.toStdString() << ": " << joined(got).toStdString() << " instead of "
                      << joined(want).toStdString();
    }
}

// The fast splitter is measured against the plain transcription on real names with the
// program's own word lists.
TEST(WordSplitter, AgreesWithThePlainAlgorithmOnRealNames) {
    MemorySettingsStore settings;
    Dictionary d;
    loadDictionaries(d, settings);
    d.addFromText(u"in a box, dollars and, pen island"_s, ListKind::SplitPhrases);
    QFile file(QStringLiteral(ZANTRY_TEST_DATA "/disposable-domains-3000.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList names = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(names.size(), 3000);
    WordSplitter fast(d);
    const testing::PlainSplitter plain(d);
    int differences = 0;
    for (const QString& name : names) {
        const QString label = name.section(u'.', 0, 0);
        countDifference(fast.splitDomainName(label), plain.splitDomainName(label), label,
                        differences);
    }
    EXPECT_EQ(differences, 0);
}

// Labels of 40 letters and more take the splitter's table of word ends; joined real labels
// (with a capital and a digit run now and then) keep the plain algorithm's pieces there too.
TEST(WordSplitter, AgreesWithThePlainAlgorithmOnLongLabels) {
    MemorySettingsStore settings;
    Dictionary d;
    loadDictionaries(d, settings);
    d.addFromText(u"in a box, dollars and, pen island"_s, ListKind::SplitPhrases);
    QFile file(QStringLiteral(ZANTRY_TEST_DATA "/disposable-domains-3000.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList names = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    WordSplitter fast(d);
    const testing::PlainSplitter plain(d);
    int differences = 0;
    QString label;
    for (qsizetype i = 0; i < 1200; ++i) {
        label += names.at(i).section(u'.', 0, 0).remove(u'-');
        if (label.size() < 40) {
            continue;
        }
        if (i % 7 == 0) {
            label[label.size() / 2] = label.at(label.size() / 2).toUpper();
        }
        if (i % 11 == 0) {
            label.insert(label.size() / 3, u"2024"_s);
        }
        for (const bool leftToRight : {true, false}) {
            countDifference(fast.split(label, leftToRight), plain.split(label, leftToRight), label,
                            differences);
        }
        countDifference(fast.splitDomainName(label), plain.splitDomainName(label), label,
                        differences);
        label.clear();
    }
    EXPECT_EQ(differences, 0);
}

// Runs of one letter, of two letters in turn and of letters and digits in turn merge at nearly
// every step, through the table of word ends, and leave long runs of one-letter words for the
// re-split (at these lengths the plain algorithm is still quick on them); the real names widen
// the re-split's window past pieces of several letters before it succeeds.
TEST(WordSplitter, AgreesWithThePlainAlgorithmOnRepeatsAndWideReSplits) {
    MemorySettingsStore settings;
    Dictionary d;
    loadDictionaries(d, settings);
    d.addFromText(u"in a box, dollars and, pen island"_s, ListKind::SplitPhrases);
    WordSplitter fast(d);
    const testing::PlainSplitter plain(d);
    int differences = 0;
    for (const QString& unit : {u"a"_s, u"i"_s, u"is"_s, u"at"_s, u"and"_s, u"a1"_s, u"9i"_s,
                                u"aa1"_s, u"Ab"_s, u"inabox"_s, u"ainabo"_s}) {
        for (const qsizetype length : {41, 50}) {
            const QString label = unit.repeated(length / unit.size() + 1).left(length);
            for (const bool leftToRight : {true, false}) {
                countDifference(fast.split(label, leftToRight), plain.split(label, leftToRight),
                                label, differences);
            }
            countDifference(fast.splitDomainName(label), plain.splitDomainName(label), label,
                            differences);
        }
    }
    for (const QString& label : {u"aircrewfloodwallsdentarias"_s, u"neuronalenslaves"_s}) {
        countDifference(fast.splitDomainName(label), plain.splitDomainName(label), label,
                        differences);
    }
    EXPECT_EQ(differences, 0);
}

TEST(WordSplitter, LongLabelsOfAnyScriptEndQuickly) {
    MemorySettingsStore settings;
    Dictionary d;
    loadDictionaries(d, settings);
    WordSplitter splitter(d);
    const QString labels[] = {
        QString(253, u'a'),
        QString(253, u'a') + u'q',
        u"isthisthereal"_s.repeated(19),
        QString(253, QChar(0x4E2D)),
    };
    for (const QString& label : labels) {
        QElapsedTimer clock;
        clock.start();
        const QStringList pieces = splitter.splitDomainName(label);
        EXPECT_FALSE(pieces.isEmpty());
        EXPECT_EQ(pieces.join(QString()), label.toLower());
        // The plain search would take longer than anyone waits on the first of these; the
        // bound only has to tell that from a finished search, also in a sanitizer build on a
        // loaded machine (about a millisecond in a release build).
        EXPECT_LT(clock.elapsed(), 60000) << label.left(20).toStdString();
    }
    // Longer than any domain name: one piece, not a recursion as deep as the text is long.
    EXPECT_EQ(splitter.splitDomainName(QString(100000, u'I') + u"-dog"_s),
              (QStringList{QString(100000, u'i'), u"dog"_s}));
}

}  // namespace
}  // namespace zantry
