/*
 * Keeps settings in a single QSettings object and converts between its variants and the store's
 * integer-or-string values. Both reading and writing first check the two names, then match them,
 * ignoring case, against the names already stored. A read tries the exact spelling before it
 * searches; a write always searches, so that it updates an existing entry whose spelling differs
 * in case.
 */
#include "app/QSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "app/KindedIniFormat.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

QSettings::Format kindedFormat() {
    // Each call of registerFormat adds another format to a small, fixed number of slots, so the
    // static registers it once and later stores share the result.
    static const QSettings::Format format =
        QSettings::registerFormat(u"ini"_s, readKindedIni, writeKindedIni);
    return format;
}

QSettings::Format userStoreFormat() {
#if defined(Q_OS_WIN)
    return QSettings::NativeFormat;
#else
    return kindedFormat();
#endif
}

bool validName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// The stored spelling of `name` among `names`, compared ignoring case.
QString storedName(const QStringList& names, const QString& name) {
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            return n;
        }
    }
    // The null string stands for "no match"; callers can test isEmpty() because validName() has
    // already refused empty names.
    return QString();
}

// The value of `key` in `section`, both names compared ignoring case.
QVariant valueIgnoringCase(QSettings& settings, const QString& section, const QString& key) {
    const QString group = storedName(settings.childGroups(), section);
    if (group.isEmpty()) {
        return QVariant();
    }
    settings.beginGroup(group);
    // childKeys() and value() work relative to the current group, so both must run before
    // endGroup(), which restores the object for the next caller.
    const QString name = storedName(settings.childKeys(), key);
    const QVariant v = name.isEmpty() ? QVariant() : settings.value(name);
    settings.endGroup();
    return v;
}

}  // namespace

QSettingsStore::QSettingsStore()
    : settings_(userStoreFormat(), QSettings::UserScope, kCompanyKey.toString(),
                kApplicationTitle.toString()) {
    // Only the user's own store counts, not a company-wide or system-wide one.
    settings_.setFallbacksEnabled(false);
}

QSettingsStore::QSettingsStore(const QString& filePath) : settings_(filePath, kindedFormat()) {
    settings_.setFallbacksEnabled(false);
    // Opening with WriteOnly truncates, so an existing store must not get here.
    if (!QFileInfo::exists(filePath)) {
        QFile file(filePath);
        static_cast<void>(file.open(QIODevice::WriteOnly));
    }
}

std::optional<SettingsStore::Value> QSettingsStore::read(const QString& section,
                                                         const QString& key) const {
    if (!validName(section) || !validName(key)) {
        return std::nullopt;
    }
    // A name read as it was written is found directly; only another spelling needs the search
    // through every name, which made reading many keys of one section quadratic.
    QVariant v = settings_.value(section + u'/' + key);
    if (!v.isValid()) {
        v = valueIgnoringCase(settings_, section, key);
    }
    switch (v.typeId()) {
        case QMetaType::Int:
            return Value(v.toInt());
        case QMetaType::UInt:
            // Keeps the 32 bits and reads them as signed: 4294967295 comes back as -1.
            return Value(static_cast<qint32>(v.toUInt()));
        case QMetaType::QString:
            return Value(v.toString());
        default:
            // An invalid variant, meaning no such key, ends here together with types the store
            // does not use.
            return std::nullopt;
    }
}

void QSettingsStore::write(const QString& section, const QString& key, const Value& value) {
    if (!validName(section) || !validName(key)) {
        qWarning("Settings name not stored: \"%s\" / \"%s\"", qUtf8Printable(section),
                 qUtf8Printable(key));
        return;
    }
    QString group = storedName(settings_.childGroups(), section);
    if (group.isEmpty()) {
        group = section;
    }
    settings_.beginGroup(group);
    // Looked up after beginGroup() so that only this section's keys are compared. With "Run Count"
    // stored, writing "run count" updates that entry instead of adding a second one.
    QString name = storedName(settings_.childKeys(), key);
    if (name.isEmpty()) {
        name = key;
    }
    // The variant's type decides the stored type, and read() relies on that to tell numbers from
    // text.
    if (const qint32* i = std::get_if<qint32>(&value)) {
        settings_.setValue(name, *i);
    } else {
        settings_.setValue(name, std::get<QString>(value));
    }
    settings_.endGroup();
}

bool QSettingsStore::sync() {
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

QString QSettingsStore::location() const {
    return settings_.fileName();
}

}  // namespace zantry
