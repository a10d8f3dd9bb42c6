/*
 * Checks how typed settings are read from and written to a settings store. The typed tests run the
 * same steps for numbers, switches and text, taking the setting and its expected raw value from
 * the matching Sample. The plain tests after them cover what one kind alone needs: switches stored
 * as odd numbers, settings without a section of their own, and tables that tie settings to struct
 * members.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "app/Setting.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Each kind of setting with a value other than its default and the raw value the store must
// then hold: the stored format is what other versions of the program read.
template <typename T>
struct Sample;

// The general template is declared but not defined, so a type added to Kinds without its own
// Sample fails to compile.
template <>
struct Sample<qint32> {
    static constexpr Setting<qint32> kSetting{u"Test", u"Count", 7};
    static qint32 other() { return -3; }
    static SettingsStore::Value stored() { return qint32(-3); }
};

template <>
struct Sample<bool> {
    static constexpr Setting<bool> kSetting{u"Test", u"Switch", true};
    static bool other() { return false; }
    // The store has no kind for switches: false is held as the number 0.
    static SettingsStore::Value stored() { return qint32(0); }
};

template <>
struct Sample<QString> {
    static constexpr Setting<QString> kSetting{u"Test", u"Name", u"none"};
    static QString other() { return u"Zantry"_s; }
    static SettingsStore::Value stored() { return u"Zantry"_s; }
};

template <typename T>
class SettingTest : public ::testing::Test {};

using Kinds = ::testing::Types<qint32, bool, QString>;
// Must stand before the TYPED_TEST blocks, which are run once for each type in Kinds.
TYPED_TEST_SUITE(SettingTest, Kinds);

TYPED_TEST(SettingTest, MissingKeyReadsTheDefaultAndWritesNothing) {
    const auto& setting = Sample<TypeParam>::kSetting;
    MemorySettingsStore store;
    EXPECT_EQ(setting.get(store), setting.defaultValue());
    EXPECT_EQ(setting.getIn(store, u"Elsewhere"_s), setting.defaultValue());
    // Reading a default must not store it, or a later change of the default would have no effect
    // on that store.
    EXPECT_EQ(store.size(), 0);
}

TYPED_TEST(SettingTest, SetStoresTheValueUnderItsSectionAndKey) {
    const auto& setting = Sample<TypeParam>::kSetting;
    MemorySettingsStore store;
    setting.set(store, Sample<TypeParam>::other());
    // Reads the raw value past the setting, so that a matching mistake in set() and get() can't
    // cancel out.
    EXPECT_EQ(store.read(u"Test"_s, setting.key()), Sample<TypeParam>::stored());
    EXPECT_EQ(setting.get(store), Sample<TypeParam>::other());
    EXPECT_EQ(setting.getIn(store, u"Elsewhere"_s), setting.defaultValue());
}

TYPED_TEST(SettingTest, SetInKeepsTheValueToTheGivenSection) {
    const auto& setting = Sample<TypeParam>::kSetting;
    MemorySettingsStore store;
    setting.setIn(store, u"List 2"_s, Sample<TypeParam>::other());
    EXPECT_EQ(store.read(u"List 2"_s, setting.key()), Sample<TypeParam>::stored());
    EXPECT_EQ(setting.getIn(store, u"List 2"_s), Sample<TypeParam>::other());
    // The setting's own section "Test" is untouched by a write to "List 2".
    EXPECT_EQ(setting.get(store), setting.defaultValue());
    EXPECT_EQ(store.size(), 1);
}

TEST(Setting, SwitchReadsAnyNonZeroNumberAsOn) {
    // The default is false, so a result of true can come from the stored number alone.
    constexpr Setting<bool> kSwitch{u"Test", u"Switch", false};
    const struct {
        qint32 stored;
        bool on;
    } cases[] = {{0, false}, {1, true}, {-1, true}, {7, true}};
    for (const auto& c : cases) {
        MemorySettingsStore store;
        store.writeSettingInt(u"Test"_s, u"Switch"_s, c.stored);
        EXPECT_EQ(kSwitch.get(store), c.on) << c.stored;
    }
}

TEST(Setting, OwnerChosenSectionWorksThroughGetInAndSetIn) {
    // With no section of its own, the setting has to be given one on each call.
    constexpr Setting<qint32> kCount{nullptr, u"Count", 0};
    MemorySettingsStore store;
    kCount.setIn(store, u"Enter the name"_s, 4);
    EXPECT_EQ(store.getSettingInt(u"Enter the name"_s, u"Count"_s, -1), 4);
    EXPECT_EQ(kCount.getIn(store, u"Other dialog"_s), 0);
}

struct Values {
    quint8 small = 0;
};

TEST(Setting, FieldTablesFillTheirMembersAndCutNarrowOnesOnReading) {
    // Each row pairs a setting with the member it fills. The last template argument is the stored
    // type, wider here than the member: qint32 against quint8.
    constexpr SettingField<Values, quint8, qint32> kFields[] = {
        {{nullptr, u"Small", 3}, &Values::small}};
    MemorySettingsStore store;
    Values v;
    getFieldsIn(store, u"A"_s, v, kFields);
    // The key is missing, so the default 3 replaces the member's initial 0.
    EXPECT_EQ(v.small, 3);

    // 0x1FF is 511, nine bits; the member keeps the low eight, 0xFF or 255.
    store.writeSettingInt(u"A"_s, u"Small"_s, 0x1FF);
    getFieldsIn(store, u"A"_s, v, kFields);
    EXPECT_EQ(v.small, 0xFF);

    // A value above 127 shows that the byte is widened as unsigned: 200 must not be stored as -56.
    v.small = 200;
    setFieldsIn(store, u"B"_s, v, kFields);
    EXPECT_EQ(store.read(u"B"_s, u"Small"_s), SettingsStore::Value(qint32(200)));
}

}  // namespace
}  // namespace zantry
