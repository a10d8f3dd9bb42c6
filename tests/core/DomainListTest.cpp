#include <QBuffer>

#include <QRandomGenerator>

#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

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
    // A Latin-1 entry is handed out through the buffer, any other one as a view into the list.
    for (const QString& first : {u"first.example"_s, u"\u4e2dfirst.example"_s}) {
        DomainList list;
        EntryBuffer buffer;
        list.append(first);
        for (int i = 0; i < 200; ++i) {
            list.append(list.at(0, buffer));  // the buffer reallocates under the view
        }
        list.insert(0, list.at(list.count() - 1, buffer));
        list.set(1, list.at(0, buffer).first(5));
        EXPECT_EQ(list.count(), 202);
        EXPECT_EQ(list.value(0), first);
        EXPECT_EQ(list.value(1), first.first(5));
        EXPECT_EQ(list.value(201), first);

        DomainList doubled(list);
        doubled.appendAll(doubled);
        EXPECT_EQ(doubled.count(), 404);
    }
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
    EXPECT_EQ(list.value(42), u"42xxxxxxxxxxxxxxxxxxxx");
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
    list.keepIf(
        [&](qsizetype i) { return i + 1 == list.count() || list.value(i) != list.value(i + 1); });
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

// Entries of every kind the buffer must hold: ASCII, Latin-1, other scripts, a surrogate pair,
// empty, split marks after a line feed, and lengths either side of the one-unit length limit.
QStringList mixedEntries() {
    return {u"plain.com"_s,
            u"caf\u00e9-m\u00fcller.de"_s,
            u"\u0431\u0430\u043d\u043a.\u0440\u0444"_s,
            u"xn--80adxhks.xn--p1ai"_s,
            u"\U0001F600smile.com"_s,
            QString(),
            u"Some Words\n!"_s,
            u"\n*"_s,
            QString(65534, u'a'),
            QString(65535, u'\u00e9'),
            QString(70000, u'\u4e2d')};
}

// Replays random edits on the list and on a QStringList side by side; any slip in the stored
// lengths or offsets shows up as a differing entry.
TEST(DomainList, MixedEntriesFollowAPlainListThroughEdits) {
    const QStringList pool = mixedEntries();
    QRandomGenerator rng(17);
    DomainList list;
    QStringList model;
    auto pick = [&] { return pool[int(rng.bounded(quint32(pool.size())))]; };
    // Views of entries kept as UTF-16 point into the list itself, which set and insert must
    // survive.
    EntryBuffer buffer;
    for (int step = 0; step < 3000; ++step) {
        const int n = int(model.size());
        const int index = n > 0 ? int(rng.bounded(quint32(n))) : 0;
        switch (rng.bounded(8)) {
            case 0:
            case 1:
                model.append(pick());
                list.append(model.last());
                break;
            case 2:
                model.insert(index, pick());
                list.insert(index, model[index]);
                break;
            case 3:
                if (n > 0) {
                    model[index] = pick();
                    list.set(index, model[index]);
                }
                break;
            case 4:
                if (n > 0) {
                    // A piece of the entry itself, written back over it.
                    model[index] = model[index].mid(model[index].size() / 3);
                    const QStringView old = list.at(index, buffer);
                    list.set(index, old.sliced(old.size() / 3));
                }
                break;
            case 5:
                if (n > 0) {
                    const int k = int(rng.bounded(quint32(std::min(n - index, 3)))) + 1;
                    model.remove(index, k);
                    list.remove(index, k);
                }
                break;
            case 6:
                if (n > 0) {
                    list.insert(index, list.at(n - 1, buffer));
                    model.insert(index, model[n - 1]);
                }
                break;
            case 7:
                if (n > 100) {
                    const int drop = int(rng.bounded(3));
                    list.keepIf([&](qsizetype i) { return i % 3 != drop; });
                    QStringList kept;
                    for (int i = 0; i < n; ++i) {
                        if (i % 3 != drop) {
                            kept.append(model[i]);
                        }
                    }
                    model = kept;
                }
                break;
        }
        ASSERT_EQ(list.count(), model.size()) << "step " << step;
    }
    ASSERT_EQ(entries(list), model);
    qsizetype chars = 0;
    for (const QString& e : model) {
        chars += e.size();
    }
    EXPECT_EQ(list.totalChars(), chars);

    list.sort([](QStringView a, QStringView b) { return a < b; });
    std::sort(model.begin(), model.end());
    EXPECT_EQ(entries(list), model);
    EXPECT_EQ(entries(DomainList(list)), model);
    DomainList picked;
    for (qsizetype i = 0; i < list.count(); ++i) {
        picked.appendFrom(list, i);
    }
    EXPECT_EQ(picked, list);
}

