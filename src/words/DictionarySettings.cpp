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

namespace {

// The rank the ranked splitter gives the words of a source that carries no ranks of its own:
// brands and tech words are as common in names as everyday words, names and places less so.
std::uint32_t sourceRank(BuiltInList list) {
    switch (list) {
        case BuiltInList::Brands:
            return 3000;
        case BuiltInList::Tech:
            return 5000;
        case BuiltInList::Acronyms:
            return 20000;
        case BuiltInList::Places:
        case BuiltInList::Names:
            return 30000;
        default:
            return 0;
    }
}

}  // namespace

void loadDictionaries(Dictionary& dictionary, const SettingsStore& settings) {
    dictionary.clear();
    for (const DictionarySource& source : kDictionarySources) {
        const QString choice = source.choice.get(settings);
        dictionary.setSourceRank(sourceRank(source.builtIn));
        if (text::equalsFoldAscii(choice, u"default")) {
            dictionary.loadBuiltInList(source.builtIn, source.kind);
        } else if (!text::equalsFoldAscii(choice, u"none")) {
            dictionary.loadListFile(source.customFile.get(settings), source.kind);
        } else {
            continue;
        }
        // A main list of the user's own, such as the larger list installed beside the program,
        // takes the built-in ranks of the words it shares with the built-in one.
        if (source.builtIn == BuiltInList::Main) {
            dictionary.loadBuiltInRanks();
        }
    }
    dictionary.setSourceRank(30000);
    const QString extra = kExtraDictionariesSetting.get(settings).trimmed();
    for (const QString& path : text::splitAtSeparators(extra, u"\r\n;\t,|")) {
        dictionary.loadListFile(path, ListKind::Words);
    }
    // Words the user adds are words the user expects in names.
    dictionary.setSourceRank(2000);
    dictionary.addFromText(kDictAddWordsSetting.get(settings), ListKind::Words);
    dictionary.setSourceRank(0);
    dictionary.removeFromText(kDictIgnoreWordsSetting.get(settings), ListKind::Words);
    const QString splits = kDictCustomSplitsSetting.get(settings);
    if (splits.compare(u"-", Qt::CaseInsensitive) == 0) {
        dictionary.loadBuiltInList(BuiltInList::SplitPhrases, ListKind::SplitPhrases);
    } else {
        dictionary.addFromText(splits, ListKind::SplitPhrases);
    }
}

}  // namespace zantry
