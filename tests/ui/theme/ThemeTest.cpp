#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "commands/CommandTable.h"
#include "ui/CommandBars.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainWindowFixture.h"
#include "ui/ribbon/RibbonBar.h"
#include "ui/theme/ThemeEngine.h"
#include "ui/theme/ThemeStyle.h"
#include "words/Dictionary.h"
#include "words/ui/DictionaryDock.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/DictionaryView.h"
#include "words/ui/WordsCommands.h"

namespace zantry {
namespace {

using namespace Qt::StringLiterals;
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

// A failing case names its theme.
void PrintTo(const ThemeCase& t, std::ostream* os) {
    *os << t.menuText;
}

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

// The colour of the pixel that stands out most from `back`, and how far it stands out.
double strongestContrast(const QImage& image, const QColor& back) {
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 128) {
                best = std::max(best, contrastRatio(pixel, back));
            }
        }
    }
    return best;
}

double meanAlpha(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            sum += image.pixelColor(x, y).alphaF();
        }
    }
    return sum / std::max(1, image.width() * image.height());
}

// What the user sees after choosing the theme: a disabled field and a disabled command's icon
// that look unavailable, and the toolbar's overflow button readable on its bar.
TEST_P(EveryTheme, DisabledFieldsIconsAndTheToolbarOverflowShowPlainly) {
    const ThemeCase& t = GetParam();
    MainWindowFixture f;
    f.startNew();
    f.choose(t.id);

    QWidget form;
    auto* enabled = new QLineEdit(&form);
    auto* disabled = new QLineEdit(&form);
    disabled->setEnabled(false);
    enabled->setGeometry(0, 0, 120, 24);
    disabled->setGeometry(0, 30, 120, 24);
    form.resize(130, 60);
    const QColor on = enabled->grab().toImage().pixelColor(60, 12);
    const QColor off = disabled->grab().toImage().pixelColor(60, 12);
    EXPECT_GE(contrastRatio(on, off), 1.15) << t.menuText << ": a disabled field's background";

    for (CommandId id : {CommandId::RunFilter, CommandId::RunBatchFilter, CommandId::Lowercase,
                         CommandId::ExportList}) {
        const QIcon icon = f.frame->actions()->action(id)->icon();
        const double normal = meanAlpha(icon.pixmap(16, QIcon::Normal).toImage());
        const double faded = meanAlpha(icon.pixmap(16, QIcon::Disabled).toImage());
        EXPECT_LE(faded, normal * 0.5) << t.menuText << ": command " << int(id);
    }

    f.frame->resize(640, 600);
    QApplication::processEvents();
    QToolBar* bar = f.frame->commandBars()->standardBar();
    auto* more = bar->findChild<QToolButton*>(u"qt_toolbar_ext_button"_s);
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible()) << t.menuText;
    const ThemeColors c = f.frame->themeEngine()->colors();
    EXPECT_GE(strongestContrast(more->icon().pixmap(16).toImage(), c.bar), 3.0)
        << t.menuText << ": the overflow button";
}

// An empty field and an unticked box show their edges on the window in every theme: a dark
// window would otherwise swallow the outlines the style draws a shade darker than itself.
TEST_P(EveryTheme, EmptyFieldsAndUntickedBoxesShowTheirEdges) {
    const ThemeCase& t = GetParam();
    MainWindowFixture f;
    f.startNew();
    f.choose(t.id);
    QWidget form;
    auto* field = new QLineEdit(&form);
    auto* box = new QCheckBox(&form);
    field->setGeometry(4, 4, 120, 24);
    box->setGeometry(4, 34, 24, 24);
    form.resize(130, 62);
    const QColor window = QApplication::palette().color(QPalette::Window);
    EXPECT_GE(strongestContrast(field->grab().toImage(), window), 2.0) << t.menuText << ": field";
    EXPECT_GE(strongestContrast(box->grab().toImage(), window), 2.0) << t.menuText << ": box";
}

// The colour most of the picture has: a box's background, whatever text or frame it holds.
QColor dominantColor(const QImage& image) {
    QHash<QRgb, int> counts;
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (++counts[pixel] > counts.value(best)) {
                best = pixel;
            }
        }
    }
    return QColor::fromRgb(best);
}

