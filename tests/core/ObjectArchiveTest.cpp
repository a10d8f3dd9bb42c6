/*
 * Checks ObjectArchive against exact bytes, in both directions and on damaged input. The helper
 * store() runs an action on a storing archive over a memory buffer and returns the bytes, while
 * load() runs one on a loading archive over given bytes, so a round trip is a store() followed by
 * a load(). Both use the registry from testClasses(), through which class names in a stream lead
 * to the small object classes defined here. errorOf() turns a thrown ArchiveError into its kind
 * for comparison. PipeDevice replaces the buffer where short reads, unknown length or device
 * failures matter.
 */
#include "core/ObjectArchive.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace zantry {
namespace {

using Action = std::function<void(ObjectArchive&)>;

// The body is a single long, so expected streams are easy to spell out: value 10 is stored as
// 0a000000. Its classes differ in their ArchiveClass, not in their body.
class Item : public ArchiveObject {
public:
    static const ArchiveClass kClass;
    qint32 value = 0;

    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive& ar) const override { ar.writeLong(value); }
    void load(ObjectArchive& ar) override { value = ar.readLong(); }
};

// Inherits the body of Item unchanged, so only the class record tells the two apart in a stream.
// Its kClass points to Item::kClass as base, which is what lets a read that requires Item accept a
// SubItem.
class SubItem : public Item {
public:
    static const ArchiveClass kClass;
    const ArchiveClass& archiveClass() const override { return kClass; }
};

// Although it derives from Item in C++, its kClass names no base. Its load() ignores the schema,
// so a record with another schema number has the same body layout.
class Loose : public Item {
public:
    static const ArchiveClass kClass;
    const ArchiveClass& archiveClass() const override { return kClass; }
};

// Its body is a reference to another object, possibly itself.
class Node : public ArchiveObject {
public:
    static const ArchiveClass kClass;
    // Not owned. It must stay valid until the object has been stored, and null is written as a
    // null reference.
    const ArchiveObject* peer = nullptr;
    // Weak, because a node that refers to itself would otherwise hold its own last reference and
    // never be freed. The target must be kept alive elsewhere for lock() to succeed.
    std::weak_ptr<ArchiveObject> loadedPeer;

    const ArchiveClass& archiveClass() const override { return kClass; }
    void store(ObjectArchive& ar) const override { ar.writeObject(peer); }
    void load(ObjectArchive& ar) override { loadedPeer = ar.readObject(); }
};

// Each instantiation is a plain function with the same signature, so its address can be placed in
// an ArchiveClass to create a default-constructed object of that class.
template <typename T>
std::unique_ptr<ArchiveObject> make() {
    return std::make_unique<T>();
}

// The fields given here are the name and schema found in the class record, whether the class is
// versionable, the factory and an optional base. The tests repeat names and schemas in their
// expected bytes, so a change here must be made there too.
const ArchiveClass Item::kClass{"CItem", 1, false, make<Item>};
const ArchiveClass SubItem::kClass{"CSubItem", 1, false, make<SubItem>, &Item::kClass};
const ArchiveClass Loose::kClass{"CLoose", 3, true, make<Loose>};
const ArchiveClass Node::kClass{"CNode", 1, false, make<Node>};

// Built once on the first call and then shared. Lookups give back the address of the kClass
// constants themselves, and the tests compare these addresses, so a class must be registered
// through its own constant and not through a copy.
const ClassRegistry& testClasses() {
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        for (const ArchiveClass* cls :
             {&Item::kClass, &SubItem::kClass, &Loose::kClass, &Node::kClass})
            r.add(*cls);
        return r;
    }();
    return registry;
}

// A pipe-like device: sequential, delivering at most a few bytes per read, and optionally
// refusing to write past a limit or to read at all.
class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(QByteArray data = {}) : data_(std::move(data)) {
        // Unbuffered keeps QIODevice from reading ahead on its own, so consumed() counts what the
        // archive really asked for.
        open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

