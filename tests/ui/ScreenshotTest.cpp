/*
 * Renders windows of the program under Qt and saves each as a PNG, checking little more than that
 * a picture exists, is not tiny and can be written; nothing is compared with a stored image. Two
 * parameterized tests run once per look, and two plain tests walk the main window through the
 * themes and through ribbon mode. They mostly go through one helper that shows, grabs, saves and
 * then hides a window, so a step that needs the window visible afterwards must show it again. A
 * chosen theme outlasts the window it was chosen in, so tests that change it apply a fresh
 * settings store at the end.
 */
#include <QApplication>
#include <QDir>
#include <QFontDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/ui/ProgressDialog.h"
#include "core/ColumnSpec.h"
#include "filter/FilterSetStore.h"
#include "filter/ui/BatchFilterDialog.h"
#include "filter/ui/FilterSetupDialog.h"
#include "filter/ui/PostFilterDialog.h"
#include "import/run/TypedImport.h"
#include "import/ui/ImportDomainsDialog.h"
#include "import/ui/MultiRowEntryDialog.h"
#include "import/ui/SingleRowEntryDialog.h"
#include "misspell/ui/MisspellSettingsDialog.h"
#include "project/ProjectDocument.h"
#include "ui/AboutDialog.h"
#include "ui/ColorsFontDialog.h"
#include "ui/CommandBars.h"
#include "ui/MainWindowFixture.h"
#include "ui/SetupColumnsDialog.h"
#include "ui/ribbon/RibbonBar.h"
#include "ui/ribbon/RibbonButton.h"
#include "ui/ribbon/RibbonKeyTips.h"
#include "ui/ribbon/RibbonPage.h"
#include "ui/skin/ColorSchemeDialog.h"
#include "ui/theme/ThemeCatalog.h"
#include "ui/theme/ThemeEngine.h"
#include "watch/ui/WatchDialog.h"
#include "words/DictionarySettings.h"
#include "words/ui/CustomPhrasesDialog.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/DictionarySetupDialog.h"
#include "words/ui/DictionaryView.h"
#include "words/ui/QuickEditorDialog.h"
#include "words/ui/SplitIntoWordsDialog.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

