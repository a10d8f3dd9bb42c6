/*
 * Keeps track of the skin package in use and passes the colours of its chosen scheme to the theme
 * engine. The package is held in memory, while the scheme's name is read from the settings
 * whenever it is needed, so a method that changes the scheme stores the name first and calls
 * applyScheme() afterwards. Until load() or usePackage() has run, the package is empty and the
 * scheme counts as "System Default".
 */
#include "ui/skin/SkinManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Setting.h"
#include "core/SafeSave.h"
#include "ui/theme/ThemeEngine.h"

// Qt's resource initialiser must be called from the global namespace.
static void initSkinResources() {
    // The macro declares a function at the place where it is used; inside a namespace that
    // declaration would name a different function, and the link would fail.
    Q_INIT_RESOURCE(skins);
}

namespace zantry {

namespace {

// "" stands for the default package, whose place depends on the data directory.
constexpr Setting<QString> kSkinStyleSetting{kSettingsSection, u"Skin Style"};
constexpr Setting<QString> kColorSchemeSetting{kSettingsSection, u"Color Scheme",
                                               kSystemDefaultScheme};
// The index is stored beside the name, but the scheme is looked up by name, so an index that no
// longer fits the package cannot select a wrong scheme.
constexpr Setting<qint32> kColorSchemeSelectionSetting{kSettingsSection, u"Color Scheme Selection",
                                                       0};

const QString kStylesFolder = QStringLiteral("styles");

bool isPackageName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("wvstyles"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QLatin1String("cjstyles"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Nothing is read or applied yet; that is left to load(). The settings and the theme engine are
// held by reference and must outlive this object.
SkinManager::SkinManager(SettingsStore& settings, ThemeEngine& theme, QString dataDirectory)
    : settings_(settings), theme_(theme), dataDirectory_(std::move(dataDirectory)) {}

QString SkinManager::defaultPackagePath() const {
    // Without a data directory there is no place for it; a relative path would land wherever
    // the program was started.
    if (dataDirectory_.isEmpty()) {
        return {};
    }
    return QDir(dataDirectory_)
        .filePath(kStylesFolder + QLatin1Char('/') + QString::fromUtf16(kDefaultSkinFileName));
}

bool SkinManager::ensureDefaultPackage() {
    // The static makes the registration run once, on the first call, and it has to come before the
    // ":/styles/" file is opened below.
    static const bool loaded = (initSkinResources(), true);
    Q_UNUSED(loaded);
    const QString path = defaultPackagePath();
    if (path.isEmpty()) {
        return false;
    }
    // An existing file is not enough on the first call: the copy is replaced then, so that it
    // matches the one inside the program. Later calls write only when the file has gone.
    if (writtenThisRun_ && QFileInfo::exists(path)) {
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QFile source(QStringLiteral(":/styles/") + QString::fromUtf16(kDefaultSkinFileName));
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    SafeSaveFile target(path);
    // A short write counts as a failure just as an error does. The flag below is set after the
    // commit, so a failed attempt is repeated on the next call.
    if (!target.open(QIODevice::WriteOnly) || target.write(source.readAll()) != source.size() ||
        !commitSafely(target)) {
        return false;
    }
    writtenThisRun_ = true;
    return true;
}

void SkinManager::load() {
    // Comes before the setting is read because "Skin Style" may itself name the default package,
    // which must exist by then. A failure is not fatal: the reads below cope with a missing file.
    ensureDefaultPackage();
    QString path = kSkinStyleSetting.get(settings_);
    std::optional<SkinPackage> package;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        package = readSkinPackage(path);
    }
    // Reached when the setting is empty, its file is gone or the file cannot be read. The setting
    // is left alone, so the chosen package returns once its file can be read again.
    if (!package) {
        path = defaultPackagePath();
        package = readSkinPackage(path);
    }
    packagePath_ = path;
    package_ = package ? *package : SkinPackage{};
    applyScheme();
}

QString SkinManager::scheme() const {
    const QString stored = kColorSchemeSetting.get(settings_);
    return package_.colors.contains(stored) ? stored : QString::fromUtf16(kSystemDefaultScheme);
}

int SkinManager::schemeSelection() const {
    // indexOf() gives -1 for "System Default", which becomes 0; the second scheme of a package has
    // index 1 and becomes 2.
    return int(package_.schemes.indexOf(scheme())) + 1;
}

void SkinManager::useDefaultStyle() {
    kSkinStyleSetting.set(settings_, defaultPackagePath());
    kColorSchemeSetting.set(settings_, QString::fromUtf16(kSystemDefaultScheme));
    kColorSchemeSelectionSetting.set(settings_, 0);
    load();
}

bool SkinManager::usePackage(const QString& path) {
    if (!isPackageName(path)) {
        return false;
    }
    // Read into a local first, so that a refused file leaves the settings and the current package
    // untouched.
    const std::optional<SkinPackage> package = readSkinPackage(path);
    if (!package || package->schemes.isEmpty()) {
        return false;
    }
    kSkinStyleSetting.set(settings_, path);
    kColorSchemeSetting.set(settings_, QString::fromUtf16(kSystemDefaultScheme));
    kColorSchemeSelectionSetting.set(settings_, 0);
    packagePath_ = path;
    package_ = *package;
    applyScheme();
    return true;
}

void SkinManager::selectScheme(int selection) {
    // Anything outside 1 to the number of schemes means "System Default": with two schemes, 2
    // picks the last one, while 0, 3 and -1 all fall back.
    const QString scheme = selection > 0 && selection <= package_.schemes.size()
                               ? package_.schemes.at(selection - 1)
                               : QString::fromUtf16(kSystemDefaultScheme);
    kColorSchemeSetting.set(settings_, scheme);
    // schemeSelection() reads back the name stored just above; in the reverse order the previous
    // scheme's index would be saved.
    kColorSchemeSelectionSetting.set(settings_, schemeSelection());
    applyScheme();
}

void SkinManager::applyScheme() {
    // "System Default" has no entry in the map, so value() gives an empty set of colours, which
    // replaces the earlier overlay and brings back the theme's own.
    theme_.setSchemeColors(package_.colors.value(scheme()));
}

}  // namespace zantry
