/*
 * Runs one set of checks on both the store in memory and the store in a file. The tests reach the
 * store through the SettingsStore base, so they can rely on nothing that one implementation does
 * alone. A further implementation needs a branch in SetUp() and a name in the list at the end.
 */
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/MemorySettingsStore.h"
#include "app/QSettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// The contract every store keeps, checked on each implementation.
class SettingsStoreContract : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The parameter is a plain character pointer; the std::string on the right makes this
        // compare the text and not the addresses.
        if (GetParam() == std::string("memory")) {
            store_ = std::make_unique<MemorySettingsStore>();
        } else {
            ASSERT_TRUE(dir_.isValid());
            store_ = std::make_unique<QSettingsStore>(dir_.filePath(u"settings.ini"_s));
        }
    }

    // Declared before store_, because members are destroyed in reverse order: the store is gone
    // before its directory is removed.
    QTemporaryDir dir_;
    std::unique_ptr<SettingsStore> store_;
};

TEST_P(SettingsStoreContract, AbsentKeysReadAsTheDefaultAndCreateNothing) {
    SettingsStore& s = *store_;
    // The same key is read again below with the default -1; had this read stored its 7, the second
    // one would return it.
    EXPECT_EQ(s.getSettingInt(u"Settings"_s, u"Run Count"_s, 7), 7);
    EXPECT_EQ(s.getSettingString(u"Settings"_s, u"Data Directory"_s, u"d"_s), u"d"_s);
    s.writeSettingInt(u"Settings"_s, u"Other"_s, 1);
    EXPECT_EQ(s.getSettingInt(u"Settings"_s, u"Run Count"_s, -1), -1);
    EXPECT_FALSE(s.read(u"Settings"_s, u"Run Count"_s).has_value());
    // The key "Other" does exist, but in another section.
    EXPECT_FALSE(s.read(u"Nowhere"_s, u"Other"_s).has_value());
}

TEST_P(SettingsStoreContract, ValueOfTheOtherKindReadsAsTheDefault) {
    SettingsStore& s = *store_;
    s.writeSettingInt(u"Settings"_s, u"Number"_s, 12);
    s.writeSettingString(u"Settings"_s, u"Text"_s, u"12"_s);
    // No conversion takes place between kinds: the number 12 is not offered as text, nor the text
    // "12" as a number.
    EXPECT_EQ(s.getSettingString(u"Settings"_s, u"Number"_s, u"none"_s), u"none"_s);
    EXPECT_EQ(s.getSettingInt(u"Settings"_s, u"Text"_s, -5), -5);
    EXPECT_EQ(s.getSettingInt(u"Settings"_s, u"Number"_s, -5), 12);
    EXPECT_EQ(s.getSettingString(u"Settings"_s, u"Text"_s, u"none"_s), u"12"_s);
}

TEST_P(SettingsStoreContract, WritingReplacesTheValueAndItsKind) {
    SettingsStore& s = *store_;
    s.writeSettingString(u"Settings"_s, u"Key"_s, u"text"_s);
    // The smallest 32-bit number, written as a subtraction because 2147483648 by itself doesn't
    // fit an int.
    s.writeSettingInt(u"Settings"_s, u"Key"_s, -2147483647 - 1);
    EXPECT_EQ(s.read(u"Settings"_s, u"Key"_s), SettingsStore::Value(qint32(-2147483647 - 1)));
    s.writeSettingString(u"Settings"_s, u"Key"_s, QString());
    // An empty string counts as a stored value, unlike an absent key.
    EXPECT_EQ(s.read(u"Settings"_s, u"Key"_s), SettingsStore::Value(QString()));
}

TEST_P(SettingsStoreContract, NamesCompareIgnoringCase) {
    SettingsStore& s = *store_;
    s.writeSettingInt(u"Settings"_s, u"Run Count"_s, 3);
    s.writeSettingInt(u"SETTINGS"_s, u"run count"_s, 4);
    EXPECT_EQ(s.getSettingInt(u"settings"_s, u"RUN COUNT"_s, 0), 4);
    EXPECT_EQ(s.getSettingInt(u"Settings"_s, u"Run Count"_s, 0), 4);
    // Sections are separate, whatever their spelling.
    s.writeSettingInt(u"colors"_s, u"Run Count"_s, 9);
    EXPECT_EQ(s.getSettingInt(u"Settings"_s, u"Run Count"_s, 0), 4);
}

// Any name other than "memory" selects the file store in SetUp().
INSTANTIATE_TEST_SUITE_P(Stores, SettingsStoreContract, ::testing::Values("memory", "file"));

}  // namespace
}  // namespace zantry