// Shows the window at its natural size, lets it lay out and paint, and keeps a picture of it in
// the build folder so that a reviewer can see every window of the program without running it.
void shoot(QWidget& window, const QString& name) {
    // No event loop runs inside a test body, so the layout and paint events that show() posts are
    // delivered by hand before the grab.
    window.show();
    QApplication::processEvents();
    const QPixmap picture = window.grab();
    // A failed ASSERT returns from this helper only. The calling test goes on, and the window
    // stays shown because the hide() at the end is skipped.
    ASSERT_FALSE(picture.isNull()) << name.toStdString();
    // The bounds are exclusive: the smallest picture that passes is 101 by 61. This catches a
    // window that never got a real layout.
    EXPECT_GT(picture.width(), 100) << name.toStdString();
    EXPECT_GT(picture.height(), 60) << name.toStdString();
    // The macro must expand to a plain string literal, because QStringLiteral works on literals
    // only. mkpath also succeeds when the folder already exists, so each call can repeat it.
    const QString dir = QStringLiteral(ZANTRY_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(picture.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
        << name.toStdString();
    window.hide();
}

// The look the dialog pictures are taken in: the program's default, whose pictures carry no
// prefix, and each visual theme, whose pictures carry the theme's name in front.
struct Look {
    CommandId theme;
    QString prefix;
};

// The default look comes first with an empty prefix, then one look per catalogue theme. A menu
// text "Dark Gray" becomes "dark-gray-": lower case, spaces turned into hyphens, and a closing
// hyphen that separates it from the picture's name.
std::vector<Look> looks() {
    std::vector<Look> all = {{CommandId::None, QString()}};
    for (const Theme& theme : themes()) {
        all.push_back({theme.id, QString::fromLatin1(theme.menuText)
                                         .toLower()
                                         .replace(QLatin1Char(' '), QLatin1Char('-')) +
                                     QLatin1Char('-')});
    }
    return all;
}

// Holds what the parameterized tests share: switching to the look under test, naming its pictures
// and undoing the theme afterwards.
class ScreenshotsInLook : public ::testing::TestWithParam<Look> {
protected:
    // Picks the theme through the same command a user would choose. The default look has no
    // command, so nothing is chosen for it. The tests call this after startNew().
    void apply(MainWindowFixture& f) {
        if (GetParam().theme != CommandId::None) {
            f.choose(GetParam().theme);
        }
    }
    // With the prefix "blue-theme-", "about" gives "blue-theme-about"; in the default look it
    // stays "about". Without the prefix the looks would overwrite each other's files.
    QString named(const char* name) const { return GetParam().prefix + QString::fromLatin1(name); }
    // Runs after the test body has ended, even when an assertion cut it short, and so after the
    // body's own window fixture is gone. Applying from a store in which nothing was saved keeps
    // the look's theme from carrying over into the next test.
    void TearDown() override {
        MemorySettingsStore fresh;
        ThemeEngine(fresh, false).applyStored();
    }
};

TEST_P(ScreenshotsInLook, MainWindowAndEveryDialog) {
    MainWindowFixture f;
    f.startNew();
    apply(f);
    CommandLayer& layer = f.frame->layer();
    DomainList* list = layer.activeList();
    // Two of the entries carry a second line after a newline, so the list shows such rows beside
    // plain domains.
    const char* names[] = {"shopnow.com",   "greatcoffee.com", "techhub.com",  "Web Site\n!",
                           "A Bee Shop\n*", "bestdeal.net",    "cloudnine.com"};
    for (const char* n : names) {
        list->append(QString::fromLatin1(n));
    }
    // The names went straight into the list rather than through a command, so the views and the
    // status counts are brought up to date by hand before the picture.
    layer.refreshViews();
    layer.updateStatusCounts();
    f.frame->settle();
    f.frame->resize(1100, 720);
    shoot(*f.frame, named("main-window"));

    const QString store = filterSetsFilePath(layer.dataDirectory());
    QWidget* parent = f.frame.get();
    // Each entry pairs a picture name with a factory, so a window is built only when its turn
    // comes. The factories capture this test's locals by reference and must not outlive it.
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
        {"progress",
         [&] {
             auto p = std::make_unique<ProgressDialog>(nullptr);
             p->setProgressMessage(QStringLiteral("Extracting Data..."));
             p->setProgress(45);
             return p;
         }},
        {"add-domains",
         [&] {
             return std::make_unique<MultiRowEntryDialog>(
                 f.settings, translated(kAddDomainsTitle), translated(kAddDomainsPrompt),
                 QFont(QStringLiteral("Courier New")), parent);
         }},
        {"enter-the-name", [&] { return std::make_unique<SingleRowEntryDialog>(f.settings); }},
        {"import-domains", [&] { return std::make_unique<ImportDomainsDialog>(layer, parent); }},
        {"filter-setup",
         [&] {
             auto d = std::make_unique<FilterSetupDialog>(f.settings, f.ui, store, parent);
             d->open(f.frame->filterSettings());
             return d;
         }},
        {"post-filter",
         [&] {
             return std::make_unique<PostFilterDialog>(f.frame->postFilterOptions(), f.settings,
                                                       parent);
         }},
        {"batch-filter",
         [&] {
             return std::make_unique<BatchFilterDialog>(store, layer, f.frame->filterSettings(),
                                                        f.frame->postFilterOptions(), parent);
         }},
        {"misspell-settings",
         [&] { return std::make_unique<MisspellSettingsDialog>(MisspellKinds{}, parent); }},
        {"watch-for-lookalikes",
         [&] { return std::make_unique<WatchDialog>(WatchRequest{}, f.settings, f.ui, parent); }},
        {"colors-and-font",
         [&] {
             return std::make_unique<ColorsFontDialog>(f.settings, f.ui, f.dialogs,
                                                       QStringLiteral("List Ctrls"), parent);
         }},
        {"setup-columns",
         [&] {
             // The outer flag is false for "Mark" alone, so the dialog is pictured with choices in
             // both states.
             const QList<ColumnChoice> choices = {{{QStringLiteral("#"), 80, true}, true},
                                                  {{QStringLiteral("Domain"), 250, false}, true},
                                                  {{QStringLiteral("Mark"), 60, false}, false}};
             return std::make_unique<SetupColumnsDialog>(SetupColumnsDialog::Purpose::Display,
                                                         choices, parent);
         }},
        {"table-font",
         [&] {
             auto d = std::make_unique<QFontDialog>(parent);
             d->setCurrentFont(QFont(QStringLiteral("Arial"), 9, QFont::ExtraBold));
             return d;
         }},
        {"about", [&] { return std::make_unique<AboutDialog>(parent); }},
    };
    // Each window is destroyed at the end of its round, before the next is built and while the
    // frame that is parent to most of them still lives. Deleting a child takes it off its parent's
    // list, so the frame does not delete it again.
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QWidget> window = make();
        shoot(*window, named(name));
    }
    f.doc.setModified(false);
}

