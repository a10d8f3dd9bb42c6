/*
 * Drives the theme commands through a whole main window and checks where a choice shows up: the
 * settings store, the checked actions, the toolbar icons and the application's palette. One table
 * of expected themes feeds both the parameterised window test and the check of the catalog against
 * the command table. The remaining tests compare engines on light and dark desktops and rebuild a
 * window over stored settings. Applying a theme changes the one QApplication the tests share,
 * which is why an empty store is applied after the parameterised test and the dark desktop test.
 */
#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "ui/CommandBars.h"
#include "ui/MainWindowFixture.h"
#include "ui/theme/ThemeEngine.h"
#include "ui/theme/ThemeStyle.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

// One expected theme: its menu text without the '&', the side of a toolbar icon while the large
// buttons are off, and whether its window background is dark, meaning a lightness below 0.5.
struct ThemeCase {
    CommandId id;
    const char* menuText;
    int iconSize;
    bool dark;
};

// Needs one row for each theme in the catalog: the catalog test compares the two sizes, so a theme
// added there fails until it has a row here.
const ThemeCase kThemeCases[] = {
    {CommandId::BlueTheme, "Blue Theme", 16, false},
    {CommandId::SilverTheme, "Silver Theme", 16, false},
    {CommandId::BlackTheme, "Black Theme", 16, true},
    {CommandId::AquaTheme, "Aqua Theme", 16, false},
    {CommandId::LightBlueTheme, "Light Blue", 16, false},
    {CommandId::SolitudeTheme, "Solitude", 16, false},
    {CommandId::DarkGrayTheme, "Dark Gray", 16, true},
    {CommandId::ModernWhiteTheme, "Modern White", 20, false},
};

class EveryTheme : public ::testing::TestWithParam<ThemeCase> {
protected:
    // Later tests start from the default look, as a fresh program would.
    void TearDown() override {
        // Nothing is stored in this settings object, so applyStored falls back to the default
        // theme. The palette belongs to the application and outlives the test's window.
        MemorySettingsStore settings;
        ThemeEngine(settings, false).applyStored();
    }
};

// Each "Styles" item applies its theme at once to the whole program: the stored number, the
// check mark, the toolbar icons' size and a palette whose texts are readable on their
// backgrounds.
TEST_P(EveryTheme, ChoosingItAppliesReadableColoursAndItsIconSize) {
    const ThemeCase& t = GetParam();
    MainWindowFixture f;
    f.startNew();
    QAction* item = f.frame->actions()->action(t.id);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(QString(item->text()).remove(QLatin1Char('&')), QLatin1String(t.menuText));
    EXPECT_TRUE(item->isCheckable());
    // The large buttons are on by default; the theme's size shows with them off.
    f.choose(CommandId::LargeButtons);
    f.choose(t.id);

    // The number stored is the command id itself, the same number that findTheme takes.
    EXPECT_EQ(
        f.settings.getSettingInt(QStringLiteral("Settings"), QStringLiteral("Visual Theme"), 0),
        int(t.id));
    // Goes over the whole catalog, so a check mark left on the previous theme fails as well as one
    // missing on the new theme.
    for (const Theme& other : themes()) {
        EXPECT_EQ(f.frame->actions()->action(other.id)->isChecked(), other.id == t.id)
            << other.menuText;
    }
    EXPECT_EQ(f.frame->themeEngine()->iconSize(), t.iconSize);
    EXPECT_EQ(f.frame->commandBars()->standardBar()->iconSize(), QSize(t.iconSize, t.iconSize));
    // Choosing the command a second time switches the large buttons on again, and their 32 pixels
    // win over the theme's own 16 or 20.
    f.choose(CommandId::LargeButtons);
    EXPECT_EQ(f.frame->commandBars()->standardBar()->iconSize(), QSize(32, 32));

    const QPalette p = QApplication::palette();
    // Compares two truth values, so a light theme with too dark a window fails just like a dark
    // theme with too light a one.
    EXPECT_EQ(p.color(QPalette::Window).lightnessF() < 0.5, t.dark);
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},
        {QPalette::WindowText, QPalette::Window},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    for (const auto& [fore, back] : pairs) {
        EXPECT_GE(contrastRatio(p.color(fore), p.color(back)), 4.5)
            << t.menuText << ": roles " << fore << " on " << back;
    }
    // The bar, status bar and hover colours come from the engine and not from palette roles, so
    // the loop above does not reach them.
    const ThemeColors c = f.frame->themeEngine()->colors();
    EXPECT_GE(contrastRatio(c.text, c.bar), 4.5) << t.menuText << ": bars";
    EXPECT_GE(contrastRatio(c.statusText, c.statusBar), 4.5) << t.menuText << ": status bar";
    EXPECT_GE(contrastRatio(c.text, c.hover), 4.5) << t.menuText << ": pointed-at items";
    // Disabled items stay legible, if quieter.
    EXPECT_GE(contrastRatio(c.mutedText, c.bar), 2.5) << t.menuText << ": disabled items";
    EXPECT_FALSE(qApp->styleSheet().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryTheme, ::testing::ValuesIn(kThemeCases));