    // Total number of bytes the device accepts over its lifetime; a negative value means no limit.
    qint64 writeLimit = -1;
    bool failReads = false;
    // Upper bound for one read. The odd default of 7 makes values of 2, 4 and 8 bytes straddle
    // reads, so a caller that takes a short read for the end of the data fails.
    qint64 readChunk = 7;
    QByteArray written;
    qint64 consumed() const { return pos_; }

protected:
    qint64 readData(char* out, qint64 max) override {
        if (failReads)
            return -1;
        // At the end of the data n is 0, and 0 is returned instead of -1, so that running out of
        // data stays distinct from the failure set by failReads.
        const qint64 n = std::min({max, data_.size() - pos_, readChunk});
        std::memcpy(out, data_.constData() + pos_, n);
        pos_ += n;
        return n;
    }
    qint64 writeData(const char* in, qint64 len) override {
        // A write that crosses the limit is accepted in part. With a limit of 10, a 16-byte write
        // takes 10 bytes and the next one gets -1, so the caller has to cope with a short write
        // before it sees the error.
        if (writeLimit >= 0)
            len = std::min(len, writeLimit - written.size());
        if (len <= 0)
            return -1;
        written.append(in, len);
        return len;
    }

private:
    QByteArray data_;
    qint64 pos_ = 0;
};

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the test data
// merely separate fields.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Exceptions from the action pass through to the caller, which is how errorOf() can be wrapped
// around it.
QByteArray store(const Action& action, int bufferSize = ObjectArchive::kDefaultBufferSize) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the archive before the buffer is read. Its destructor writes out
        // what is still buffered, and without that the returned bytes could be incomplete.
        ObjectArchive ar(buffer, ObjectArchive::Storing, testClasses(), bufferSize);
        action(ar);
    }
    return buffer.data();
}

void load(const QByteArray& bytes, const Action& action,
          int bufferSize = ObjectArchive::kDefaultBufferSize) {
    QBuffer buffer;
    // The data must be set before open(), since QBuffer does not take new data while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ObjectArchive ar(buffer, ObjectArchive::Loading, testClasses(), bufferSize);
    action(ar);
}

// Catches ArchiveError alone; another exception type escapes and fails the test by itself.
ArchiveErrorKind errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ArchiveError& e) {
        return e.kind();
    }
    // The failure is recorded here because the Generic returned next would otherwise satisfy a
    // test that expects Generic, even though nothing was thrown.
    ADD_FAILURE() << "no archive error";
    return ArchiveErrorKind::Generic;
}

ArchiveErrorKind loadError(const QByteArray& bytes, const Action& action) {
    return errorOf([&] { load(bytes, action); });
}

// Builds the record that introduces a class: the mark ffff, the schema and the name length as
// little-endian words, then the name without a terminator. For CItem with schema 1 that is ffff
// 0100 0500 followed by five letters. The high length byte is fixed at zero, so names must be
// shorter than 256 characters.
QByteArray classRecord(const char* name, quint16 schema) {
    QByteArray r = hex("ffff");
    r += char(schema & 0xFF);
    r += char(schema >> 8);
    r += char(std::strlen(name));
    r += '\0';
    return r + name;
}

struct ValueCase {
    const char* name;
    Action write;
    // Compared with the output of toHex(), so it must be lower case and free of spaces, unlike the
    // tables that pass through hex().
    const char* bytes;
    Action readBack;
};

