/*
 * Checks what the TLD list editor shows when opened and what it stores on OK. The start text is
 * the stored list, or the built-in lines if none is stored; accept() compares the edited text with
 * it, stores a change and returns whether there was one.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "import/TldListEditor.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// The default tells a missing entry from an empty one.
QString storedList(const SettingsStore& settings) {
    return settings.getSettingString(u"Settings"_s, u"TLD List"_s, u"<absent>"_s);
}

TEST(TldListEditor, FirstOpeningShowsTheSixBuiltInLines) {
    MemorySettingsStore settings;
    const QString start = TldListEditor(settings).startText();
    const QStringList lines = start.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.first(), u"com net org edu co.uk com.au ca co.in in");
    EXPECT_EQ(lines.last(), u"us tw se eu asia mobi cn it hk be ch tv ie");

    // An empty stored list counts as none.
    settings.writeSettingString(u"Settings"_s, u"TLD List"_s, QString());
    EXPECT_EQ(TldListEditor(settings).startText(), start);
}

TEST(TldListEditor, OkStoresOnlyARealChangeTrimmed) {
    MemorySettingsStore settings;
    TldListEditor first(settings);
    EXPECT_FALSE(first.accept(first.startText()));
    EXPECT_FALSE(first.accept(first.startText().toUpper()));
    // Neither the same text nor one differing only in case is written, so the built-in lines never
    // reach the settings here.
    EXPECT_EQ(settings.size(), 0);

    EXPECT_TRUE(first.accept(u"\r\n com net\r\nde  \r\n"_s));
    EXPECT_EQ(storedList(settings), u"com net\r\nde");

    TldListEditor second(settings);
    EXPECT_EQ(second.startText(), u"com net\r\nde");
    EXPECT_FALSE(second.accept(u"COM Net\r\nDE"_s));
    // Surrounding white space is a change, stored without it.
    EXPECT_TRUE(second.accept(u"com net\r\nde "_s));
    EXPECT_EQ(storedList(settings), u"com net\r\nde");
}

}  // namespace
}  // namespace zantry