TEST(Themes, TheCatalogMatchesTheCommandTableAndEveryNumberHasOneTheme) {
    // Equal sizes plus a hit for each of the eight different ids leave no theme in the catalog
    // without a row in the table.
    ASSERT_EQ(themes().size(), std::size(kThemeCases));
    for (const ThemeCase& t : kThemeCases) {
        const Theme* theme = findTheme(int(t.id));
        ASSERT_NE(theme, nullptr);
        EXPECT_STREQ(theme->menuText, t.menuText);
        EXPECT_EQ(theme->iconSize, t.iconSize);
        EXPECT_EQ(commandInfo(t.id).check, CheckRule::VisualTheme);
    }
    // An unknown number gives null here; falling back to the default theme happens in the engine.
    EXPECT_EQ(findTheme(2361), nullptr);
}

// The default theme follows a dark desktop; a chosen theme keeps its own look on any desktop.
TEST(Themes, TheDefaultThemeTurnsDarkOnADarkDesktopOnly) {
    MemorySettingsStore settings;
    // Both engines read the same empty store and differ only in the flag for a dark desktop, so
    // the difference in colours comes from that flag.
    const ThemeEngine light(settings, false);
    const ThemeEngine dark(settings, true);
    EXPECT_GT(light.colors().window.lightnessF(), 0.5);
    EXPECT_LT(dark.colors().window.lightnessF(), 0.5);
    EXPECT_GE(contrastRatio(dark.colors().text, dark.colors().base), 4.5);

    ThemeEngine chosen(settings, true);
    chosen.setTheme(CommandId::SilverTheme);
    EXPECT_GT(chosen.colors().window.lightnessF(), 0.5);
    // A separate store, so that nothing setTheme may have written to the one above decides which
    // look is put back.
    MemorySettingsStore fresh;
    ThemeEngine(fresh, false).applyStored();
}

// The stored theme is the one the next start shows, icons included; a number that names no
// theme gives the default one.
TEST(Themes, TheStoredThemeIsAppliedAtTheNextStart) {
    {
        MainWindowFixture f;
        f.settings.writeSettingInt(QStringLiteral("Settings"), QStringLiteral("Visual Theme"),
                                   int(CommandId::ModernWhiteTheme));
        f.settings.writeSettingInt(QStringLiteral("Settings"),
                                   QStringLiteral("Large Toolbar Buttons"), 0);
        // A window takes its theme from the store while it is built, so the settings are written
        // first and a new window then plays the part of the next start.
        f.frame = std::make_unique<MainWindow>(
            MainWindowServices{f.doc, f.settings, f.ui, f.dialogs, f.recent, true});
        EXPECT_EQ(f.frame->themeEngine()->theme().id, CommandId::ModernWhiteTheme);
        EXPECT_EQ(f.frame->commandBars()->standardBar()->iconSize(), QSize(20, 20));
    }
    MainWindowFixture f;
    f.settings.writeSettingInt(QStringLiteral("Settings"), QStringLiteral("Visual Theme"), 57600);
    f.frame = std::make_unique<MainWindow>(
        MainWindowServices{f.doc, f.settings, f.ui, f.dialogs, f.recent, true});
    EXPECT_EQ(f.frame->themeEngine()->theme().id, CommandId::BlueTheme);
}

}  // namespace
}  // namespace zantry
