/*
 * Turns the stored dictionary settings into a filled Dictionary and into editable phrase text.
 * Both functions read the same split-phrase setting and take a lone "-" as the built-in list.
 */
#include "words/DictionarySettings.h"

#include <QFile>

#include "core/TextRules.h"

namespace zantry {

QString customSplitPhrasesText(const SettingsStore& settings) {
    const QString stored = kDictCustomSplitsSetting.get(settings);
    if (stored.compare(u"-", Qt::CaseInsensitive) != 0) {
        return stored;
    }
    QFile file(builtInListPath(BuiltInList::SplitPhrases));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text.trimmed();
}

void loadDictionaries(Dictionary& dictionary, const SettingsStore& settings) {
    dictionary.clear();
    // Order decides the spelling: a later entry that differs from an earlier one only in the case
    // of A-Z is dropped.
    for (const DictionarySource& source : kDictionarySources) {
        const QString choice = source.choice.get(settings);
        if (text::equalsFoldAscii(choice, u"default")) {
            dictionary.loadBuiltInList(source.builtIn, source.kind);
        } else if (!text::equalsFoldAscii(choice, u"none")) {
            dictionary.loadListFile(source.customFile.get(settings), source.kind);
        }
    }
    const QString extra = kExtraDictionariesSetting.get(settings).trimmed();
    // Space is not a separator here, so a path with spaces in it stays whole.
    for (const QString& path : text::splitAtSeparators(extra, u"\r\n;\t,|")) {
        dictionary.loadListFile(path, ListKind::Words);
    }
    dictionary.addFromText(kDictAddWordsSetting.get(settings), ListKind::Words);
    // Must follow every load into the word list, because removal only affects entries already
    // present. It leaves the acronym list alone, so an ignored acronym still passes isAcronym().
    dictionary.removeFromText(kDictIgnoreWordsSetting.get(settings), ListKind::Words);
    const QString splits = kDictCustomSplitsSetting.get(settings);
    if (splits.compare(u"-", Qt::CaseInsensitive) == 0) {
        dictionary.loadBuiltInList(BuiltInList::SplitPhrases, ListKind::SplitPhrases);
    } else {
        dictionary.addFromText(splits, ListKind::SplitPhrases);
    }
}

}  // namespace zantry
