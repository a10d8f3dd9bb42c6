#include "app/KindedIniFormat.h"

#include <QFileDevice>
#include <QMap>
#include <QStringList>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

QString escaped(QStringView s, bool quote) {
    QString out;
    out.reserve(s.size() + 2);
    for (QChar c : s) {
        switch (c.unicode()) {
            case u'\\':
                out += u"\\\\"_s;
                break;
            case u'\n':
                out += u"\\n"_s;
                break;
            case u'\r':
                out += u"\\r"_s;
                break;
            case u'"':
                out += quote ? u"\\\""_s : u"\""_s;
                break;
            default:
                out += c;
        }
    }
    return quote ? u'"' + out + u'"' : out;
}

QChar unescapedChar(QChar c) {
    switch (c.unicode()) {
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        default:
            return c;
    }
}

QString unescaped(QStringView s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            out += unescapedChar(s[++i]);
        } else {
            out += s[i];
        }
    }
    return out;
}

// Reads a quoted string starting at `pos` (on the opening quote); leaves `pos` after the closing
// one. Nothing when the quote is not closed.
std::optional<QString> readQuoted(QStringView line, qsizetype& pos) {
    QString out;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        if (line[i] == u'\\' && i + 1 < line.size()) {
            out += unescapedChar(line[++i]);
        } else if (line[i] == u'"') {
            pos = i + 1;
            return out;
        } else {
            out += line[i];
        }
    }
    return std::nullopt;
}

std::optional<qint32> readDword(QStringView text) {
    static constexpr QStringView kPrefix = u"dword:";
    if (!text.startsWith(kPrefix, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    const QStringView digits = text.mid(kPrefix.size());
    bool ok = false;
    const uint v = digits.toUInt(&ok, 16);
    if (!ok || digits.isEmpty() || digits.size() > 8 || digits.startsWith(u'+') ||
        digits.startsWith(u'-')) {
        return std::nullopt;
    }
    return static_cast<qint32>(v);
}

// The name QSettings knows a value by: section and key joined by '/', where a '/' in either
// also separates groups, so empty groups (leading, trailing or doubled slashes) fall away.
// Kept as written, such a name could be reached by no lookup and would not read back the same
// once saved.
QString settingsName(const QString& section, const QString& key) {
    return QString(section + u'/' + key).split(u'/', Qt::SkipEmptyParts).join(u'/');
}

}  // namespace

// Hand-edited files are read leniently: lines that make no sense are skipped rather than
// failing the whole file, and an unquoted key or value is taken as it stands.
bool readKindedIni(QIODevice& device, QSettings::SettingsMap& map) {
    const QString text = QString::fromUtf8(device.readAll());
    QString section;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
            continue;
        }
        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.lastIndexOf(u']');
            if (close > 0) {
                section = unescaped(trimmed.mid(1, close - 1));
            }
            continue;
        }
        QString key;
        qsizetype pos = 0;
        if (trimmed.startsWith(u'"')) {
            std::optional<QString> quoted = readQuoted(trimmed, pos);
            if (!quoted) {
                continue;
            }
            key = std::move(*quoted);
            while (pos < trimmed.size() && trimmed[pos].isSpace()) {
                ++pos;
            }
            if (pos >= trimmed.size() || trimmed[pos] != u'=') {
                continue;
            }
        } else {
            pos = trimmed.indexOf(u'=');
            if (pos < 0) {
                continue;
            }
            key = trimmed.left(pos).trimmed().toString();
        }
        const QStringView rawValue = trimmed.mid(pos + 1).trimmed();
        QVariant value;
        if (const std::optional<qint32> i = readDword(rawValue)) {
            value = *i;
        } else if (rawValue.startsWith(u'"')) {
            qsizetype end = 0;
            std::optional<QString> s = readQuoted(rawValue, end);
            value = s ? *s : rawValue.toString();
        } else {
            value = rawValue.toString();
        }
        const QString name = settingsName(section, key);
        if (!name.isEmpty()) {
            map.insert(name, value);
        }
    }
    return true;
}

bool writeKindedIni(QIODevice& device, const QSettings::SettingsMap& map) {
    // Every name we write has exactly one '/', between section and key.
    QMap<QString, QStringList> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        const QVariant& v = it.value();
        QString value;
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
                value = u"dword:"_s + QString::number(v.toUInt(), 16).rightJustified(8, u'0');
                break;
            default:
                value = escaped(v.toString(), true);
        }
        sections[section].append(escaped(key, true) + u'=' + value);
    }
    QString out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!it.key().isEmpty()) {
            if (!out.isEmpty()) {
                out += u'\n';
            }
            out += u'[' + escaped(it.key(), false) + u"]\n"_s;
        }
        for (const QString& line : it.value()) {
            out += line + u'\n';
        }
    }
    const QByteArray bytes = out.toUtf8();
    if (device.write(bytes) != bytes.size()) {
        return false;
    }
    // QSettings commits its save file after us; a write error that only shows when the last
    // bytes are flushed (a full disk) must stop it from replacing the old file.
    auto* file = qobject_cast<QFileDevice*>(&device);
    return !file || (file->flush() && file->error() == QFileDevice::NoError);
}

}  // namespace zantry