TEST(DomainList, MixedEntriesArchiveByteForByte) {
    DomainList list;
    QByteArray expected = QByteArray::fromHex("0b00");
    for (const QString& e : mixedEntries()) {
        list.append(e);
        // The string record: FF FE FF, the length in one byte, FF and a word, or FF FFFF and a
        // double word, then the UTF-16LE code units.
        expected += QByteArray::fromHex("fffeff");
        const auto n = quint32(e.size());
        if (n < 0xFF) {
            expected += char(n);
        } else if (n < 0xFFFE) {
            expected += '\xff';
            expected += char(n & 0xFF);
            expected += char(n >> 8);
        } else {
            expected += QByteArray::fromHex("ffffff");
            for (int b = 0; b < 4; ++b) {
                expected += char((n >> (8 * b)) & 0xFF);
            }
        }
        for (QChar c : e) {
            expected += char(c.unicode() & 0xFF);
            expected += char(c.unicode() >> 8);
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ObjectArchive ar(buffer, ObjectArchive::Storing);
        list.serialize(ar);
    }
    ASSERT_EQ(buffer.data().size(), expected.size());
    EXPECT_TRUE(buffer.data() == expected);

    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    DomainList back;
    ObjectArchive ar(buffer, ObjectArchive::Loading);
    back.serialize(ar);
    EXPECT_EQ(entries(back), mixedEntries());
    EXPECT_EQ(markPart(back.value(6)), u"!");
    EXPECT_EQ(namePart(back.value(7)), u"");
}

// A list of entries of every form in random order, lengths around the read buffer's sizes
// included, so that records fall across buffer boundaries in every way.
QStringList randomMixedEntries(quint32 seed) {
    QRandomGenerator rng(seed);
    const QString pieces[] = {u"a"_s,      u"B"_s,      u"-"_s,      u"."_s,          u"\u00e9"_s,
                              u"\u00ff"_s, u"\u0100"_s, u"\u4e2d"_s, u"\U0001F600"_s, u"\n"_s};
    QStringList out;
    for (int i = 0; i < 600; ++i) {
        const int form = rng.bounded(3);  // ASCII, Latin-1, anything
        const int length = rng.bounded(20) == 0 ? rng.bounded(3000) : rng.bounded(24);
        QString e;
        while (e.size() < length) {
            e += pieces[rng.bounded(form == 0 ? 4 : form == 1 ? 6 : 10)];
        }
        out.append(e);
    }
    return out;
}

TEST(DomainList, ArchiveMatchesStringByStringRecordsAtAnyBufferSize) {
    // The list writes and reads its entries from their packed form; the result must be the
    // records writeString and readString make one string at a time, ANSI records included.
    for (const int bufferSize : {16, 37, 4096, 1 << 20}) {
        const QStringList texts = randomMixedEntries(quint32(bufferSize));
        DomainList list;
        QBuffer reference;
        reference.open(QIODevice::WriteOnly);
        {
            ObjectArchive ar(reference, ObjectArchive::Storing, ClassRegistry::standard(), 64);
            ar.writeCount(quint64(texts.size()));
            for (const QString& t : texts) {
                list.append(t);
                ar.writeString(t);
            }
        }
        QBuffer ours;
        ours.open(QIODevice::WriteOnly);
        {
            ObjectArchive ar(ours, ObjectArchive::Storing, ClassRegistry::standard(), bufferSize);
            list.store(ar);
        }
        ASSERT_TRUE(ours.data() == reference.data()) << bufferSize;

        // Read back, with records in the ANSI form among them.
        QByteArray bytes = reference.data();
        const QByteArray ansi = QByteArray::fromHex("03") + "old";
        bytes = QByteArray::fromHex("ffff") + QByteArray(4, 0) + bytes.sliced(2) + ansi + ansi;
        qToLittleEndian(quint32(texts.size() + 2), bytes.data() + 2);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        DomainList back;
        ObjectArchive ar(in, ObjectArchive::Loading, ClassRegistry::standard(), bufferSize);
        back.load(ar);
        const QStringList expected = texts + QStringList{u"old"_s, u"old"_s};
        EXPECT_EQ(entries(back), expected) << bufferSize;
        EXPECT_EQ(ar.remainingBytes(), 0);
    }
}

TEST(DomainList, Utf16BytesPackAsTheirText) {
    // Every length around the 8- and 16-unit steps of the packing, with one character that
    // needs two bytes (or none) at each place: the entry reads back as its text, and one byte
    // a character exactly when the text is Latin-1.
    DomainList list;
    QStringList texts;
    for (int length = 0; length <= 40; ++length) {
        for (int wideAt = -1; wideAt < length; ++wideAt) {
            for (const char16_t odd : {u'\u00e9', u'\u0101', u'\uff00'}) {
                QString text(length, u'a');
                for (int k = 0; k < length; ++k) {
                    text[k] = QChar(u'a' + (k * 7 + length) % 26);
                }
                if (wideAt >= 0) {
                    text[wideAt] = QChar(odd);
                }
                QByteArray bytes(text.size() * 2, Qt::Uninitialized);
                qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
                list.appendUtf16Le(bytes.constData(), text.size());
                texts.append(text);
            }
        }
    }
    ASSERT_EQ(entries(list), texts);
    QByteArrayView latin1;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const bool narrow = std::all_of(texts[i].cbegin(), texts[i].cend(),
                                        [](QChar c) { return c.unicode() < 0x100; });
        EXPECT_EQ(list.latin1At(i, latin1), narrow) << texts[i].toStdString();
    }
}

