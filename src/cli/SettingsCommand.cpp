/*
 * Reads or writes a single settings value from the command line. The first positional word picks
 * the action, and the number of words after it is checked before the store is touched. A get sends
 * the value to writeResult with a line feed added; a set checks the names, converts the value,
 * writes it and then syncs the store. Wrong usage returns through usageError, a failed sync gives
 * kExitFileError.
 */
#include "cli/SettingsCommand.h"

#include <QCommandLineParser>

#include "app/SettingsStore.h"
#include "cli/CliContext.h"
#include "cli/ResultWriter.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString SettingsCommand::summary() const {
    return u"read or write one value of the settings store"_s;
}

void SettingsCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"  zantry-cli settings get SECTION KEY [--int]\n"
        "      Prints the string value (or with --int the integer value) of KEY in SECTION.\n"
        "      A missing key, or one holding the other kind of value, prints \"\" (or 0).\n"
        "  zantry-cli settings set SECTION KEY VALUE [--int]\n"
        "      Writes VALUE as a string (or with --int as a 32-bit integer).\n"
        "Section and key names are compared ignoring case; they cannot be empty or hold '/'\n"
        "or '\\'.\n"
        "A VALUE starting with '-' goes after --."_s);
    // Declared without a value name, so --int is a plain switch and the number itself stays a
    // positional word.
    parser.addOption({u"int"_s, u"Read or write the value as an integer."_s});
    parser.addPositionalArgument(u"action"_s, u"get or set."_s, u"get|set"_s);
    parser.addPositionalArgument(u"section"_s, u"The section of the settings store."_s,
                                 u"SECTION"_s);
    parser.addPositionalArgument(u"key"_s, u"The key inside the section."_s, u"KEY"_s);
    parser.addPositionalArgument(u"value"_s, u"The value to write (set only)."_s, u"[VALUE]"_s);
}

int SettingsCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    QStringList words = args.positionalArguments();
    const bool asInt = args.isSet(u"int"_s);
    if (words.isEmpty()) {
        return ctx.usageError(u"settings: missing action (get or set)."_s);
    }
    // Taking the action off the front leaves the operands at fixed places: for "set a b 5",
    // words[0] is a, words[1] is b and words[2] is 5.
    const QString action = words.takeFirst();
    if (action == u"get") {
        if (words.size() != 2) {
            return ctx.usageError(u"settings get: give SECTION and KEY."_s);
        }
        const SettingsStore& store = ctx.settings();
        // The fallbacks mean that a script cannot tell a missing key from a stored 0 or an empty
        // string.
        const QString value = asInt ? QString::number(store.getSettingInt(words[0], words[1], 0))
                                    : store.getSettingString(words[0], words[1], QString());
        return writeResult(ctx, value + u'\n');
    }
    if (action == u"set") {
        if (words.size() != 3) {
            return ctx.usageError(u"settings set: give SECTION, KEY and VALUE."_s);
        }
        // The store writes nothing under such a name, so a script must hear of it at once.
        for (const QString& name : {words[0], words[1]}) {
            if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\')) {
                return ctx.usageError(
                    u"settings set: '%1' cannot be a section or key name (empty, or holding '/' "
                    "or '\\')."_s.arg(name));
            }
        }
        SettingsStore& store = ctx.settings();
        if (asInt) {
            bool ok = false;
            // toInt reads base 10 and clears ok on overflow, so 2147483647 passes while 2147483648
            // and 0x10 are refused before anything is written.
            const qint32 v = words[2].toInt(&ok);
            if (!ok) {
                return ctx.usageError(
                    u"settings set: '%1' is not a 32-bit integer."_s.arg(words[2]));
            }
            store.writeSettingInt(words[0], words[1], v);
        } else {
            store.writeSettingString(words[0], words[1], words[2]);
        }
        // The exit code rests on this sync; without it a set that could not be saved would still
        // return kExitOk.
        if (!store.sync()) {
            ctx.message(u"Failed to write the settings."_s);
            return kExitFileError;
        }
        return kExitOk;
    }
    return ctx.usageError(u"settings: unknown action '%1'."_s.arg(action));
}

}  // namespace zantry::cli
