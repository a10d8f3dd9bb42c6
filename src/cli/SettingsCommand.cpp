#include "cli/SettingsCommand.h"

#include "app/SettingsStore.h"
#include "cli/CliContext.h"

namespace zantry::cli {

QString SettingsCommand::summary() const {
    return QStringLiteral("read or write one value of the settings store");
}

QString SettingsCommand::usage() const {
    return QStringLiteral(
        "Usage:\n"
        "  zantry-cli settings get SECTION KEY [--int]\n"
        "      Prints the string value (or with --int the integer value) of KEY in SECTION.\n"
        "      A missing key, or one holding the other kind of value, prints \"\" (or 0).\n"
        "  zantry-cli settings set SECTION KEY VALUE [--int]\n"
        "      Writes VALUE as a string (or with --int as a 32-bit integer).\n"
        "Section and key names are compared ignoring case.\n");
}

int SettingsCommand::run(CliContext& ctx, const QStringList& args) {
    QStringList words;
    bool asInt = false;
    for (const QString& a : args) {
        if (a == u"--int") {
            asInt = true;
        } else if (a.startsWith(u"--")) {
            return ctx.usageError(QStringLiteral("settings: unknown option '%1'.").arg(a));
        } else {
            words.append(a);
        }
    }
    if (words.isEmpty()) {
        return ctx.usageError(QStringLiteral("settings: missing action (get or set)."));
    }
    const QString action = words.takeFirst();
    if (action == u"get") {
        if (words.size() != 2) {
            return ctx.usageError(QStringLiteral("settings get: give SECTION and KEY."));
        }
        const SettingsStore& store = ctx.settings();
        const QString value = asInt ? QString::number(store.getSettingInt(words[0], words[1], 0))
                                    : store.getSettingString(words[0], words[1], QString());
        QIODevice* out = ctx.output();
        if (!out) {
            return kExitFileError;
        }
        out->write(value.toUtf8() + '\n');
        return ctx.finishOutput() ? kExitOk : kExitFileError;
    }
    if (action == u"set") {
        if (words.size() != 3) {
            return ctx.usageError(QStringLiteral("settings set: give SECTION, KEY and VALUE."));
        }
        SettingsStore& store = ctx.settings();
        if (asInt) {
            bool ok = false;
            const qint32 v = words[2].toInt(&ok);
            if (!ok) {
                return ctx.usageError(
                    QStringLiteral("settings set: '%1' is not a 32-bit integer.").arg(words[2]));
            }
            store.writeSettingInt(words[0], words[1], v);
        } else {
            store.writeSettingString(words[0], words[1], words[2]);
        }
        if (!store.sync()) {
            ctx.message(QStringLiteral("Failed to write the settings."));
            return kExitFileError;
        }
        return kExitOk;
    }
    return ctx.usageError(QStringLiteral("settings: unknown action '%1'.").arg(action));
}

}  // namespace zantry::cli
