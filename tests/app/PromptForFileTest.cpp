/*
 * Checks where the file prompt starts and what it stores afterwards. Answers are queued in
 * ui_.files before the calls, and the requests that the code made are read back from
 * ui_.fileRequests. The fixture passes one settings store to each call, so a folder remembered by
 * one prompt shows in the starting path of a later one.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "app/PromptForFile.h"
#include "support/ScriptedInteraction.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Paths are compared as text, so a literal written with '/' must first take the platform's
// separator.
QString nativePath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

class PromptForFileTest : public ::testing::Test {
protected:
    std::optional<QString> prompt(bool open, const QString& extension, const char* filter) {
        return promptForFile(settings_, ui_, open, extension, translated(filter), u"Title"_s,
                             program_);
    }

    // Ends in a separator, so that program_ + "*.csv" is a complete starting path.
    const QString program_ = nativePath(u"/opt/zantry/"_s);
    MemorySettingsStore settings_;
    testing::ScriptedInteraction ui_;
};

TEST_F(PromptForFileTest, EachExtensionRemembersItsOwnFolder) {
    // One answer is used up per prompt, in order: a chosen file, then two dialogs that return
    // none.
    ui_.files = {nativePath(u"/data/lists/a.csv"_s), std::nullopt, std::nullopt};

    EXPECT_EQ(prompt(false, kCsvFilesExtension, kCsvFilesFilter),
              nativePath(u"/data/lists/a.csv"_s));
    EXPECT_EQ(prompt(true, kCsvFilesExtension, kCsvFilesFilter), std::nullopt);
    EXPECT_EQ(prompt(true, kTextFilesExtension, kTextFilesFilter), std::nullopt);

    ASSERT_EQ(ui_.fileRequests.size(), 3);
    const FileDialogRequest& first = ui_.fileRequests[0];
    EXPECT_FALSE(first.open);
    EXPECT_EQ(first.initialPath, program_ + u"*.csv"_s);
    EXPECT_EQ(first.defaultExtension, u"csv"_s);
    EXPECT_EQ(first.filter, translated(kCsvFilesFilter));
    EXPECT_EQ(first.title, u"Title"_s);
    EXPECT_TRUE(ui_.fileRequests[1].open);
    EXPECT_EQ(ui_.fileRequests[1].initialPath, nativePath(u"/data/lists/*.csv"_s));
    EXPECT_EQ(ui_.fileRequests[2].initialPath, program_ + u"*.txt"_s);
    EXPECT_EQ(settings_.getSettingString(u"File Path"_s, u"csv"_s, QString()),
              nativePath(u"/data/lists/*.csv"_s));
}

TEST_F(PromptForFileTest, NothingIsRememberedWithoutAFolder) {
    // Neither a cancelled dialog nor a name without a folder part leaves anything to store, yet
    // the bare name is still returned.
    ui_.files = {std::nullopt, u"bare.txt"_s};
    EXPECT_EQ(prompt(true, u"txt"_s, kTextFilesFilter), std::nullopt);
    EXPECT_EQ(prompt(true, u"txt"_s, kTextFilesFilter), u"bare.txt"_s);
    EXPECT_EQ(settings_.size(), 0);
}

TEST_F(PromptForFileTest, ExtensionIsTheKeyVerbatim) {
    ui_.files = {nativePath(u"/x/y/z.Tab Sep"_s)};
    EXPECT_TRUE(prompt(false, u"Tab Sep"_s, "All Files (*.*)|*.*||"));
    EXPECT_EQ(settings_.getSettingString(u"File Path"_s, u"Tab Sep"_s, QString()),
              nativePath(u"/x/y/*.Tab Sep"_s));
}

}  // namespace
}  // namespace zantry
