#include "filter/PostFilter.h"

#include "app/SettingsStore.h"

namespace zantry {

namespace {

const QString kSection = QStringLiteral("Settings");

}  // namespace

void PostFilterOptions::apply(QStringView entry, QString& out) const {
    QStringView name = entry;
    if (stripTlds) {
        const qsizetype dot = name.indexOf(u'.');
        if (dot >= 0) {
            name.truncate(dot);
        }
    }
    out.truncate(0);
    if (useAddWordAtStart) {
        out.append(addWordAtStart);
    }
    out.append(name);
    // A TLD to add (".net") is only added to names that have none left.
    if (useAddWordAtEnd && !addWordAtEnd.isEmpty() &&
        !(addWordAtEnd.startsWith(u'.') && name.contains(u'.'))) {
        out.append(addWordAtEnd);
    }
}

QString PostFilterOptions::apply(QStringView entry) const {
    QString out;
    apply(entry, out);
    return out;
}

PostFilterOptions loadPostFilterOptions(const SettingsStore& settings) {
    using namespace postfilterkey;
    auto flag = [&](const char16_t* key) {
        return settings.getSettingInt(kSection, QString::fromUtf16(key), 0) != 0;
    };
    auto text = [&](const char16_t* key) {
        return settings.getSettingString(kSection, QString::fromUtf16(key), QString());
    };
    PostFilterOptions o;
    o.stripTlds = flag(kStripTlds);
    o.useAddWordAtStart = flag(kUseAddWordAtStart);
    o.addWordAtStart = text(kAddWordAtStart);
    o.useAddWordAtEnd = flag(kUseAddWordAtEnd);
    o.addWordAtEnd = text(kAddWordAtEnd);
    return o;
}

void savePostFilterOptions(SettingsStore& settings, const PostFilterOptions& o) {
    using namespace postfilterkey;
    auto flag = [&](const char16_t* key, bool on) {
        settings.writeSettingInt(kSection, QString::fromUtf16(key), on ? 1 : 0);
    };
    auto text = [&](const char16_t* key, const QString& value) {
        settings.writeSettingString(kSection, QString::fromUtf16(key), value);
    };
    flag(kStripTlds, o.stripTlds);
    flag(kUseAddWordAtStart, o.useAddWordAtStart);
    text(kAddWordAtStart, o.addWordAtStart);
    flag(kUseAddWordAtEnd, o.useAddWordAtEnd);
    text(kAddWordAtEnd, o.addWordAtEnd);
}

bool PostFilterDialogModel::setAddWordAtStart(const QString& text) {
    if (!addWordAtStartEnabled()) {
        return false;
    }
    values_.addWordAtStart = text;
    return true;
}

bool PostFilterDialogModel::setAddWordAtEnd(const QString& text) {
    if (!addWordAtEndEnabled()) {
        return false;
    }
    values_.addWordAtEnd = text;
    return true;
}

}  // namespace zantry