// The look of a box the user can type in and of one that takes no typing, side by side in the
// same dialog: the disabled box's background stands apart and its words are quieter.
void expectDisabledLooksDisabled(QWidget* enabled, QWidget* disabled, const std::string& what) {
    ASSERT_NE(enabled, nullptr) << what;
    ASSERT_NE(disabled, nullptr) << what;
    ASSERT_TRUE(enabled->isEnabled()) << what;
    ASSERT_FALSE(disabled->isEnabled()) << what;
    QApplication::processEvents();
    const QImage on = enabled->grab().toImage();
    const QImage off = disabled->grab().toImage();
    const QColor onBack = dominantColor(on);
    const QColor offBack = dominantColor(off);
    EXPECT_GE(contrastRatio(onBack, offBack), 1.15)
        << what << ": backgrounds " << onBack.name().toStdString() << " and "
        << offBack.name().toStdString();
    const double onText = strongestContrast(on, onBack);
    const double offText = strongestContrast(off, offBack);
    EXPECT_LT(offText, onText * 0.8) << what << ": words " << offText << " against " << onText;
    // Still legible, if quieter.
    EXPECT_GE(offText, 1.8) << what;
}

// The boxes the user meets disabled, in the dialogs themselves: Filter Setup's word boxes beside
// its TLD box, Post Filter's added words, Setup Dictionaries' file boxes.
TEST_P(EveryTheme, TheSetupDialogsDisabledBoxesLookDisabled) {
    const ThemeCase& t = GetParam();
    MainWindowFixture f;
    f.startNew();
    f.choose(t.id);

    f.dialogs.steps.push_back([&](QDialog& d) {
        auto* tlds = d.findChild<QPlainTextEdit*>(u"wantedTlds"_s);
        auto* atEnd = d.findChild<QPlainTextEdit*>(u"wordAtEnd"_s);
        auto* exact = d.findChild<QCheckBox*>(u"exactMatch"_s);
        auto* useAtEnd = d.findChild<QCheckBox*>(u"useWordAtEnd"_s);
        if (exact->isChecked()) {
            exact->click();
        }
        if (!useAtEnd->isChecked()) {
            useAtEnd->click();
        }
        atEnd->setFocus();
        QTest::keyClicks(atEnd, u"shop"_s);
        tlds->setFocus();
        QTest::keyClicks(tlds, u"com"_s);
        // Unticking the box's check turns its words off, and what was typed stays in sight.
        useAtEnd->click();
        expectDisabledLooksDisabled(tlds, atEnd, std::string(t.menuText) + ", Filter Setup");
        return int(QDialog::Rejected);
    });
    f.choose(CommandId::FilterSetup);

    f.dialogs.steps.push_back([&](QDialog& d) {
        auto* useAtStart = d.findChild<QCheckBox*>(u"useAddWordAtStart"_s);
        auto* useAtEnd = d.findChild<QCheckBox*>(u"useAddWordAtEnd"_s);
        auto* atStart = d.findChild<QLineEdit*>(u"addWordAtStart"_s);
        auto* atEnd = d.findChild<QLineEdit*>(u"addWordAtEnd"_s);
        for (QCheckBox* check : {useAtStart, useAtEnd}) {
            if (!check->isChecked()) {
                check->click();
            }
        }
        QTest::keyClicks(atStart, u"my"_s);
        QTest::keyClicks(atEnd, u"hub"_s);
        useAtStart->click();
        expectDisabledLooksDisabled(atEnd, atStart, std::string(t.menuText) + ", Post Filter");
        return int(QDialog::Rejected);
    });
    f.choose(CommandId::PostFilterSetup);

    f.dialogs.steps.push_back([&](QDialog& d) {
        auto* customChoice = d.findChild<QComboBox*>(u"choice1"_s);
        auto* defaultChoice = d.findChild<QComboBox*>(u"choice0"_s);
        defaultChoice->setCurrentIndex(defaultChoice->findText(u"Default"_s));
        customChoice->setCurrentIndex(customChoice->findText(u"Custom"_s));
        auto* custom = d.findChild<QLineEdit*>(u"file1"_s);
        auto* builtIn = d.findChild<QLineEdit*>(u"file0"_s);
        custom->setText(u"/home/user/tech.txt"_s);
        builtIn->setText(u"/home/user/main.txt"_s);
        expectDisabledLooksDisabled(custom, builtIn,
                                    std::string(t.menuText) + ", Setup Dictionaries");
        return int(QDialog::Rejected);
    });
    f.choose(CommandId::SetupDictionaries);
    EXPECT_TRUE(f.dialogs.unexpected.isEmpty());
}

