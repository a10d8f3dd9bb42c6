#include "words/DictionarySettings.h"

#include "core/TextRules.h"

namespace zantry {

void loadDictionaries(Dictionary& dictionary, const SettingsStore& settings) {
    dictionary.clear();
    for (const DictionarySource& source : kDictionarySources) {
        const QString choice = source.choice.get(settings);
        if (text::equalsFoldAscii(choice, u"default")) {
            dictionary.loadBuiltInList(source.builtIn, source.kind);
        } else if (!text::equalsFoldAscii(choice, u"none")) {
            dictionary.loadListFile(source.customFile.get(settings), source.kind);
        }
    }
    const QString extra = kExtraDictionariesSetting.get(settings).trimmed();
    for (const QString& path : text::splitAtSeparators(extra, u"\r\n;\t,|")) {
        dictionary.loadListFile(path, ListKind::Words);
    }
    dictionary.addFromText(kDictAddWordsSetting.get(settings), ListKind::Words);
    dictionary.removeFromText(kDictIgnoreWordsSetting.get(settings), ListKind::Words);
    const QString splits = kDictCustomSplitsSetting.get(settings);
    if (splits.compare(u"-", Qt::CaseInsensitive) == 0) {
        dictionary.loadBuiltInList(BuiltInList::SplitPhrases, ListKind::SplitPhrases);
    } else {
        dictionary.addFromText(splits, ListKind::SplitPhrases);
    }
}

}  // namespace zantry
