/*
 * Rewrites an entry by cutting it at its first dot and adding a word before or after it, and moves
 * the options that control this between a settings store and a plain struct. Loading and saving
 * walk the same two field tables, so both directions use one set of keys. The dialog model lets a
 * word change only while its flag is on.
 */
#include "filter/PostFilter.h"

#include "app/Setting.h"

namespace zantry {

namespace {

constexpr SettingField<PostFilterOptions, bool> kFlagFields[] = {
    {{kSettingsSection, u"Strip TLDs", false}, &PostFilterOptions::stripTlds},
    {{kSettingsSection, u"Use Add Word At Start", false}, &PostFilterOptions::useAddWordAtStart},
    {{kSettingsSection, u"Use Add Word At End", false}, &PostFilterOptions::useAddWordAtEnd},
};
constexpr SettingField<PostFilterOptions, QString> kTextFields[] = {
    {{kSettingsSection, u"Add Word At Start"}, &PostFilterOptions::addWordAtStart},
    {{kSettingsSection, u"Add Word At End"}, &PostFilterOptions::addWordAtEnd},
};

}  // namespace

void PostFilterOptions::apply(QStringView entry, QString& out) const {
    QStringView name = entry;
    if (stripTlds) {
        // The cut is at the first dot, so "a.co.uk" becomes "a", and a name that starts with a dot
        // becomes empty.
        const qsizetype dot = name.indexOf(u'.');
        if (dot >= 0) {
            name.truncate(dot);
        }
    }
    // The old text goes before `name` is read, so `entry` must not be a view into `out`.
    out.truncate(0);
    if (useAddWordAtStart) {
        out.append(addWordAtStart);
    }
    out.append(name);
    // A TLD to add (".net") is only added to names that have none left.
    if (useAddWordAtEnd && !addWordAtEnd.isEmpty() &&
        !(addWordAtEnd.startsWith(u'.') && name.contains(u'.'))) {
        // With ".net", "a.com" stays as it is, but becomes "a.net" when stripTlds has cut it
        // first.
        out.append(addWordAtEnd);
    }
}

QString PostFilterOptions::apply(QStringView entry) const {
    QString out;
    apply(entry, out);
    return out;
}

PostFilterOptions loadPostFilterOptions(const SettingsStore& settings) {
    PostFilterOptions o;
    getFields(settings, o, kFlagFields, kTextFields);
    return o;
}

void savePostFilterOptions(SettingsStore& settings, const PostFilterOptions& o) {
    setFields(settings, o, kFlagFields, kTextFields);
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