// The table font the user chose stays on the lists, old and new, after a theme is chosen.
TEST_P(EveryTheme, ChoosingItKeepsTheTableFont) {
    const ThemeCase& t = GetParam();
    MainWindowFixture f;
    f.startNew();
    FontSetting regular;
    regular.faceName = u"Courier"_s;
    regular.height = -15;
    regular.weight = 400;
    f.ui.fontChoice = regular;
    f.choose(CommandId::TableFont);
    f.choose(CommandId::Dictionary);
    f.choose(t.id);
    QApplication::processEvents();
    f.frame->layer().activeList()->append(u"shop.com"_s);
    f.frame->layer().refreshViews();
    f.choose(CommandId::DuplicateList);
    QApplication::processEvents();
    const ListTabs& tabs = *f.frame->zantryView();
    QList<QWidget*> lists = {tabs.viewAt(0), tabs.viewAt(1), f.frame->words()->paneList()};
    for (QWidget* list : lists) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->font().family(), u"Courier"_s) << t.menuText;
        EXPECT_EQ(list->font().pixelSize(), 15) << t.menuText;
        EXPECT_EQ(list->font().weight(), QFont::Normal) << t.menuText;
    }
    f.doc.setModified(false);
}

// Test names read as the themes do: "Themes/EveryTheme.Test/DarkGray".
std::string themeName(const ::testing::TestParamInfo<ThemeCase>& info) {
    std::string name;
    for (const char* c = info.param.menuText; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += *c;
        }
    }
    const std::string suffix = "Theme";
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Themes, EveryTheme, ::testing::ValuesIn(kThemeCases), themeName);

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

// Starting in a dark theme gives the dictionary pane the colours that choosing the theme gives.
TEST(Themes, StartingInADarkThemeColoursTheDictionaryPaneAsChoosingItDoes) {
    MainWindowFixture f;
    f.settings.writeSettingInt(u"Settings"_s, u"Visual Theme"_s, int(CommandId::DarkGrayTheme));
    kDictionaryPaneSetting.set(f.settings, true);
    f.frame = std::make_unique<MainWindow>(
        MainWindowServices{f.doc, f.settings, f.ui, f.dialogs, f.recent, true});
    f.doc.dictionary().addFromText(u"alpha beta"_s, ListKind::Words);
    f.startNew();
    DictionaryList* pane = f.frame->words()->paneList();
    ASSERT_NE(pane, nullptr);
    pane->refresh();
    const QColor startText = pane->rowForeground(0);
    const QColor startBack = pane->rowBackground(0);
    f.choose(CommandId::BlueTheme);
    f.choose(CommandId::DarkGrayTheme);
    EXPECT_EQ(pane->rowForeground(0), startText);
    EXPECT_EQ(pane->rowBackground(0), startBack);
    EXPECT_GE(contrastRatio(startText, startBack), 4.5);
    f.choose(CommandId::BlueTheme);
}

// The full-size dictionary view keeps its own light rows in light themes only.
TEST(Themes, TheDictionaryViewTakesTheThemesRowsInDarkThemes) {
    MainWindowFixture f;
    f.startNew();
    f.doc.dictionary().addFromText(u"alpha beta"_s, ListKind::Words);
    f.frame->setRibbonMode(true);
    f.choose(CommandId::DarkGrayTheme);
    RibbonBar* ribbon = f.frame->commandBars()->ribbon();
    ASSERT_NE(ribbon, nullptr);
    ribbon->setCurrentIndex(1);
    ASSERT_TRUE(f.frame->isDictionaryViewShown());
    DictionaryList* list = f.frame->dictionaryView()->list();
    list->refresh();
    const QPalette dark = QApplication::palette();
    EXPECT_EQ(list->rowBackground(0), dark.color(QPalette::Active, QPalette::Base));
    EXPECT_GE(contrastRatio(list->rowForeground(0), list->rowBackground(0)), 4.5);
    f.choose(CommandId::BlueTheme);
    EXPECT_GT(list->rowBackground(0).lightnessF(), 0.8);
    f.frame->setRibbonMode(false);
}

}  // namespace
}  // namespace zantry
