/*
 * Checks how the data folder is chosen: from a setting when there is one, otherwise as a product
 * folder under the root passed in. The fixture gives each test a fresh temporary directory and an
 * in-memory settings store, and the tests compare both the returned path and what exists on disk
 * afterwards.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/DataDirectory.h"
#include "app/MemorySettingsStore.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

class DataDirectoryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a usable directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString native(const QString& name) const {
        return QDir::toNativeSeparators(dir_.filePath(name));
    }

    QTemporaryDir dir_;
    MemorySettingsStore settings_;
};

TEST_F(DataDirectoryTest, FirstStartUsesTheProductFolderAndCreatesIt) {
    // Neither the roaming folder nor the product folder exists yet.
    const QString root = native(u"roaming"_s);
    const QString expected =
        root + QDir::separator() + kProductFolderName.toString() + QDir::separator();
    EXPECT_EQ(getDataDirectory(settings_, root), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(settings_.size(), 0);  // the choice is not written back
    // A root that already ends in a separator gives the same path, not one with a doubled
    // separator.
    EXPECT_EQ(getAppDataFolder(root + QDir::separator()), expected);
}

TEST_F(DataDirectoryTest, SettingGetsASeparatorAndOneLevelIsCreated) {
    const QString sep = QDir::separator();
    struct Case {
        QString setting;
        QString expected;
        bool created;
    };
    const Case cases[] = {
        {native(u"data"_s), native(u"data"_s) + sep, true},
        {native(u"slashed"_s) + sep, native(u"slashed"_s) + sep, true},
        // Only one level: a missing parent is not made, and that is not an error.
        {native(u"missing/child"_s), native(u"missing/child"_s) + sep, false},
    };
    for (const Case& c : cases) {
        settings_.writeSettingString(u"settings"_s, u"DATA DIRECTORY"_s, c.setting);
        EXPECT_EQ(getDataDirectory(settings_, native(u"roaming"_s)), c.expected);
        EXPECT_EQ(QFileInfo(c.expected).isDir(), c.created) << c.expected.toStdString();
        // Read back under different capitals than it was written with, so names match regardless
        // of case. The value is still the one written: the added separator is not stored.
        EXPECT_EQ(settings_.getSettingString(u"Settings"_s, u"Data Directory"_s, QString()),
                  c.setting);
    }
    // The setting won in each round, so the root passed in was never created.
    EXPECT_FALSE(QFileInfo::exists(native(u"roaming"_s)));
}

TEST_F(DataDirectoryTest, NothingWhenNoFolderIsKnown) {
    EXPECT_EQ(getAppDataFolder(QString()), QString());
    EXPECT_EQ(getDataDirectory(settings_, QString()), QString());
}

}  // namespace
}  // namespace zantry