// The words feature: its dialogs, the window with the dictionary pane open on a loaded store,
// and the dictionary view.
TEST_P(ScreenshotsInLook, WordsDialogsAndDictionaryViews) {
    MainWindowFixture f;
    loadDictionaries(f.doc.dictionary(), f.settings);
    // Both paths are set after loadDictionaries has returned, so they play no part in that load.
    // The dictionary setup dialog below is given the same settings store.
    kExtraDictionariesSetting.set(f.settings, QStringLiteral("/home/user/lists/finance-terms.txt"));
    kUnusedDictionariesSetting.set(f.settings, QStringLiteral("/home/user/lists/old-slang.txt"));
    f.startNew();
    apply(f);
    CommandLayer& layer = f.frame->layer();
    for (const char* n : {"Best Deal .net", "Cloud Nine .com", "Qzxv .com\n!"}) {
        layer.activeList()->append(QString::fromLatin1(n));
    }
    layer.refreshViews();
    f.frame->settle();
    f.frame->resize(1100, 720);
    f.choose(CommandId::Dictionary);
    shoot(*f.frame, named("main-window-dictionary-pane"));

    QWidget* parent = f.frame.get();
    const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
        {"split-into-words",
         [&] { return std::make_unique<SplitIntoWordsDialog>(f.settings, parent); }},
        {"dictionary-quick-editor",
         [&] {
             // Written when this entry's turn comes, just before the editor is built from the same
             // settings. The value stays there for the entries that follow.
             kDictAddWordsSetting.set(f.settings, QStringLiteral("zantry\nfintech"));
             return std::make_unique<QuickEditorDialog>(f.settings, parent);
         }},
        {"setup-dictionaries",
         [&] {
             return std::make_unique<DictionarySetupDialog>(f.settings, f.ui,
                                                            layer.progressFactory(), parent);
         }},
        {"custom-phrases",
         [&] { return std::make_unique<CustomPhrasesDialog>(f.settings, parent); }},
        {"dictionary-view",
         [&] {
             // Made without a parent, so it is a top-level window and gets its size by hand. The
             // lightness test separates dark from light: a window colour of gray 32 gives 32/255,
             // about 0.13, and turns the theme colours on; white gives 1.0 and leaves them off.
             auto v = std::make_unique<DictionaryView>(
                 TableView::Services{f.settings, f.ui, layer.progressFactory()}, f.doc.dictionary(),
                 true);
             // As the window shows it: the theme's rows in a dark theme.
             v->list()->setThemeColors(
                 QApplication::palette().color(QPalette::Window).lightnessF() < 0.5);
             v->resize(500, 400);
             return v;
         }},
    };
    for (const auto& [name, make] : windows) {
        std::unique_ptr<QWidget> window = make();
        shoot(*window, named(name));
    }
}