// Numbers are little-endian. A count up to FFFE fits in a word, while FFFF is the escape for a
// dword that follows: count FFFF is therefore ffff and then ffff0000. Strings are written as
// fffeff, a length in UTF-16 code units and the units themselves, so the two-character case has
// length 02 and four bytes of text.
TEST(ObjectArchive, PrimitivesCountsAndStringsHaveExactBytes) {
    const ValueCase cases[] = {
        {"byte", [](auto& ar) { ar.writeByte(0xAB); }, "ab",
         [](auto& ar) { EXPECT_EQ(ar.readByte(), 0xAB); }},
        {"word", [](auto& ar) { ar.writeWord(0x1234); }, "3412",
         [](auto& ar) { EXPECT_EQ(ar.readWord(), 0x1234); }},
        {"dword", [](auto& ar) { ar.writeDword(0x89ABCDEF); }, "efcdab89",
         [](auto& ar) { EXPECT_EQ(ar.readDword(), 0x89ABCDEFu); }},
        {"long", [](auto& ar) { ar.writeLong(-2); }, "feffffff",
         [](auto& ar) { EXPECT_EQ(ar.readLong(), -2); }},
        {"float", [](auto& ar) { ar.writeFloat(1.5f); }, "0000c03f",
         [](auto& ar) { EXPECT_EQ(ar.readFloat(), 1.5f); }},
        {"double", [](auto& ar) { ar.writeDouble(-2.5); }, "00000000000004c0",
         [](auto& ar) { EXPECT_EQ(ar.readDouble(), -2.5); }},
        {"int64", [](auto& ar) { ar.writeInt64(0x0102030405060708); }, "0807060504030201",
         [](auto& ar) { EXPECT_EQ(ar.readInt64(), 0x0102030405060708); }},
        {"bytes", [](auto& ar) { ar.writeBytes("xyz", 3); }, "78797a",
         [](auto& ar) {
             char b[3];
             ar.readBytes(b, 3);
             EXPECT_EQ(QByteArray(b, 3), "xyz");
         }},
        {"count 0", [](auto& ar) { ar.writeCount(0); }, "0000",
         [](auto& ar) { EXPECT_EQ(ar.readCount(), 0u); }},
        {"count FFFE", [](auto& ar) { ar.writeCount(0xFFFE); }, "feff",
         [](auto& ar) { EXPECT_EQ(ar.readCount(), 0xFFFEu); }},
        {"count FFFF", [](auto& ar) { ar.writeCount(0xFFFF); }, "ffffffff0000",
         [](auto& ar) { EXPECT_EQ(ar.readCount(), 0xFFFFu); }},
        {"count big", [](auto& ar) { ar.writeCount(0xFFFFFFFF); }, "ffffffffffff",
         [](auto& ar) { EXPECT_EQ(ar.readCount(), 0xFFFFFFFFu); }},
        {"empty string", [](auto& ar) { ar.writeString(u""); }, "fffeff00",
         [](auto& ar) { EXPECT_EQ(ar.readString(), u""_s); }},
        {"string", [](auto& ar) { ar.writeString(u"a\u20ac"); }, "fffeff026100ac20",
         [](auto& ar) { EXPECT_EQ(ar.readString(), u"a\u20ac"_s); }},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = store(c.write);
        EXPECT_EQ(bytes.toHex(), QByteArray(c.bytes));
        load(bytes, [&](ObjectArchive& ar) {
            c.readBack(ar);
            // Shows that the read used exactly what the write produced; a reader that stops early
            // could still return the right value.
            EXPECT_EQ(ar.remainingBytes(), 0);
        });
    }
}

