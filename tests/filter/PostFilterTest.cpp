/*
 * Checks how a found name is rewritten after filtering, how those options are stored, and when the
 * dialog lets their texts be edited. Rewriting first strips the entry from its first dot if asked,
 * then adds the end text, with the start text kept out of the dot check. Both the settings and the
 * dialog keep a text whose option is off.
 */
#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "filter/PostFilter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// One row of the table below. A null text turns its option off, while an empty one leaves it on
// with nothing to add.
struct PostCase {
    bool strip;
    const char16_t* start;  // nullptr: option off
    const char16_t* end;
    const char16_t* entry;
    const char16_t* expected;
};

class PostFilterApply : public ::testing::TestWithParam<PostCase> {};

TEST_P(PostFilterApply, RewritesTheEntry) {
    const PostCase& c = GetParam();
    PostFilterOptions o;
    o.stripTlds = c.strip;
    o.useAddWordAtStart = c.start != nullptr;
    // A switched-off option still gets a text, so using it by mistake would show up in the result.
    o.addWordAtStart = c.start ? QString::fromUtf16(c.start) : u"unused"_s;
    o.useAddWordAtEnd = c.end != nullptr;
    o.addWordAtEnd = c.end ? QString::fromUtf16(c.end) : u"unused"_s;
    EXPECT_EQ(o.apply(c.entry), QString::fromUtf16(c.expected));
}

// Stripping cuts at the first dot, so "shop.com.au" becomes "shop". An end text that begins with a
// dot is added only if the entry has no dot left: ".net" turns "shop" into "shop.net" but leaves
// "shop.com" alone. Other end texts are added either way, which gives "shop.comonline".
INSTANTIATE_TEST_SUITE_P(
    Combinations, PostFilterApply,
    ::testing::Values(PostCase{false, nullptr, nullptr, u"shop.com", u"shop.com"},
                      PostCase{true, nullptr, nullptr, u"shop.com.au", u"shop"},
                      PostCase{true, nullptr, nullptr, u"shop", u"shop"},
                      PostCase{true, nullptr, u".net", u"shop.com", u"shop.net"},
                      PostCase{false, nullptr, u".net", u"shop.com", u"shop.com"},
                      PostCase{false, nullptr, u".net", u"shop", u"shop.net"},
                      PostCase{false, nullptr, u"online", u"shop.com", u"shop.comonline"},
                      PostCase{true, nullptr, u"online", u"shop.com", u"shoponline"},
                      PostCase{false, u"my", nullptr, u"shop.com", u"myshop.com"},
                      // The start text does not count as a dot for the end text.
                      PostCase{true, u"my.", u".net", u"shop.com", u"my.shop.net"},
                      PostCase{false, u"", u"", u"shop.com", u"shop.com"}));

TEST(PostFilterOptionsTest, SettingsRoundTripWithDefaultsOff) {
    MemorySettingsStore settings;
    EXPECT_EQ(loadPostFilterOptions(settings), PostFilterOptions{});
    EXPECT_FALSE(PostFilterOptions{}.anyOn());

    // The end text is set while its option is off, so the round trip also shows that an unused
    // text is saved.
    PostFilterOptions o{true, true, u"my"_s, false, u".net"_s};
    savePostFilterOptions(settings, o);
    EXPECT_EQ(loadPostFilterOptions(settings), o);
    EXPECT_EQ(settings.getSettingInt(u"Settings"_s, u"Strip TLDs"_s, 0), 1);
    EXPECT_EQ(settings.getSettingString(u"Settings"_s, u"Add Word At End"_s, {}), u".net");
}

TEST(PostFilterDialogModelTest, TextsAreEditableOnlyWhileTicked) {
    PostFilterDialogModel dlg(PostFilterOptions{false, false, u"a"_s, true, u"b"_s});
    EXPECT_FALSE(dlg.addWordAtStartEnabled());
    EXPECT_TRUE(dlg.addWordAtEndEnabled());
    // The setters report whether the text was taken, and an unticked option refuses it.
    EXPECT_FALSE(dlg.setAddWordAtStart(u"x"_s));
    EXPECT_TRUE(dlg.setAddWordAtEnd(u"y"_s));
    dlg.setUseAddWordAtStart(true);
    dlg.setUseAddWordAtEnd(false);
    EXPECT_TRUE(dlg.setAddWordAtStart(u"x"_s));
    EXPECT_FALSE(dlg.addWordAtEndEnabled());
    // Unticking the end option does not clear its text: "y" is still among the values and would be
    // there if the option were ticked again.
    EXPECT_EQ(dlg.values(), (PostFilterOptions{false, true, u"x"_s, false, u"y"_s}));
}

}  // namespace
}  // namespace zantry
