/*
 * Answers word look-ups, dumps one built-in list or reports list sizes, depending on the first
 * positional argument. An export fills a store with just the named list and leaves the stored
 * settings out of it, while look-ups and sizes first load the dictionaries as the settings say.
 * Arguments are checked before the dictionaries are loaded, so a mistyped command ends early with
 * a usage error. Each successful path ends in writeResult, whose status becomes that of the
 * command.
 */
#include "cli/DictCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/ResultWriter.h"
#include "core/DomainList.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

struct ExportName {
    const char16_t* name;
    BuiltInList list;
};

// The names are matched exactly as typed. They are also spelled out in the help text and in the
// error for an unknown list, so a new row needs both texts changed with it.
constexpr ExportName kExportNames[] = {
    {u"main", BuiltInList::Main},
    {u"tech", BuiltInList::Tech},
    {u"places", BuiltInList::Places},
    {u"acronyms", BuiltInList::Acronyms},
    {u"names", BuiltInList::Names},
    {u"brands", BuiltInList::Brands},
    {u"phrases", BuiltInList::SplitPhrases},
};

DomainList listOf(const QStringList& entries) {
    DomainList list;
    for (const QString& e : entries) {
        list.append(e);
    }
    return list;
}

}  // namespace

QString DictCommand::summary() const {
    return u"look words up in the dictionaries, export a built-in list, show list sizes"_s;
}

void DictCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"  dict lookup WORD...  one line per WORD: the word, a tab, and \"word\",\n"
        "                       \"acronym\" or \"not a word\"\n"
        "  dict export LIST     the entries of a built-in list (main, tech, places, acronyms,\n"
        "                       names, brands, phrases), sorted as the dictionary sorts them;\n"
        "                       the phrases in their own order\n"
        "  dict info            the sizes of the word, acronym, split key and phrase lists\n"
        "Look-ups and sizes follow the stored dictionary settings."_s);
    parser.addPositionalArgument(u"action"_s, u"lookup, export or info."_s,
                                 u"lookup|export|info"_s);
    parser.addPositionalArgument(u"args"_s, u"The words, or the list to export."_s, u"[ARG]..."_s);
}

int DictCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    QStringList rest = args.positionalArguments();
    // Taking the action off the front leaves only its own arguments in rest, so the size checks
    // below count words or list names alone.
    const QString action = rest.isEmpty() ? QString() : rest.takeFirst();
    if (action == u"export") {
        if (rest.size() != 1) {
            return ctx.usageError(u"dict export: name one list."_s);
        }
        for (const ExportName& e : kExportNames) {
            if (rest[0] != QStringView(e.name)) {
                continue;
            }
            Dictionary store;
            // Phrases are loaded as their own kind and read back through splitPhrases(), because
            // they are exported in their own order and not in the sorted order of words.
            if (e.list == BuiltInList::SplitPhrases) {
                store.loadBuiltInList(e.list, ListKind::SplitPhrases);
                return writeResult(ctx, listOf(store.splitPhrases()));
            }
            // The other lists are all loaded as plain words, acronyms included, so that words() is
            // the one place to read them back from.
            store.loadBuiltInList(e.list, ListKind::Words);
            return writeResult(ctx, listOf(store.words()));
        }
        return ctx.usageError(
            u"dict export: the list is one of main, tech, places, acronyms, names, brands, "
            "phrases."_s);
    }
    // An export has returned by now, so two actions remain. A missing action is an empty string
    // and is refused here as well.
    if (action != u"lookup" && action != u"info") {
        return ctx.usageError(u"dict: the action is lookup, export or info."_s);
    }
    if (action == u"info" && !rest.isEmpty()) {
        return ctx.usageError(u"dict info: unexpected argument '%1'."_s.arg(rest[0]));
    }
    if (action == u"lookup" && rest.isEmpty()) {
        return ctx.usageError(u"dict lookup: give at least one word."_s);
    }
    Dictionary dictionary;
    loadDictionaries(dictionary, ctx.settings());
    QString text;
    if (action == u"info") {
        text = u"words\t%1\nacronyms\t%2\nsplit keys\t%3\nsplit phrases\t%4\n"_s
                   .arg(dictionary.words().size())
                   .arg(dictionary.acronyms().size())
                   .arg(dictionary.splitKeys().size())
                   .arg(dictionary.splitPhrases().size());
    } else {
        for (const QString& word : std::as_const(rest)) {
            // The acronym test comes first, so an entry that is both an acronym and a word is
            // reported as "acronym".
            const QString kind = dictionary.isAcronym(word) ? u"acronym"_s
                                 : dictionary.isWord(word)  ? u"word"_s
                                                            : u"not a word"_s;
            text += word + u'\t' + kind + u'\n';
        }
    }
    return writeResult(ctx, text);
}

}  // namespace zantry::cli