// "dark-gray-" reads "DarkGray", "blue-theme-" "Blue".
std::string lookName(const ::testing::TestParamInfo<Look>& info) {
    // GoogleTest refuses an empty parameter name, so the look without a prefix needs a word of its
    // own.
    if (info.param.prefix.isEmpty()) {
        return "Default";
    }
    std::string name;
    // The prefix ends in a hyphen, so a plain split would yield an empty last part; it is skipped.
    // "dark-gray-" leaves "dark" and "gray".
    for (const QString& word : info.param.prefix.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        // Hyphens are not allowed in test names, hence the joined capitals. Names must also be
        // unique, so two menu texts that differ only by the word "theme" would clash.
        if (word != QLatin1String("theme")) {
            name += word.left(1).toUpper().toStdString() + word.mid(1).toStdString();
        }
    }
    return name;
}

// A theme added to the catalogue gets its pictures from both parameterized tests without a change
// here.
INSTANTIATE_TEST_SUITE_P(Screenshots, ScreenshotsInLook, ::testing::ValuesIn(looks()), lookName);

// The main window in each visual theme, with a list of names, a selection and the Styles menu
// open, and the colour-scheme dialog in a light and a dark theme.
TEST(Screenshots, EveryVisualThemeAndTheColorSchemeDialog) {
    MainWindowFixture f;
    f.startNew();
    CommandLayer& layer = f.frame->layer();
    DomainList* list = layer.activeList();
    const char* names[] = {"shopnow.com",   "greatcoffee.com", "techhub.com",   "Web Site\n!",
                           "A Bee Shop\n*", "bestdeal.net",    "cloudnine.com", "blue-ocean.org"};
    for (const char* n : names) {
        list->append(QString::fromLatin1(n));
    }
    layer.refreshViews();
    // These commands run once, and the same frame then goes through all the themes. Whatever a
    // round changes, such as ribbon mode or button size, it must put back before the next.
    f.choose(CommandId::DuplicateList);
    f.choose(CommandId::Dictionary);
    f.frame->settle();
    f.frame->resize(1100, 640);
    for (const Theme& theme : themes()) {
        f.choose(theme.id);
        // The number is the command's enum value, so renumbering the commands renames the files. A
        // theme with value 7 and the text "Dark Gray" would give "theme-7-dark-gray".
        const QString name = QStringLiteral("theme-%1-%2")
                                 .arg(int(theme.id))
                                 .arg(QString::fromLatin1(theme.menuText)
                                          .toLower()
                                          .replace(QLatin1Char(' '), QLatin1Char('-')));
        shoot(*f.frame, name);
        // The ribbon fits its groups to the width once the shown window has been laid out.
        f.frame->setRibbonMode(true);
        // The previous picture left the frame hidden, and the ribbon needs a shown window to fit
        // itself.
        f.frame->show();
        // Handling a layout event can post further ones, so the queue is emptied several times
        // rather than once.
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
        }
        shoot(*f.frame, name + QStringLiteral("-ribbon"));
        f.frame->hide();
        f.frame->setRibbonMode(false);
        // A menu is a top-level widget and can be pictured like any window. This comes after
        // ribbon mode is switched off again.
        if (QMenu* styles = f.frame->commandBars()->menu(QStringLiteral("Styles"))) {
            shoot(*styles, name + QStringLiteral("-menu"));
        }
        QToolTip::showText(QPoint(200, 200), QStringLiteral("Run the domain filter"),
                           f.frame.get());
        // QToolTip gives no access to the widget it shows, so the label is searched for by the
        // object name Qt gives it. It is saved directly, into the folder that the earlier pictures
        // of this round created.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) {
                w->grab().save(QStringLiteral(ZANTRY_SCREENSHOT_DIR "/") + name +
                               QStringLiteral("-tooltip.png"));
            }
        }
        QToolTip::hideText();
        // Small buttons show the theme's own icon size, 16 or 20 pixels.
        if (theme.id == CommandId::BlueTheme || theme.id == CommandId::ModernWhiteTheme) {
            // The command is a toggle: the first choice switches to small buttons, the second
            // restores the large ones for the following themes.
            f.choose(CommandId::LargeButtons);
            shoot(*f.frame, name + QStringLiteral("-small-buttons"));
            f.choose(CommandId::LargeButtons);
        }
        if (theme.id == CommandId::BlueTheme || theme.id == CommandId::DarkGrayTheme) {
            // The step is queued before the command is chosen, because the dialog is created and
            // answered while that command runs. The picture is therefore taken inside the step,
            // and the returned code closes the matter as accepted. The name is captured by value,
            // the rest by reference.
            f.dialogs.steps.push_back([&, name](QDialog& d) {
                const QPixmap picture = d.grab();
                EXPECT_TRUE(picture.save(QStringLiteral(ZANTRY_SCREENSHOT_DIR "/") + name +
                                         QStringLiteral("-color-scheme.png")));
                return int(QDialog::Accepted);
            });
            f.choose(CommandId::Themes);
        }
    }
    // A plain TEST has no TearDown of this suite to reset the theme, so it is done here as the
    // last step.
    MemorySettingsStore fresh;
    ThemeEngine(fresh, false).applyStored();
}

