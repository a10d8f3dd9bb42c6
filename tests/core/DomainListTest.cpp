#include <QBuffer>

#include <gtest/gtest.h>

#include "core/DomainList.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

QStringList entries(const DomainList& list) {
    QStringList out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        out.append(list.value(i));
    }
    return out;
}

TEST(DomainList, ArrayOperations) {
    DomainList list;
    list.append(u"b.com");
    list.append(u"d.com");
    list.insert(0, u"a.com");
    list.insert(2, u"c.com");
    EXPECT_EQ(entries(list), (QStringList{u"a.com"_s, u"b.com"_s, u"c.com"_s, u"d.com"_s}));

    list.set(1, u"bb");                 // shorter, in place
    list.set(2, u"a-much-longer.com");  // longer, moved
    list.remove(0);
    EXPECT_EQ(entries(list), (QStringList{u"bb"_s, u"a-much-longer.com"_s, u"d.com"_s}));
    EXPECT_EQ(list.totalChars(), 2 + 17 + 5);

    list.remove(0, 2);
    EXPECT_EQ(entries(list), QStringList{u"d.com"_s});
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.totalChars(), 0);
}

TEST(DomainList, EntriesTakenFromTheSameListSurviveGrowth) {
    DomainList list;
    list.append(u"first.example");
    for (int i = 0; i < 200; ++i) {
        list.append(list.at(0));  // the buffer reallocates under the view
    }
    list.insert(0, list.at(list.count() - 1));
    list.set(1, list.at(0).first(5));
    EXPECT_EQ(list.count(), 202);
    EXPECT_EQ(list.at(0), u"first.example");
    EXPECT_EQ(list.at(1), u"first");
    EXPECT_EQ(list.at(201), u"first.example");

    DomainList doubled(list);
    doubled.appendAll(doubled);
    EXPECT_EQ(doubled.count(), 404);
}

TEST(DomainList, RewritingEveryEntryKeepsMemoryBounded) {
    DomainList list;
    for (int i = 0; i < 10000; ++i) {
        list.append(QString::number(i));
    }
    for (int round = 0; round < 20; ++round) {
        for (qsizetype i = 0; i < list.count(); ++i) {
            list.set(i, list.value(i) + u'x');
        }
    }
    EXPECT_EQ(list.at(42), u"42xxxxxxxxxxxxxxxxxxxx");
    DomainList copy(list);
    EXPECT_EQ(copy, list);
    copy.set(0, u"changed");
    EXPECT_NE(copy, list);
}

TEST(DomainList, SortAndKeepIf) {
    DomainList list;
    for (auto e : {u"delta", u"alpha", u"charlie", u"bravo", u"alpha"}) {
        list.append(e);
    }
    list.sort([](QStringView a, QStringView b) { return a < b; });
    EXPECT_EQ(entries(list),
              (QStringList{u"alpha"_s, u"alpha"_s, u"bravo"_s, u"charlie"_s, u"delta"_s}));
    // Drop every entry equal to its successor, reading ahead of the one asked about.
    list.keepIf([&](qsizetype i) { return i + 1 == list.count() || list.at(i) != list.at(i + 1); });
    EXPECT_EQ(entries(list), (QStringList{u"alpha"_s, u"bravo"_s, u"charlie"_s, u"delta"_s}));
    EXPECT_EQ(list.totalChars(), 5 + 5 + 7 + 5);
    list.keepIf([](qsizetype) { return false; });
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.totalChars(), 0);
}

TEST(DomainList, NameAndMarkParts) {
    struct Case {
        const char16_t* entry;
        const char16_t* name;
        const char16_t* mark;
    };
    const Case cases[] = {
        {u"a.b\n!", u"a.b", u"!"},
        {u"Some Words\n*", u"Some Words", u"*"},
        {u"plain.com", u"plain.com", u""},
        {u"\n!", u"", u"!"},
        {u"two\nline\nfeeds", u"two", u"line\nfeeds"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namePart(c.entry), QStringView(c.name));
        EXPECT_EQ(markPart(c.entry), QStringView(c.mark));
    }
}

TEST(DomainList, ArchivedAsStringArray) {
    DomainList list;
    list.append(u"alpha");
    list.append(u"beta");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ObjectArchive ar(buffer, ObjectArchive::Storing);
        list.serialize(ar);
    }
    const QByteArray expected = QByteArray::fromHex(
        "0200"
        "fffeff05"
        "61006c00700068006100"
        "fffeff04"
        "6200650074006100");
    EXPECT_EQ(buffer.data(), expected);

    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    DomainList back;
    ObjectArchive ar(buffer, ObjectArchive::Loading);
    back.serialize(ar);
    EXPECT_EQ(back, list);
}

TEST(DomainList, GiantCountOnTinyStreamFailsBeforeAllocating) {
    QByteArray bytes = QByteArray::fromHex(
        "ffff"
        "ffffff7f"
        "00");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DomainList list;
    ObjectArchive ar(buffer, ObjectArchive::Loading);
    try {
        list.serialize(ar);
        FAIL() << "a count of two billion entries in five bytes must not load";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveErrorKind::EndOfFile);
    }
}

}  // namespace
}  // namespace zantry