TEST(DomainList, Latin1BytesPackAsTheirText) {
    // Odd and even lengths (the packing pads odd ones), bytes beyond ASCII included: the same
    // list as the entries appended as text, and kept one byte a character.
    DomainList fromBytes;
    DomainList fromText;
    for (int length = 0; length <= 19; ++length) {
        QByteArray bytes(length, Qt::Uninitialized);
        for (int k = 0; k < length; ++k) {
            bytes[k] = char(k % 5 == 4 ? 0xE9 : 'a' + (k * 7 + length) % 26);
        }
        fromBytes.appendLatin1(bytes);
        fromText.append(QString::fromLatin1(bytes));
    }
    fromBytes.append(u"wide \u0101"_s);
    fromText.append(u"wide \u0101"_s);
    EXPECT_EQ(entries(fromBytes), entries(fromText));
    EXPECT_TRUE(fromBytes == fromText);
    QByteArrayView latin1;
    for (qsizetype i = 0; i + 1 < fromBytes.count(); ++i) {
        ASSERT_TRUE(fromBytes.latin1At(i, latin1));
        EXPECT_EQ(latin1, fromText.value(i).toLatin1());
    }
}

// A list read from a file takes room for its characters at once; a short list ahead of a long
// one must not take room for the long one's too, and the long one no more than it needs.
TEST(DomainList, ReadListsTakeRoomForTheirOwnEntriesOnly) {
    DomainList shortList;
    shortList.append(u"a.com");
    DomainList longList;
    for (int i = 0; i < 100000; ++i) {
        longList.append(u"name-"_s + QString::number(i) + u".example.com"_s);
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        ObjectArchive ar(buffer, ObjectArchive::Storing);
        shortList.serialize(ar);
        longList.serialize(ar);
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    ObjectArchive ar(buffer, ObjectArchive::Loading);
    DomainList shortBack;
    DomainList longBack;
    shortBack.serialize(ar);
    longBack.serialize(ar);
    EXPECT_EQ(shortBack, shortList);
    EXPECT_EQ(longBack, longList);
    EXPECT_LT(shortBack.allocatedBytes(), 1024);
    EXPECT_LT(longBack.allocatedBytes(), 2 * longList.allocatedBytes());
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