// The main window in ribbon mode: both tabs, the key tips, and the Save button's drop-down.
TEST(Screenshots, RibbonMode) {
    MainWindowFixture f;
    loadDictionaries(f.doc.dictionary(), f.settings);
    f.startNew();
    CommandLayer& layer = f.frame->layer();
    for (const char* n : {"shopnow.com", "greatcoffee.com", "techhub.com", "Web Site\n!"}) {
        layer.activeList()->append(QString::fromLatin1(n));
    }
    layer.refreshViews();
    f.frame->settle();
    f.frame->setRibbonMode(true);
    f.frame->resize(1100, 720);
    // The ribbon fits its groups, and key tips stand where the controls are, once the shown
    // window has been laid out.
    const auto showLaidOut = [&f] {
        // Needed again before each key tip picture, since every picture hides the frame when it is
        // done.
        f.frame->show();
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
        }
    };
    showLaidOut();
    shoot(*f.frame, QStringLiteral("main-window-ribbon"));

    RibbonBar* ribbon = f.frame->findChild<RibbonBar*>();
    // The pointer is used from here on, so a missing ribbon ends the test instead of crashing it.
    ASSERT_NE(ribbon, nullptr);
    showLaidOut();
    ribbon->keyTips()->showTabs();
    // The frame is already visible, so the show() inside the helper changes nothing and the tips
    // stay up for the grab.
    shoot(*f.frame, QStringLiteral("main-window-ribbon-key-tips"));
    showLaidOut();
    ribbon->keyTips()->showControls();
    shoot(*f.frame, QStringLiteral("main-window-ribbon-control-tips"));
    // Takes the tips away so that they do not cover the drop-down picture.
    ribbon->keyTips()->hide();

    // A dropped menu is a window of its own: it is drawn into the picture where it opens.
    for (QWidget* control : ribbon->currentPage()->controls()) {
        // The cast gives null for controls of other kinds. Only the first button that has a menu
        // is pictured; the loop then stops.
        auto* button = qobject_cast<RibbonButton*>(control);
        if (button && button->menu()) {
            f.frame->show();
            // popup() returns at once, unlike exec(), so the test can go on to grab the open menu.
            // It takes screen coordinates, hence mapToGlobal.
            button->menu()->popup(button->mapToGlobal(button->rect().bottomLeft()));
            QApplication::processEvents();
            QPixmap picture = f.frame->grab();
            // Grabbing the frame draws the frame and its children only, so the menu is painted on
            // top. The position is now relative to the frame: a button at (300, 40) that is 60
            // high has its bottom left at (0, 59), which puts the menu at (300, 99).
            QPainter painter(&picture);
            painter.drawPixmap(button->mapTo(f.frame.get(), button->rect().bottomLeft()),
                               button->menu()->grab());
            // Painting has to be finished before the pixmap is saved.
            painter.end();
            button->menu()->hide();
            EXPECT_TRUE(picture.save(QStringLiteral(ZANTRY_SCREENSHOT_DIR) +
                                     QStringLiteral("/main-window-ribbon-split-menu.png")));
            f.frame->hide();
            break;
        }
    }

    // Pages count from 0, so this is the second tab.
    ribbon->setCurrentIndex(1);
    shoot(*f.frame, QStringLiteral("main-window-ribbon-dictionaries"));
    f.doc.setModified(false);
}

}  // namespace
}  // namespace zantry