// A length up to 254 takes one byte. From 255 on, that byte is ff and a word follows, and from
// FFFE on, the word is ffff and a dword follows. The cases sit on both sides of each switch.
TEST(ObjectArchive, StringLengthFormsSwitchAtTheirLimits) {
    const struct {
        qsizetype length;
        const char* header;
    } cases[] = {
        {254, "fffefffe"},
        {255, "fffeffffff00"},
        {0xFFFD, "fffeffff fdff"},
        {0xFFFE, "fffeffff ffff feff0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        QString text(c.length, u'x');
        // A distinct last character, stored as e900, reveals a text that was cut or shifted, which
        // a run of equal letters would hide.
        text[c.length - 1] = u'\u00e9';
        const QByteArray header = hex(c.header);
        const QByteArray bytes = store([&](auto& ar) { ar.writeString(text); });
        ASSERT_EQ(bytes.size(), header.size() + 2 * c.length);
        EXPECT_EQ(bytes.left(header.size()), header);
        EXPECT_EQ(bytes.right(2), hex("e900"));
        load(bytes, [&](auto& ar) { EXPECT_EQ(ar.readString(), text); });
    }
}

// The archive writes just the fffeff forms, but must also read 8-bit text, whose length comes
// without that mark, and 64-bit lengths in both kinds. For instance, ff 0300 616263 is an escaped
// length byte, a length of 3 as a word and the letters abc.
TEST(ObjectArchive, ReadsEveryStringRecordForm) {
    const struct {
        const char* bytes;
        QString text;
    } cases[] = {
        {"03 616263", u"abc"_s},
        // 8-bit text is Windows-1252, where 0x80 is the euro sign.
        {"02 8041", u"\u20acA"_s},
        {"00", u""_s},
        {"ff 0300 616263", u"abc"_s},
        {"ff ffff 03000000 616263", u"abc"_s},
        {"ff ffff ffffffff 0300000000000000 616263", u"abc"_s},
        {"fffeff ff0200 41004200", u"AB"_s},
        {"fffeff ffffff 02000000 41004200", u"AB"_s},
        {"fffeff ffffff ffffffff 0100000000000000 4100", u"A"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        load(hex(c.bytes), [&](auto& ar) {
            EXPECT_EQ(ar.readString(), c.text);
            EXPECT_EQ(ar.remainingBytes(), 0);
        });
    }
}

// A variant is its type word followed by a payload that depends on the type. String lengths here
// are in bytes, so two characters give 04000000. The bare types consist of the type word alone,
// and the array and by-reference flags have this effect too: VT_ARRAY with VT_I4 is 2003 hex,
// stored as 0320, with no value after it.
TEST(ObjectArchive, VariantsRoundTripWithExactBytes) {
    const struct {
        Variant value;
        const char* bytes;
    } cases[] = {
        {Variant(), "0000"},
        {Variant::null(), "0100"},
        {Variant::fromI2(-2), "0200 feff"},
        {Variant::fromI4(-2), "0300 feffffff"},
        {Variant::fromR4(1.5f), "0400 0000c03f"},
        {Variant::fromR8(1.5), "0500 000000000000f83f"},
        {Variant::fromCurrency(-15000), "0600 68c5ffff ffffffff"},
        {Variant::fromCurrency(0x0000000500000001), "0600 01000000 05000000"},
        {Variant::fromDate(2.5), "0700 0000000000000440"},
        {Variant::fromString(u"Ab"_s), "0800 04000000 41006200"},
        {Variant::fromString(u""_s), "0800 00000000"},
        {Variant::fromError(static_cast<qint32>(0x80020004)), "0a00 04000280"},
        {Variant::fromBool(true), "0b00 ffff"},
        {Variant::fromBool(false), "0b00 0000"},
        {Variant::fromI1(-1), "1000 ff"},
        {Variant::fromUI1(200), "1100 c8"},
        {Variant::fromUI2(0xFFFF), "1200 ffff"},
        {Variant::fromUI4(0xFFFFFFFF), "1300 ffffffff"},
        {Variant::fromI8(-2), "1400 feffffffffffffff"},
        {Variant::fromUI8(0xFFFFFFFFFFFFFFFE), "1500 feffffffffffffff"},
        {Variant::bare(VT_VARIANT), "0c00"},
        {Variant::bare(VT_DECIMAL), "0e00"},
        {Variant::bare(15), "0f00"},
        {Variant::bare(22), "1600"},
        {Variant::bare(VT_ARRAY | VT_I4), "0320"},
        {Variant::bare(VT_BYREF | VT_BSTR), "0840"},
        {Variant::bare(VT_ARRAY | VT_BYREF | VT_UNKNOWN), "0d60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QByteArray bytes = store([&](auto& ar) { ar.writeVariant(c.value); });
        EXPECT_EQ(bytes, hex(c.bytes));
        load(bytes, [&](auto& ar) {
            const Variant back = ar.readVariant();
            // Checked besides equality so that a value returned under another type is reported as
            // such.
            EXPECT_EQ(back.type(), c.value.type());
            EXPECT_TRUE(back == c.value);
            EXPECT_EQ(ar.remainingBytes(), 0);
        });
    }
}

TEST(ObjectArchive, VariantReadKeepsOddEncodings) {
    // A boolean stored as 1 stays 1, so writing it back changes nothing.
    load(hex("0b00 0100"), [](auto& ar) {
        const Variant v = ar.readVariant();
        EXPECT_EQ(v.type(), VT_BOOL);
        EXPECT_EQ(v.toInt64(), 1);
        // Stores the variant from inside the load action; the inner archive has its own buffer and
        // does not disturb the one being read.
        EXPECT_EQ(store([&](auto& out) { out.writeVariant(v); }), hex("0b00 0100"));
    });
    // An odd byte length drops the half code unit and still lands on the next value.
    load(hex("0800 03000000 4100ff 0200 0700"), [](auto& ar) {
        EXPECT_EQ(ar.readVariant().string(), u"A"_s);
        EXPECT_TRUE(ar.readVariant() == Variant::fromI2(7));
    });
}

// Classes and objects draw on one numbering. The first item writes the class record, which becomes
// index 1, and the item itself becomes 2. Later items refer to the class as 0180, the word 8001:
// the high bit marks a class and the rest is its index.
TEST(ObjectArchive, ObjectsOfOneClassShareOneClassRecord) {
    Item items[3];
    for (int i = 0; i < 3; ++i)
        items[i].value = 10 + i;
    const QByteArray bytes = store([&](auto& ar) {
        for (const Item& item : items)
            ar.writeObject(&item);
    });
    EXPECT_EQ(bytes, classRecord("CItem", 1) + hex("0a000000 0180 0b000000 0180 0c000000"));

    load(bytes, [](auto& ar) {
        for (int i = 0; i < 3; ++i) {
            auto object = std::dynamic_pointer_cast<Item>(ar.readObject(&Item::kClass));
            ASSERT_TRUE(object);
            EXPECT_EQ(object->value, 10 + i);
        }
    });
}

// Identity goes by address, not by value. A second write of the same object gives only its index,
// without the high bit, and a null pointer gives 0000.
TEST(ObjectArchive, RepeatedObjectIsWrittenOnceAndReadAsTheSameObject) {
    Item item;
    item.value = 7;
    SubItem sub;
    sub.value = 8;
    const QByteArray bytes = store([&](auto& ar) {
        ar.writeObject(&item);
        ar.writeObject(&sub);
        ar.writeObject(&item);
        ar.writeObject(nullptr);
        ar.writeObject(&sub);
    });
    // Class CItem 1, item 2, class CSubItem 3, sub 4.
    EXPECT_EQ(bytes, classRecord("CItem", 1) + hex("07000000") + classRecord("CSubItem", 1) +
                         hex("08000000 0200 0000 0400"));

    load(bytes, [](auto& ar) {
        const auto first = ar.readObject();
        // The stream holds a SubItem where an Item is required, which is allowed because of the
        // base link in SubItem::kClass.
        const auto second = ar.readObject(&Item::kClass);
        EXPECT_EQ(ar.readObject(), first);
        EXPECT_EQ(ar.readObject(), nullptr);
        EXPECT_EQ(ar.readObject(&SubItem::kClass), second);
        EXPECT_EQ(&second->archiveClass(), &SubItem::kClass);
    });
}

// The class is index 1 and the node 2, so the body, written while the node itself is being stored,
// is the reference 0200. If the index were assigned after the body, the writer would recurse
// without end and the reader would meet an unknown index.
TEST(ObjectArchive, ObjectTakesItsIndexBeforeItsBodyIsRead) {
    Node node;
    node.peer = &node;
    const QByteArray bytes = store([&](auto& ar) { ar.writeObject(&node); });
    EXPECT_EQ(bytes, classRecord("CNode", 1) + hex("0200"));

    load(bytes, [](auto& ar) {
        const auto object = std::dynamic_pointer_cast<Node>(ar.readObject());
        ASSERT_TRUE(object);
        EXPECT_EQ(object->loadedPeer.lock(), object);
    });
}

// The word 7FFF is the escape to a dword, in which the class flag moves to the top bit. The second
// SubItem thus names its class as ff7f ff7f0080, the dword 80007FFF. Index 7FFE still fits the
// short form fe7f, while the object at 8000 needs ff7f 00800000.
TEST(ObjectArchive, IndicesFromSevenFffUseTheLongForm) {
    // Class 1 and objects 2..0x7FFE, then a new class at 0x7FFF and its object at 0x8000.
    std::vector<Item> items(0x7FFD);
    SubItem subs[2];
    const QByteArray bytes = store([&](auto& ar) {
        for (const Item& item : items)
            ar.writeObject(&item);
        ar.writeObject(&subs[0]);
        ar.writeObject(&subs[1]);
        ar.writeObject(&items.back());
        ar.writeObject(&subs[0]);
    });
    EXPECT_TRUE(bytes.endsWith(classRecord("CSubItem", 1) + hex("00000000") +
                               hex("ff7f ff7f0080 00000000") + hex("fe7f") + hex("ff7f 00800000")));

    load(bytes, [&](auto& ar) {
        std::shared_ptr<ArchiveObject> last;
        for (size_t i = 0; i < items.size(); ++i)
            last = ar.readObject();
        const auto sub0 = ar.readObject(&SubItem::kClass);
        const auto sub1 = ar.readObject(&SubItem::kClass);
        EXPECT_NE(sub0, sub1);
        EXPECT_EQ(ar.readObject(), last);
        EXPECT_EQ(ar.readObject(), sub0);
    });
}

TEST(ObjectArchive, VersionableClassAcceptsOtherSchemaAndBaseClassSatisfiesRequirement) {
    // Schema 9 differs from the 3 of CLoose, yet the object loads because the class is
    // versionable. CItem is not, and its mismatch is covered among the broken streams.
    load(classRecord("CLoose", 9) + hex("05000000"), [](auto& ar) {
        auto object = std::dynamic_pointer_cast<Loose>(ar.readObject());
        ASSERT_TRUE(object);
        EXPECT_EQ(object->value, 5);
    });
    EXPECT_TRUE(SubItem::kClass.isDerivedFrom(Item::kClass));
    EXPECT_FALSE(Item::kClass.isDerivedFrom(SubItem::kClass));
    // Names match exactly, including case and full length.
    EXPECT_EQ(testClasses().find("CItem"), &Item::kClass);
    EXPECT_EQ(testClasses().find("citem"), nullptr);
    EXPECT_EQ(testClasses().find("CIte"), nullptr);
}

struct BrokenCase {
    const char* name;
    QByteArray bytes;
    Action read;
    ArchiveErrorKind expected;
};

// Ends only by an exception. It reads on past intact objects so that a case can place the fault
// after a good record; a stream without a fault ends in EndOfFile.
void readObjects(ObjectArchive& ar) {
    for (;;)
        ar.readObject();
}

TEST(ObjectArchive, BrokenStreamsRaiseTheirErrorKind) {
    using enum ArchiveErrorKind;
    const Action readCount = [](auto& ar) { ar.readCount(); };
    const Action readString = [](auto& ar) { ar.readString(); };
    const Action readVariant = [](auto& ar) { ar.readVariant(); };
    // An Item does not satisfy this, since the base link runs from SubItem to Item and not back.
    const Action requireSub = [](auto& ar) { ar.readObject(&SubItem::kClass); };
    // After this prefix, index 1 is a class and index 2 an object. The cases built on it use each
    // number in the wrong role: 0280 asks for class 2 and 0100 for object 1.
    const QByteArray item = classRecord("CItem", 1) + hex("01000000");
    const BrokenCase cases[] = {
        {"empty word", {}, readCount, EndOfFile},
        {"inside a word", hex("01"), readCount, EndOfFile},
        {"inside an escaped count", hex("ffff0100"), readCount, EndOfFile},
        {"inside an 8-bit string", hex("05 6162"), readString, EndOfFile},
        {"inside a string length", hex("fffeffff01"), readString, EndOfFile},
        {"inside a string", hex("fffeff03 41004200"), readString, EndOfFile},
        {"giant 32-bit length", hex("fffeffffffff feffffff 4100"), readString, EndOfFile},
        {"giant 64-bit length", hex("fffeffffffffffffffff ffffffffffffff7f 41"), readString,
         EndOfFile},
        {"inside a variant string", hex("0800 04000000 4100"), readVariant, EndOfFile},
        {"giant variant string", hex("0800 ffffffff 4100"), readVariant, EndOfFile},
        {"inside a variant double", hex("0500 00000000"), readVariant, EndOfFile},
        {"interface variant", hex("0900 00000000"), readVariant, BadClass},
        {"IUnknown variant", hex("0d00 00000000"), readVariant, BadClass},
        {"inside a class name", hex("ffff 0100 0500 4349"), readObjects, EndOfFile},
        {"inside a body", classRecord("CItem", 1) + hex("0100"), readObjects, EndOfFile},
        {"unknown class", classRecord("CFoo", 1), readObjects, BadClass},
        {"class name case", classRecord("citem", 1), readObjects, BadClass},
        {"name of 64 chars", hex("ffff 0100 4000") + QByteArray(64, 'C'), readObjects, BadClass},
        {"bad schema", classRecord("CItem", 2) + hex("01000000"), readObjects, BadSchema},
        {"object not yet read", hex("0500"), readObjects, BadIndex},
        {"long object index not yet read", hex("ff7f 05000000"), readObjects, BadIndex},
        {"class index 0", hex("0080"), readObjects, BadIndex},
        {"class not yet read", hex("0580"), readObjects, BadIndex},
        {"class index of an object", item + hex("0280"), readObjects, BadIndex},
        {"long class index of an object", item + hex("ff7f 02000080"), readObjects, BadIndex},
        {"object index of a class", item + hex("0100"), readObjects, BadIndex},
        {"record of another class", item, requireSub, BadClass},
        {"reference to another class", item + hex("0200"),
         [](auto& ar) {
             // This first read accepts the item, so the error has to come from checking the
             // required class on a reference to an object that is already loaded.
             ar.readObject();
             ar.readObject(&SubItem::kClass);
         },
         BadClass},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadError(c.bytes, c.read), c.expected);
        // A pipe cannot vouch for lengths, so the same stream must fail the same way there.
        PipeDevice pipe(c.bytes);
        EXPECT_EQ(errorOf([&] {
                      ObjectArchive ar(pipe, ObjectArchive::Loading, testClasses());
                      c.read(ar);
                  }),
                  c.expected);
    }
}

TEST(ObjectArchive, LyingLengthFailsBeforeTheTextIsRead) {
    // The length announced is FFFFFFFE code units, in a header of 10 bytes.
    const QByteArray header = hex("fffeffffffff feffffff");
    QBuffer buffer;
    buffer.setData(header + "abcd");
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(errorOf([&] {
                  ObjectArchive ar(buffer, ObjectArchive::Loading, testClasses());
                  ar.readString();
              }),
              ArchiveErrorKind::EndOfFile);
    // The archive hands back its read-ahead, so the position shows nothing past the length
    // was consumed.
    EXPECT_EQ(buffer.pos(), header.size());
}

TEST(ObjectArchive, LyingLengthOnAPipeStopsAtTheRealEnd) {
    // 0xFFFFFFFE code units announced, a megabyte and a half present.
    QByteArray bytes = hex("fffeffffffff feffffff");
    // 1,572,864 bytes, enough to need several reads of the 65,536 bytes set below.
    const qsizetype present = 3 << 19;
    bytes += QByteArray(present, 'a');
    PipeDevice pipe(bytes);
    pipe.readChunk = 1 << 16;
    EXPECT_EQ(errorOf([&] {
                  ObjectArchive ar(pipe, ObjectArchive::Loading, testClasses());
                  // A sequential device has no known size, which is reported as -1, so the length
                  // cannot be rejected in advance.
                  EXPECT_EQ(ar.remainingBytes(), -1);
                  ar.readString();
              }),
              ArchiveErrorKind::EndOfFile);
    EXPECT_EQ(pipe.consumed(), bytes.size());
}

TEST(ObjectArchive, SmallBufferAndPipeGiveTheSameResults) {
    const QString longText(0x90000, u'\u00e9');  // more than one read chunk on a pipe
    const Action write = [&](auto& ar) {
        ar.writeByte(1);
        ar.writeString(u"across the buffer edge"_s);
        ar.writeDouble(0.25);
        ar.writeVariant(Variant::fromString(longText));
        ar.writeString(longText);
        ar.writeInt64(-1);
    };
    const QByteArray bytes = store(write);
    // The buffer size must not show in the output; with one byte of buffer, every multi-byte value
    // crosses its edge.
    EXPECT_EQ(store(write, 1), bytes);

    const Action readBack = [&](auto& ar) {
        EXPECT_EQ(ar.readByte(), 1);
        EXPECT_EQ(ar.readString(), u"across the buffer edge"_s);
        EXPECT_EQ(ar.readDouble(), 0.25);
        EXPECT_EQ(ar.readVariant().string(), longText);
        EXPECT_EQ(ar.readString(), longText);
        EXPECT_EQ(ar.readInt64(), -1);
    };
    load(bytes, readBack, 1);
    PipeDevice pipe(bytes);
    // 1000 is no multiple of the 16-byte archive buffer, so device reads and buffer fills end at
    // different places.
    pipe.readChunk = 1000;
    ObjectArchive ar(pipe, ObjectArchive::Loading, testClasses(), 16);
    readBack(ar);
    EXPECT_EQ(pipe.consumed(), bytes.size());
}

TEST(ObjectArchive, RemainingBytesGuardsCounts) {
    QBuffer buffer;
    buffer.setData(QByteArray(10, 'x'));
    buffer.open(QIODevice::ReadOnly);
    {
        ObjectArchive ar(buffer, ObjectArchive::Loading, testClasses());
        EXPECT_EQ(ar.remainingBytes(), 10);
        ar.readWord();
        EXPECT_EQ(ar.remainingBytes(), 8);
        // Four elements of two bytes need exactly the 8 bytes left, which is still enough; three
        // of three bytes need 9 and fail below.
        ar.requireRemaining(4, 2);
        // Elements of size zero need no bytes, however many there are.
        ar.requireRemaining(std::numeric_limits<quint64>::max(), 0);
        EXPECT_EQ(errorOf([&] { ar.requireRemaining(3, 3); }), ArchiveErrorKind::EndOfFile);
        // The product is 2 to the power 65, which wraps to 0 in 64 bits. A plain multiplication
        // would let this count through.
        EXPECT_EQ(errorOf([&] { ar.requireRemaining(quint64(1) << 62, 8); }),
                  ArchiveErrorKind::EndOfFile);
    }
    // The read-ahead goes back to the device when the archive closes.
    EXPECT_EQ(buffer.pos(), 2);
}

TEST(ObjectArchive, DeviceFailuresAreDeviceErrors) {
    // The 25 dwords make 100 bytes, more than each limit. The limits refuse the first byte, cut a
    // 16-byte block in two, or fail after some blocks have been accepted.
    for (const qint64 limit : {0, 10, 40}) {
        SCOPED_TRACE(limit);
        PipeDevice device;
        device.writeLimit = limit;
        EXPECT_EQ(errorOf([&] {
                      ObjectArchive ar(device, ObjectArchive::Storing, testClasses(), 16);
                      for (int i = 0; i < 25; ++i)
                          ar.writeDword(i);
                      // Needed inside the guarded action, because bytes left to the destructor
                      // could not raise an error.
                      ar.flush();
                  }),
                  ArchiveErrorKind::Device);
        EXPECT_LE(device.written.size(), limit);
    }

    // What only the destructor would flush is lost silently, never thrown.
    PipeDevice refusing;
    refusing.writeLimit = 0;
    EXPECT_NO_THROW({
        ObjectArchive ar(refusing, ObjectArchive::Storing, testClasses());
        ar.writeDword(1);
    });

    PipeDevice accepting;
    {
        ObjectArchive ar(accepting, ObjectArchive::Storing, testClasses(), 16);
        for (int i = 0; i < 25; ++i)
            ar.writeDword(i);
    }
    EXPECT_EQ(accepting.written.size(), 100);

    PipeDevice unreadable(QByteArray(10, 'x'));
    unreadable.failReads = true;
    EXPECT_EQ(errorOf([&] {
                  ObjectArchive ar(unreadable, ObjectArchive::Loading, testClasses());
                  ar.readWord();
              }),
              ArchiveErrorKind::Device);
}

// An archive works in one direction, fixed when it is built. Loading cases get two real bytes, so
// the error does not stem from an empty stream.
TEST(ObjectArchive, WrongDirectionIsGenericError) {
    Item item;
    EXPECT_EQ(errorOf([] { store([](auto& ar) { ar.readWord(); }); }), ArchiveErrorKind::Generic);
    EXPECT_EQ(errorOf([] { store([](auto& ar) { ar.readObject(); }); }), ArchiveErrorKind::Generic);
    EXPECT_EQ(loadError(hex("0000"), [](auto& ar) { ar.writeWord(1); }), ArchiveErrorKind::Generic);
    EXPECT_EQ(loadError(hex("0000"), [&](auto& ar) { ar.writeObject(&item); }),
              ArchiveErrorKind::Generic);
}

TEST(ObjectArchive, ErrorsCarryTheProgramsMessages) {
    using enum ArchiveErrorKind;
    const QString unexpected = u"Unexpected file format."_s;
    const struct {
        ArchiveErrorKind kind;
        QString message;
    } cases[] = {
        {Generic, unexpected},  {EndOfFile, unexpected}, {BadIndex, unexpected},
        {BadClass, unexpected}, {BadSchema, unexpected}, {Device, u"Failed to open document."_s},
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ObjectArchive ar(buffer, ObjectArchive::Storing, testClasses());
    ar.reportError(ArchiveError(BadClass));  // no reporter: dropped
    QStringList reported;
    ar.setErrorReporter([&](const QString& text) { reported << text; });
    for (const auto& c : cases) {
        const ArchiveError error(c.kind);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_GT(std::strlen(error.what()), 0u);
        ar.reportError(error);
    }
    // Six and not seven: the report made before a reporter was set is not delivered later.
    ASSERT_EQ(reported.size(), 6);
    EXPECT_EQ(reported.back(), u"Failed to open document."_s);
}

}  // namespace
}  // namespace zantry
