/*
 * Turns a ZIP archive into a SkinPackage: the archive is unpacked within fixed limits into a
 * temporary folder, file names become scheme names, and each scheme's colours are read as INI
 * text. The folder is deleted when readSkinPackage returns, so the result holds the colours
 * themselves and no paths. A scheme without valid colours is still listed, with an empty colour
 * map.
 */
#include "ui/skin/SkinPackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>

#include "core/TextRules.h"
#include "import/ZipArchive.h"

namespace zantry {

namespace {

// A package holds a few schemes of a few hundred bytes each; anything far larger is no package
// of ours and is not unpacked at all.
constexpr ZipLimits kPackageLimits{64, quint64(1) << 20, quint64(16) << 20};
constexpr qint64 kMaxSchemeBytes = 64 * 1024;

QMap<QString, QColor> readSchemeColors(const QString& path) {
    QMap<QString, QColor> colors;
    if (QFileInfo(path).size() > kMaxSchemeBytes) {
        return colors;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Colors"));
    const QStringList keys = ini.childKeys();
    for (const QString& key : keys) {
        // QSettings splits a value with commas into a list, whose toString() is empty, so
        // "47,111,192" is dropped like any other unreadable colour.
        const QColor color(ini.value(key).toString().trimmed());
        if (color.isValid()) {
            colors.insert(key, color);
        }
    }
    return colors;
}

}  // namespace

QString schemeFileName(const QString& memberName) {
    const QLatin1String suffix("_INI");
    if (!memberName.endsWith(suffix, Qt::CaseInsensitive)) {
        return {};
    }
    // "NORMALBLUE_INI" loses its four-character suffix and becomes "normalblue.ini".
    const QString name =
        text::lowerAscii(QStringView(memberName).chopped(suffix.size())) + QLatin1String(".ini");
    return name == QLatin1String("themes.ini") ? QString() : name;
}

QString schemeDisplayName(const QString& fileName) {
    QString name = fileName;
    name.remove(QLatin1String("normal"), Qt::CaseInsensitive);
    name.remove(QLatin1String(".ini"), Qt::CaseInsensitive);
    // Skipping empty parts guarantees that each word has a first character, so word[0] below is
    // valid.
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words) {
        word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

std::optional<SkinPackage> readSkinPackage(const QString& path) {
    QTemporaryDir folder;
    if (!folder.isValid() || !QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    const ZipUnpackResult unpacked = unpackZipArchive(path, folder.path(), kPackageLimits);
    if (unpacked.status != ZipUnpackResult::Status::Unpacked) {
        return std::nullopt;
    }
    // Member names come from the archive; only files at its top level, as the unpack wrote
    // them, are looked at.
    const QStringList members = QDir(folder.path()).entryList(QDir::Files | QDir::NoSymLinks);
    SkinPackage package;
    for (const QString& member : std::as_const(members)) {
        const QString scheme = schemeFileName(member);
        // Names differing only in case, such as "BLUE_INI" and "blue_ini", give the same scheme
        // name; the first one listed wins.
        if (scheme.isEmpty() || package.colors.contains(scheme)) {
            continue;
        }
        package.schemes.append(scheme);
        package.colors.insert(scheme, readSchemeColors(QDir(folder.path()).filePath(member)));
    }
    // SkinManager numbers the schemes by their position here, so the order must come out the same
    // at each read.
    std::sort(package.schemes.begin(), package.schemes.end());
    return package;
}

}  // namespace zantry
