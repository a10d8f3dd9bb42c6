/*
 * Checks the filter at two levels. The lower one compiles a FilterSettings into a CompiledFilter
 * and asks it about single entries, in UTF-16 form and, for ASCII entries, also as bytes, where
 * both answers must agree. The upper one drives runFilter on a scripted project and looks at what
 * the user would see: the lists, the rewritten settings, the messages, the progress positions and
 * the effect of a cancel. Both levels begin from the same wide-open settings, so that a test
 * narrows just the criterion it is about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "app/MemorySettingsStore.h"
#include "commands/CommandLayer.h"
#include "filter/FilterEngine.h"
#include "filter/PostFilter.h"
#include "filter/run/FilterRun.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedProject.h"
#include "support/ScriptedViews.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// One row of the acceptance table: settings to apply, the entry to judge and the expected answer.
// The name appears in the failure text and, with its punctuation replaced, in the gtest name, so
// it must still be unique after that replacement.
struct AcceptCase {
    const char* name;
    // Changes wide-open settings in place. Being a function and not a finished FilterSettings, it
    // lets a row state its own criterion alone and lets several helpers be applied one after
    // another.
    std::function<void(FilterSettings&)> setup;
    // Goes to compile as an argument of its own and not through the settings.
    bool excludeTldLength;
    // UTF-16, since some rows hold letters outside ASCII, such as the u with umlaut in the IDN
    // rows.
    const char16_t* entry;
    bool accepted;
};

// Wide length bounds, so that each case tests only what it sets up.
FilterSettings wideOpen() {
    FilterSettings s;
    s.minLength = 1;
    s.maxLength = 67;
    return s;
}

class FilterAccepts : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(FilterAccepts, DecidesAsTheCriteriaSay) {
    const AcceptCase& c = GetParam();
    FilterSettings s = wideOpen();
    c.setup(s);
    // Compiled after setup has run. The same filter answers both calls below, so the two forms of
    // the entry are judged under the same criteria.
    const CompiledFilter filter = CompiledFilter::compile(s, c.excludeTldLength);
    const QString entry = QString::fromUtf16(c.entry);
    EXPECT_EQ(filter.accepts(entry), c.accepted) << c.name << ": " << entry.toStdString();
    // An ASCII entry decided on its bytes gets the same answer.
    if (QtPrivate::isAscii(entry)) {
        // toLatin1 loses nothing here because the entry is known to be ASCII. A row with other
        // letters is judged by accepts alone.
        EXPECT_EQ(filter.acceptsAscii(entry.toLatin1()), c.accepted)
            << c.name << " (bytes): " << entry.toStdString();
    }
}

// Both bounds are inclusive: lengths(7, 7) accepts abc.com, which has 7 characters, and lengths(1,
// 6) refuses it. The lambda copies min and max, as it runs after this call has ended.
auto lengths(qint16 min, qint16 max) {
    return [=](FilterSettings& s) {
        s.minLength = min;
        s.maxLength = max;
    };
}
// The listed characters are refused one by one. The test is case-sensitive and leaves out the TLD:
// with digits and hyphen unwanted, web2.com fails but website.co-op passes.
auto unwanted(const char16_t* chars) {
    // The capture holds the pointer and not the text, so callers must pass text that outlives the
    // lambda; string literals do. The same goes for the helpers below that take char16_t pointers.
    return [=](FilterSettings& s) { s.unwantedCharacters = QString::fromUtf16(chars); };
}
auto repeated() {
    return [](FilterSettings& s) { s.repeatedCharCheck = 1; };
}
// The part after the first dot must begin with one of the listed TLDs. So com accepts x.com,
// x.community and x.com.au, while uk does not accept x.co.uk, whose TLD part begins with co. An
// entry without a dot fails as soon as a TLD is wanted.
auto tlds(const char16_t* text) {
    return [=](FilterSettings& s) { s.wantedTlds = QString::fromUtf16(text); };
}
auto atStart(const char16_t* want, const char16_t* refuse, bool use = true) {
    return [=](FilterSettings& s) {
        s.useWordAtStart = use;
        s.wordAtStart = QString::fromUtf16(want);
        s.ignoreAtStart = QString::fromUtf16(refuse);
    };
}
// Searches the entry together with its TLD and without regard to case, so net is found in x.net.
// As at the start, a wanted list hides the refused one. With exact set, the words are compared
// with whole names instead of being searched for.
auto anywhere(const char16_t* want, const char16_t* refuse, bool use = true, bool exact = false) {
    return [=](FilterSettings& s) {
        s.useWordAnywhere = use;
        s.exactMatch = exact;
        s.wordAnywhere = QString::fromUtf16(want);
        s.ignoreAnywhere = QString::fromUtf16(refuse);
    };
}
// Leaves the ordinary anywhere switch off, so these rows show that exact match works without it. A
// word without a dot is compared with the first label, so shop accepts SHOP.net but not shops.com.
// A word with a dot is compared with the whole entry, so shop.com refuses shop.net.
auto exact(const char16_t* want, const char16_t* refuse) {
    return anywhere(want, refuse, false, true);
}
auto atEnd(const char16_t* want, const char16_t* refuse) {
    return [=](FilterSettings& s) {
        s.useWordAtEnd = 1;
        s.wordAtEnd = QString::fromUtf16(want);
        s.ignoreAtEnd = QString::fromUtf16(refuse);
    };
}
// What counts is the characters of the entry itself. The punycode form xn--bcher-kva.de is plain
// ASCII, so ExtractOnlyIdns refuses it just as it refuses plain.de.
auto idn(qint16 mode) {
    return [=](FilterSettings& s) { s.idnMode = mode; };
}

// The length rows turn on the arithmetic: abc.com measures 7 with its TLD and 3 without, so bounds
// of 5 to 20 accept the first and refuse the second, while abcdef has no TLD to take off and stays
// at 6. The overlapping row sets abcd and bce against xabcex: the attempt at abcd breaks off at
// the e, and bce starts inside the part already matched, so a search that skipped that part would
// miss it.
INSTANTIATE_TEST_SUITE_P(Criteria, FilterAccepts,
                         ::
                             testing::Values(AcceptCase{"length counts the TLD", lengths(5, 20),
                                                        false, u"abc.com", true},
                                             AcceptCase{"length without the TLD", lengths(5, 20),
                                                        true, u"abc.com", false},
                                             AcceptCase{"no dot: all of it is measured",
                                                        lengths(5, 20), true, u"abcdef", true},
                                             AcceptCase{"bounds are inclusive", lengths(7, 7),
                                                        false, u"abc.com", true},
                                             AcceptCase{"too long", lengths(1, 6), false,
                                                        u"abc.com", false},
                                             AcceptCase{"unwanted hyphen", unwanted(u"0123456789-"),
                                                        false, u"web-site.com", false},
                                             AcceptCase{"unwanted digit", unwanted(u"0123456789-"),
                                                        false, u"web2.com", false},
                                             AcceptCase{"TLD not tested for unwanted",
                                                        unwanted(u"0123456789-"), false,
                                                        u"website.co-op", true},
                                             AcceptCase{"unwanted is case-sensitive",
                                                        unwanted(u"W"), false, u"web.com", true},
                                             AcceptCase{"unwanted space is a character",
                                                        unwanted(u" "), false, u"a b.com", false},
                                             AcceptCase{"repeated letters", repeated(), false,
                                                        u"aaweb.com", false},
                                             AcceptCase{"repeated hyphens", repeated(), false,
                                                        u"b--x.com", false},
                                             AcceptCase{"repeat check is case-sensitive",
                                                        repeated(), false, u"aAweb.com", true},
                                             AcceptCase{"repeat in TLD ignored", repeated(), false,
                                                        u"web.coop", true},
                                             AcceptCase{"TLD with dots and case", tlds(u".COM."),
                                                        false, u"x.com", true},
                                             AcceptCase{"TLD prefix: longer TLD", tlds(u"com"),
                                                        false, u"x.community", true},
                                             AcceptCase{"TLD prefix: second level", tlds(u"com"),
                                                        false, u"x.com.au", true},
                                             AcceptCase{"two-label TLD", tlds(u"net co.uk"), false,
                                                        u"x.co.uk", true},
                                             AcceptCase{"TLD must start the TLD part", tlds(u"uk"),
                                                        false, u"x.co.uk", false},
                                             AcceptCase{"no dot never passes TLDs", tlds(u"com"),
                                                        false, u"xcom", false},
                                             AcceptCase{"TLD list split at separators",
                                                        tlds(u"org;\r\nnet,com"), false, u"x.net",
                                                        true},
                                             AcceptCase{"start word", atStart(u"web", u""), false,
                                                        u"WEBsite.com", true},
                                             AcceptCase{"start word missing", atStart(u"web", u""),
                                                        false, u"myweb.com", false},
                                             AcceptCase{"start list hides ignore list",
                                                        atStart(u"web", u"webs"), false,
                                                        u"websites.com", true},
                                             AcceptCase{"ignore at start", atStart(u"", u"webs"),
                                                        false, u"websites.com", false},
                                             AcceptCase{"ignore at start, other name",
                                                        atStart(u"", u"webs"), false, u"web.com",
                                                        true},
                                             AcceptCase{"start flag off",
                                                        atStart(u"web", u"", false), false,
                                                        u"my.com", true},
                                             AcceptCase{"start word spaces ignored",
                                                        atStart(u"my site", u""), false,
                                                        u"mysite.com", true},
                                             AcceptCase{"anywhere searches the TLD",
                                                        anywhere(u"net", u""), false, u"x.net",
                                                        true},
                                             AcceptCase{"anywhere, none found",
                                                        anywhere(u"net;shop", u""), false, u"x.com",
                                                        false},
                                             AcceptCase{"anywhere ignores case",
                                                        anywhere(u"SHOP", u""), false,
                                                        u"myShop.com", true},
                                             AcceptCase{
                                                 "anywhere folds beyond ASCII",
                                                 anywhere(u"\u00DC", u""), false, u"b\u00FCcher.de", true},
                                             AcceptCase{
                                                 "ignore anywhere",
                                                 anywhere(u"", u"net"), false, u"mynetwork.com",
                                                 false},
                                             AcceptCase{"anywhere list hides ignore list",
                                                        anywhere(u"my", u"net"), false,
                                                        u"mynetwork.com", true},
                                             AcceptCase{"overlapping words",
                                                        anywhere(u"abcd\r\nbce", u""), false,
                                                        u"xabcex.com", true},
                                             AcceptCase{"exact: first label",
                                                        exact(u"shop", u""), false, u"SHOP.net",
                                                        true},
                                             AcceptCase{
                                                 "exact: not a part", exact(u"shop", u""), false,
                                                 u"shops.com", false},
                                             AcceptCase{"exact with dot: whole entry",
                                                        exact(u"shop.com", u""), false, u"shop.com",
                                                        true},
                                             AcceptCase{"exact with dot: other TLD",
                                                        exact(u"shop.com", u""), false, u"shop.net",
                                                        false},
                                             AcceptCase{"exact ignore",
                                                        exact(u"", u"test"), false, u"test.com",
                                                        false},
                                             AcceptCase{"exact ignore, longer name",
                                                        exact(u"", u"test"), false, u"tests.com", true},
                                             AcceptCase{"exact skips start and end",
                                                        [](FilterSettings& s) {
                                                            // The helpers write different fields of the same
                                                            // settings, so their effects add up. The entry
                                                            // neither starts nor ends with zzz and would fail if
                                                            // either of those tests still ran under exact match.
                                                            exact(u"shop", u"")(s);
                                                            atStart(u"zzz", u"")(s);
                                                            atEnd(u"zzz", u"")(s);
                                                        },
                                                        false, u"shop.com", true},
                                             AcceptCase{"end word", atEnd(u"web", u""), false,
                                                        u"myweb.com", true},
                                             AcceptCase{"end word twice", atEnd(u"web", u""), false,
                                                        u"webweb.org", true},
                                             AcceptCase{"end word then more", atEnd(u"web", u""),
                                                        false, u"webs.com", false},
                                             AcceptCase{"end word with a dot", atEnd(u"b.com", u""),
                                                        false, u"web.com", true},
                                             AcceptCase{"end list hides ignore list",
                                                        atEnd(u"web", u"myweb"), false,
                                                        u"myweb.com", true},
                                             AcceptCase{"ignore at end", atEnd(u"", u"web"), false,
                                                        u"myweb.com", false},
                                             AcceptCase{"IDN only: IDN",
                                                        idn(FilterSettings::ExtractOnlyIdns), false,
                                                        u"b\u00FCcher.de", true},
                                             AcceptCase{"IDN only: ASCII",
                                                        idn(FilterSettings::ExtractOnlyIdns), false,
                                                        u"plain.de", false},
                                             AcceptCase{"IDN only: punycode is not IDN",
                                                        idn(FilterSettings::ExtractOnlyIdns), false,
                                                        u"xn--bcher-kva.de", false},
                                             AcceptCase{"no IDNs: IDN",
                                                        idn(FilterSettings::ExcludeIdns), false,
                                                        u"b\u00FCcher.de", false},
                                             AcceptCase{"no IDNs: ASCII",
                                                        idn(FilterSettings::ExcludeIdns), false,
                                                        u"plain.de", true}),
                         [](const auto& info) {
                             // gtest takes letters, digits and underscores in a parameter name, so
                             // the row "too long" becomes too_long. Rows whose names become equal
                             // this way would clash.
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     // The cast is needed because isalnum is undefined for
                                     // negative values other than EOF, and a plain char can be
                                     // negative.
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

// Every ASCII entry, however odd (empty labels, capitals, a TLD-only name, control bytes),
// gets the same answer from its bytes as from its UTF-16 form, under every kind of test.
TEST(FilterAcceptsAscii, AgreesWithTheGeneralRoad) {
    // Applied one at a time to fresh wide-open settings, so a failure points at one criterion.
    // Some words mix upper and lower case, such as Shop and CO.uk, which compares the case folding
    // of the two forms as well.
    const std::function<void(FilterSettings&)> setups[] = {
        lengths(3, 8),
        lengths(0, 0),
        unwanted(u"0123456789-."),
        repeated(),
        tlds(u"com, CO.uk"),
        atStart(u"Shop,web", u""),
        atStart(u"", u"x"),
        anywhere(u"shop", u""),
        anywhere(u"", u"OP,-"),
        exact(u"shop,shop.com", u""),
        exact(u"", u"a"),
        atEnd(u"shop,.com", u""),
        atEnd(u"", u"p"),
        idn(FilterSettings::ExtractOnlyIdns),
        idn(FilterSettings::ExcludeIdns),
    };
    // No entry may contain a zero byte, because QByteArrayView measures a char pointer up to its
    // terminator and would cut the text there. In the entry with the control byte the hex escape
    // ends at the dot, since a dot is no hex digit.
    const char* const entries[] = {
        "",           "shop",    "SHOP.COM", "myShop.co.uk",     "a..com",    ".com",
        "com.",       "..",      "shop.",    "xn--bcher-kva.de", "aa-bb.com", "web\x01.net",
        "x\tshop.io", "WEBSHOP", "p.p",      "0123456789.com",
    };
    for (size_t k = 0; k < std::size(setups); ++k) {
        // The switch changes what the length tests measure: aa-bb.com has 9 characters with its
        // TLD and 5 without, so bounds of 3 to 8 refuse it in one round and accept it in the
        // other.
        for (const bool excludeTld : {false, true}) {
            FilterSettings s = wideOpen();
            setups[k](s);
            const CompiledFilter filter = CompiledFilter::compile(s, excludeTld);
            for (const char* e : entries) {
                // Compares the two forms with each other and not with a fixed answer, so a mistake
                // they share would pass here; the table above is what pins down the answers.
                EXPECT_EQ(filter.acceptsAscii(QByteArrayView(e)),
                          filter.accepts(QString::fromLatin1(e)))
                    << "setup " << k << ", exclude TLD " << excludeTld << ": " << e;
            }
        }
    }
}

TEST(FilterTokens, SpacesJoinWordsAndTldsLoseTheirDots) {
    // A space is dropped and joins its neighbours, so "big deal" becomes bigdeal, whereas line
    // breaks, semicolons, commas and tabs separate words. Two separators in a row must give no
    // empty word, since an empty word can be found in any text.
    EXPECT_EQ(filterWordTokens(u"big deal\r\nweb;;x,y\tz"),
              (QStringList{u"bigdeal"_s, u"web"_s, u"x"_s, u"y"_s, u"z"_s}));
    // For TLDs a space does separate. Dots at either end are removed, but the one inside co.uk
    // stays.
    EXPECT_EQ(filterTldTokens(u" .com. co.uk\r\n"), (QStringList{u"com"_s, u"co.uk"_s}));
}

// Run Filter on a project as the main window runs it.
class RunFilterTest : public ::testing::Test, protected testing::ScriptedProject {
protected:
    // Tests narrow current from here. A run may also rewrite it, so it serves as an output as
    // well.
    RunFilterTest() { current = wideOpen(); }

    // Appends straight to the active list, which is list 0 until a run adds another.
    void fill(std::initializer_list<const char16_t*> entries) {
        for (auto e : entries) {
            layer.activeList()->append(e);
        }
    }
    QStringList entries(int list) {
        QStringList out;
        for (qsizetype i = 0; i < doc.list(list)->count(); ++i) {
            out.append(doc.list(list)->value(i));
        }
        return out;
    }
    // Uses the same options a window would pass, but with a fixed rhythm, so that progress
    // positions and cancel points can be counted exactly.
    void run(const PostFilterOptions& post = {}) { runFilter(layer, current, post, everyEntry); }

    FilterSettings current;
    // One entry and no waiting time: reports do not depend on the speed of the machine.
    const ReportRhythm everyEntry{1, std::chrono::milliseconds(0)};
};

TEST_F(RunFilterTest, AcceptedEntriesGoToANewListWithProgressPerEntry) {
    fill({u"shop.com", u"web.net", u"shop.org", u"x.com"});
    current.wantedTlds = u"com"_s;
    run();
    EXPECT_EQ(doc.listCount(), 2);
    // The new list becomes the current one, while the source keeps its four entries.
    EXPECT_EQ(doc.currentList(), 1);
    EXPECT_EQ(entries(1), (QStringList{u"shop.com"_s, u"x.com"_s}));
    EXPECT_EQ(entries(0).size(), 4);
    EXPECT_EQ(progress.script.messages, QStringList{translated(kExtractingData)});
    // The opening report comes first, then one for each of the four entries: 0, 1, 2 and 3 out of
    // 4 give 0, 25, 50 and 75. No 100 is reported; the progress is closed instead.
    EXPECT_EQ(progress.script.positions, (QList<int>{0, 0, 25, 50, 75}));
    EXPECT_EQ(progress.script.closes, 1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(RunFilterTest, SpacesLeaveTheWordTextsForGood) {
    fill({u"bigdeal.com", u"big.com"});
    current.useWordAnywhere = 1;
    current.wordAnywhere = u"big deal"_s;
    // Cleaned as well, though this test switches on just the anywhere words.
    current.ignoreAtEnd = u"a b"_s;
    // Neither entry holds a space or an x, so this does not affect the result; it is here for the
    // check that its space survives.
    current.unwantedCharacters = u" x"_s;
    run();
    EXPECT_EQ(entries(1), QStringList{u"bigdeal.com"_s});
    // The joined texts are written back into the caller's settings, so whoever reads them after
    // the run sees bigdeal.
    EXPECT_EQ(current.wordAnywhere, u"bigdeal");
    EXPECT_EQ(current.ignoreAtEnd, u"ab");
    EXPECT_EQ(current.unwantedCharacters, u" x");  // not a word text
}

TEST_F(RunFilterTest, ExcludeTldLengthComesFromTheSettingsStore) {
    fill({u"abc.com", u"abcdef.com"});
    current.minLength = 5;
    // Without the TLD the entries measure 3 and 6, so a minimum of 5 drops the first. With the TLD
    // they measure 7 and 10 and both would pass, so the result shows that the stored switch was
    // read.
    setExcludeTldLength(settings, true);
    run();
    EXPECT_EQ(entries(1), QStringList{u"abcdef.com"_s});
}

TEST_F(RunFilterTest, EverythingAcceptedLeavesTheListAloneUnlessPostProcessing) {
    fill({u"a.com", u"b.com"});
    // Both entries pass, so the output equals the input and a new list would be a mere copy; the
    // user gets a message instead.
    run();
    EXPECT_EQ(ui.messages, QStringList{translated(kInputOutputSame)});
    EXPECT_EQ(doc.listCount(), 1);

    // A ticked option with nothing to add still counts as a rewrite.
    PostFilterOptions post;
    post.useAddWordAtEnd = true;
    // List 0 is still the active one, as the first run added none. The message count stays at 1,
    // so this run makes the copy and says nothing.
    run(post);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(doc.listCount(), 2);
    EXPECT_EQ(entries(1), (QStringList{u"a.com"_s, u"b.com"_s}));
}

TEST_F(RunFilterTest, NothingAcceptedDependsOnTheNewListSwitch) {
    fill({u"a.com"});
    current.wantedTlds = u"net"_s;
    run();
    EXPECT_EQ(ui.messages, QStringList{QString::fromUtf16(kOutputIsEmpty)});
    EXPECT_EQ(doc.listCount(), 1);

    // With the switch off the empty result replaces the source: the outcome that was just reported
    // before now empties list 0.
    layer.setNewListOnRun(false);
    run();
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_TRUE(doc.list(0)->isEmpty());
}

TEST_F(RunFilterTest, OutputReplacesTheSourceWhenTheSwitchIsOff) {
    fill({u"a.com", u"b.net"});
    current.wantedTlds = u"net"_s;
    layer.setNewListOnRun(false);
    PostFilterOptions post;
    post.stripTlds = true;
    // b.net is tested with its TLD and loses it afterwards. The other way round there would be no
    // dot left, and an entry without a dot fails any TLD test.
    run(post);
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_EQ(entries(0), QStringList{u"b"_s});
}

TEST_F(RunFilterTest, CancelKeepsWhatWasAcceptedBefore) {
    fill({u"a.com", u"b.com", u"c.com", u"d.com"});
    current.wantedTlds = u"com"_s;
    // Reports: the opening one, then entries 0, 1, 2: cancel is noticed before entry 2.
    progress.script.cancelAtSetProgress = 4;
    run();
    // Both were accepted before the cancel. The result goes to a new list, so keeping a partial
    // one costs the source nothing.
    EXPECT_EQ(entries(1), (QStringList{u"a.com"_s, u"b.com"_s}));
    EXPECT_EQ(progress.script.closes, 1);
}

// Cancelling a run that would replace its source list leaves that list whole.
TEST_F(RunFilterTest, CancelInPlaceLeavesTheListUnchanged) {
    fill({u"a.com", u"b.net", u"c.com", u"d.com"});
    current.wantedTlds = u"com"_s;
    layer.setNewListOnRun(false);
    progress.script.cancelAtSetProgress = 4;
    run();
    EXPECT_EQ(doc.listCount(), 1);
    // A partial result would be a.com alone: b.net was refused, and c.com and d.com were not
    // reached. Writing it over the source would lose entries that had not been judged.
    EXPECT_EQ(entries(0), (QStringList{u"a.com"_s, u"b.net"_s, u"c.com"_s, u"d.com"_s}));
    // The cancelled run must not mark the project as changed either.
    EXPECT_FALSE(doc.isModified());
}

TEST_F(RunFilterTest, RefusesWhenTooManyListsAreOpen) {
    // The new-list switch is on by default, so the run would need room for one more list.
    for (int i = 0; i < 90; ++i) {
        layer.addNewList();
    }
    run();
    EXPECT_EQ(ui.messages, QStringList{QString::fromUtf16(kTooManyLists)});
    // The refusal comes before a progress is made, so no progress window flashes up for a run that
    // cannot start.
    EXPECT_EQ(progress.made, 0);
}

TEST(FilterEntriesTest, ReportsAtTheRhythmWithoutLosingEntries) {
    DomainList input;
    // The entries are all equal and all of them come through, so filterEntries does not merge
    // duplicates.
    for (int i = 0; i < 1000; ++i) {
        input.append(u"a.com");
    }
    testing::ScriptedProgress progress;
    // The test takes the place of runFilter here and has to create the progress itself before
    // filterEntries reports to it.
    progress.createProgress();
    // Starts as true, so that the false checked below proves that filterEntries writes the flag
    // even when nothing is cancelled.
    bool cancelled = true;
    // A long interval: only the first entry reports.
    const DomainList out = filterEntries(input, CompiledFilter::compile(wideOpen(), false), {},
                                         progress, {64, std::chrono::hours(1)}, &cancelled);
    EXPECT_EQ(out.count(), 1000);
    EXPECT_FALSE(cancelled);
    // One zero and not two: the opening report seen in the runFilter tests comes from the caller
    // and not from filterEntries.
    EXPECT_EQ(progress.positions, QList<int>{0});
}

}  // namespace
}  // namespace zantry
