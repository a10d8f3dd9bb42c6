#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "ui/CommandBars.h"
#include "ui/MainWindowFixture.h"
#include "ui/skin/ColorSchemeDialog.h"
#include "ui/skin/SkinManager.h"
#include "ui/skin/SkinPackage.h"
#include "ui/theme/ThemeEngine.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

QString fixture(const char* name) {
    return QStringLiteral(ZANTRY_TEST_DATA "/skins/") + QLatin1String(name);
}

QString setting(const SettingsStore& s, const char* key) {
    return s.getSettingString(QStringLiteral("Settings"), QLatin1String(key), QStringLiteral("?"));
}

const QStringList kDefaultSchemes = {
    QStringLiteral("normalforest.ini"), QStringLiteral("normalgraphite.ini"),
    QStringLiteral("normalocean.ini"), QStringLiteral("normalsunset.ini")};

TEST(SkinPackage, SchemeNamesAndTheirDisplayNames) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"NORMALBLUE_INI", "normalblue.ini", "Blue"},
        {"Normal Dark Teal_INI", "normal dark teal.ini", "Dark Teal"},
        {"OFFICE2007_INI", "office2007.ini", "Office2007"},
        {"lower_ini", "lower.ini", "Lower"},
        {"THEMES_INI", "", ""},
        {"themes_INI", "", ""},
        {"readme.txt", "", ""},
        {"NORMALBLUE_INI.bak", "", ""},
    };
    for (const auto& [member, file, shown] : cases) {
        EXPECT_EQ(schemeFileName(QLatin1String(member)), QLatin1String(file)) << member;
        if (*file) {
            EXPECT_EQ(schemeDisplayName(QLatin1String(file)), QLatin1String(shown)) << member;
        }
    }
}

// A fixture package: its schemes in name order, without "themes.ini" and what ends otherwise,
// with their colours; a colour that is no colour is left out, and a member that would land
// outside the unpack folder is neither written nor listed.
TEST(SkinPackage, ReadsSchemesAndColoursAndNothingElse) {
    QTemporaryDir around;
    const QString copy = around.filePath(QStringLiteral("inner/two-schemes.cjstyles"));
    ASSERT_TRUE(QDir().mkpath(around.filePath(QStringLiteral("inner"))));
    ASSERT_TRUE(QFile::copy(fixture("two-schemes.cjstyles"), copy));
    const std::optional<SkinPackage> package = readSkinPackage(copy);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->schemes,
              (QStringList{QStringLiteral("lower.ini"), QStringLiteral("normal dark teal.ini"),
                           QStringLiteral("normalred.ini")}));
    const auto teal = package->colors.value(QStringLiteral("normal dark teal.ini"));
    EXPECT_EQ(teal.value(QStringLiteral("Accent")), QColor(0x0d, 0x5c, 0x5c));
    EXPECT_FALSE(teal.contains(QStringLiteral("Text")));
    EXPECT_EQ(QDir(around.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(around.filePath(QStringLiteral("ESCAPED_INI"))));
}

// A skin fixture: a settings store, a theme engine and a data directory of its own.
struct SkinFixture : ::testing::Test {
    void TearDown() override { ThemeEngine(settings, false).applyStored(); }
    QString defaultPath() const {
        return dataDir.filePath(QStringLiteral("styles/quarrion.wvstyles"));
    }
    MemorySettingsStore settings;
    ThemeEngine theme{settings, false};
    QTemporaryDir dataDir;
    SkinManager skin{settings, theme, dataDir.path() + QLatin1Char('/')};
};

// Whatever "Skin Style" names, a package that cannot be read as one gives way to the default
// package, with its schemes, and nothing breaks.
TEST_F(SkinFixture, AnUnreadablePackageFallsBackToTheDefault) {
    for (const char* name :
         {"truncated.wvstyles", "not-a-zip.wvstyles", "inflates.wvstyles", "missing.wvstyles"}) {
        settings.writeSettingString(QStringLiteral("Settings"), QStringLiteral("Skin Style"),
                                    fixture(name));
        skin.load();
        EXPECT_EQ(skin.packagePath(), defaultPath()) << name;
        EXPECT_EQ(skin.package().schemes, kDefaultSchemes) << name;
    }
    // A scheme the package does not hold reads as "System Default".
    settings.writeSettingString(QStringLiteral("Settings"), QStringLiteral("Color Scheme"),
                                QStringLiteral("normalnone.ini"));
    skin.load();
    EXPECT_EQ(skin.scheme(), QStringLiteral("System Default"));
    EXPECT_EQ(skin.schemeSelection(), 0);
}

