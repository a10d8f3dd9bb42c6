#include <QStringList>

#include <gtest/gtest.h>

#include "core/DomainList.h"
#include "core/OutputTexts.h"
#include "support/ScriptedProject.h"
#include "zone/ListCompare.h"
#include "zone/run/CompareListsRun.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

DomainList listOf(const QStringList& entries) {
    DomainList list;
    for (const QString& e : entries) {
        list.append(e);
    }
    return list;
}

QStringList entriesOf(const DomainList& list) {
    QStringList out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        out.append(list.value(i));
    }
    return out;
}

// Yesterday and today, with repeats, case variants, a wide (non-Latin-1) name and a split mark.
const QStringList kOlder{u"stay.com"_s,       u"Gone.com"_s, u"b\u00fccher.de"_s,
                         u"gone.com"_s,       u"STAY.COM"_s, u"split.com\nsplit com"_s,
                         u"\u4e2d\u6587.cn"_s};
const QStringList kNewer{u"fresh.com"_s, u"Stay.com"_s,  u"B\u00fcCHER.de"_s,
                         u"fresh.com"_s, u"split.com"_s, u"\u4e2d\u6587.cn"_s};

TEST(ListCompare, EachSideGivesItsNamesSortedOnceIgnoringTheCaseOfAToZ) {
    struct Case {
        CompareSide side;
        QStringList want;
    };
    const Case cases[] = {
        // Only A-Z fold: bücher and BüCHER are one name. The split mark makes another.
        {CompareSide::OnlyFirst, {u"Gone.com"_s, u"split.com\nsplit com"_s}},
        {CompareSide::OnlySecond, {u"fresh.com"_s, u"split.com"_s}},
        // A name in both is spelled as the older list first spells it.
        {CompareSide::Both, {u"b\u00fccher.de"_s, u"stay.com"_s, u"\u4e2d\u6587.cn"_s}},
    };
    const DomainList older = listOf(kOlder);
    const DomainList newer = listOf(kNewer);
    for (const Case& c : cases) {
        DomainList out;
        EXPECT_TRUE(compareLists(older, newer, c.side, out));
        EXPECT_EQ(entriesOf(out), c.want) << int(c.side);
    }
    DomainList empty;
    DomainList out;
    EXPECT_TRUE(compareLists(empty, newer, CompareSide::OnlySecond, out));
    EXPECT_EQ(entriesOf(out), (QStringList{u"B\u00fcCHER.de"_s, u"fresh.com"_s, u"split.com"_s,
                                           u"Stay.com"_s, u"\u4e2d\u6587.cn"_s}));
}

// Compare Lists as the command layer runs it: the output goes to a new list, never into either
// of the two compared.
class CompareListsRunTest : public ::testing::Test {
protected:
    CompareListsRunTest() {
        *p.layer.activeList() = listOf(kOlder);
        p.layer.addNewList();
        *p.layer.activeList() = listOf(kNewer);
    }
    testing::ScriptedProject p;
};

TEST_F(CompareListsRunTest, TheResultIsANewActiveListAndTheSideIsRemembered) {
    const CompareListsChoice start = startingCompareChoice(p.layer);
    EXPECT_EQ(start.older, 0);
    EXPECT_EQ(start.newer, 1);
    EXPECT_EQ(start.side, CompareSide::OnlyFirst);

    ASSERT_TRUE(runCompareLists(p.layer, {0, 1, CompareSide::OnlySecond}));
    EXPECT_EQ(p.doc.listCount(), 3);
    EXPECT_EQ(p.layer.activeIndex(), 2);
    EXPECT_EQ(p.names(), (QStringList{u"fresh.com"_s, u"split.com"_s}));
    EXPECT_EQ(entriesOf(*p.doc.list(0)), kOlder);
    EXPECT_EQ(entriesOf(*p.doc.list(1)), kNewer);
    EXPECT_TRUE(p.doc.isModified());
    EXPECT_EQ(p.progress.script.closes, p.progress.script.creates);
    EXPECT_EQ(startingCompareChoice(p.layer).side, CompareSide::OnlySecond);
}

TEST_F(CompareListsRunTest, TheSameListTwiceAnEmptyResultAndACancelMakeNoList) {
    EXPECT_FALSE(runCompareLists(p.layer, {1, 1, CompareSide::Both}));
    EXPECT_EQ(p.ui.messages, QStringList{u"Choose two different lists to compare."_s});

    // Newer against a list of its own names: nothing was added.
    *p.doc.list(0) = listOf(kNewer);
    EXPECT_FALSE(runCompareLists(p.layer, {0, 1, CompareSide::OnlySecond}));
    EXPECT_EQ(p.ui.messages.value(1), QString::fromUtf16(kOutputIsEmpty));

    p.progress.script.positions.clear();
    p.progress.script.cancelAtSetProgress = 1;
    EXPECT_FALSE(runCompareLists(p.layer, {0, 1, CompareSide::Both}));
    EXPECT_EQ(p.ui.messages.size(), 2);
    EXPECT_EQ(p.doc.listCount(), 2);
    EXPECT_EQ(p.progress.script.closes, p.progress.script.creates);
}

}  // namespace
}  // namespace zantry