// The default package is written into "styles" when it is missing, and over a damaged copy the
// first time in a run; deleting it brings it back at the next load.
TEST_F(SkinFixture, TheDefaultPackageIsWrittenAndRestored) {
    ASSERT_TRUE(QDir().mkpath(dataDir.filePath(QStringLiteral("styles"))));
    QFile damaged(defaultPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("damaged");
    damaged.close();
    skin.load();
    EXPECT_EQ(skin.package().schemes, kDefaultSchemes);
    QFile written(defaultPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("PK"));
    written.close();

    ASSERT_TRUE(QFile::remove(defaultPath()));
    skin.load();
    EXPECT_TRUE(QFile::exists(defaultPath()));
    EXPECT_EQ(skin.package().schemes, kDefaultSchemes);
}

// A package without schemes, or a file that is no package, is refused and changes nothing.
TEST_F(SkinFixture, APackageWithoutSchemesIsRefused) {
    skin.load();
    for (const char* name : {"no-schemes.wvstyles", "truncated.wvstyles"}) {
        EXPECT_FALSE(skin.usePackage(fixture(name))) << name;
        EXPECT_EQ(skin.packagePath(), defaultPath());
        EXPECT_EQ(setting(settings, "Skin Style"), QStringLiteral("?"));
    }
    EXPECT_TRUE(skin.usePackage(fixture("two-schemes.cjstyles")));
    EXPECT_EQ(setting(settings, "Skin Style"), fixture("two-schemes.cjstyles"));
}

// Without a data directory the default package has no place: nothing is written where the
// program happens to run, and the theme shows without a scheme.
TEST(SkinManager, WithoutADataDirectoryNothingIsWritten) {
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd.path()));
    MemorySettingsStore settings;
    ThemeEngine theme(settings, false);
    SkinManager skin(settings, theme, QString());
    skin.load();
    EXPECT_TRUE(skin.package().schemes.isEmpty());
    EXPECT_TRUE(QDir(cwd.path()).isEmpty());
    QDir::setCurrent(before);
    theme.applyStored();
}

// "Select Color Scheme", reached through its command: every control takes effect at once and
// "Close" only closes.
TEST(ColorSchemeDialog, EveryControlTakesEffectAtOnce) {
    MainWindowFixture f;
    f.startNew();
    f.ui.files.push_back(fixture("two-schemes.cjstyles"));
    bool ran = false;
    f.dialogs.steps.push_back([&](QDialog& d) {
        ran = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Color Scheme"));
        auto* schemes = d.findChild<QComboBox*>(QStringLiteral("schemes"));
        EXPECT_TRUE(d.findChild<QLabel*>() != nullptr);
        EXPECT_EQ(schemes->count(), 5);
        EXPECT_EQ(schemes->itemText(0), QStringLiteral("System Default"));
        EXPECT_EQ(schemes->itemText(3), QStringLiteral("Ocean"));
        ThemeEngine& engine = *f.frame->themeEngine();

        schemes->setCurrentIndex(3);
        Q_EMIT schemes->activated(3);
        EXPECT_EQ(setting(f.settings, "Color Scheme"), QStringLiteral("normalocean.ini"));
        EXPECT_EQ(f.settings.getSettingInt(QStringLiteral("Settings"),
                                           QStringLiteral("Color Scheme Selection"), -1),
                  3);
        EXPECT_EQ(engine.colors().accent, QColor(0x0b, 0x6e, 0x99));
        EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), QColor(0x0b, 0x6e, 0x99));

        d.findChild<QPushButton*>(QStringLiteral("loadStyle"))->click();
        EXPECT_EQ(f.ui.fileRequests.size(), 1);
        EXPECT_EQ(f.ui.fileRequests.value(0).filter,
                  QStringLiteral("Supported Style Files (*.wvstyles;*.cjstyles)|*.wvstyles;"
                                 "*.cjstyles|Style Files (*.wvstyles)|*.wvstyles|CJ Style Files "
                                 "(*.cjstyles)|*.cjstyles|All Files (*.*)|*.*||"));
        EXPECT_EQ(schemes->count(), 4);
        EXPECT_EQ(schemes->itemText(2), QStringLiteral("Dark Teal"));
        EXPECT_EQ(schemes->currentIndex(), 0);
        EXPECT_EQ(setting(f.settings, "Color Scheme"), QStringLiteral("System Default"));
        EXPECT_NE(engine.colors().accent, QColor(0x0b, 0x6e, 0x99));

        d.findChild<QPushButton*>(QStringLiteral("defaultStyle"))->click();
        EXPECT_EQ(schemes->count(), 5);
        EXPECT_TRUE(
            setting(f.settings, "Skin Style").endsWith(QStringLiteral("quarrion.wvstyles")));

        CommandBars* bars = f.frame->commandBars();
        d.findChild<QCheckBox*>(QStringLiteral("labels"))->click();
        EXPECT_FALSE(bars->toolbarLabels());
        EXPECT_EQ(bars->standardBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
        d.findChild<QCheckBox*>(QStringLiteral("large"))->click();
        EXPECT_EQ(bars->standardBar()->iconSize(), QSize(16, 16));
        d.findChild<QCheckBox*>(QStringLiteral("ribbon"))->click();
        EXPECT_EQ(
            f.settings.getSettingInt(QStringLiteral("Settings"), QStringLiteral("Use Ribbon"), 0),
            1);
        d.findChild<QPushButton*>(QStringLiteral("close"))->click();
        return d.result();
    });
    f.choose(CommandId::Themes);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(f.dialogs.unexpected.isEmpty());
    EXPECT_EQ(
        f.settings.getSettingInt(QStringLiteral("Settings"), QStringLiteral("Toolbar Labels"), 1),
        0);
    ThemeEngine(f.settings, false).applyStored();
}

}  // namespace
}  // namespace zantry
