#include "cli/PunycodeCommand.h"

#include "cli/CliContext.h"
#include "import/DomainRecognizer.h"

namespace zantry::cli {

QString PunycodeCommand::summary() const {
    return QStringLiteral("convert domain names to or from their xn-- form");
}

QString PunycodeCommand::usage() const {
    return QStringLiteral(
        "Usage:\n"
        "  zantry-cli punycode to-ascii NAME...\n"
        "      Prints each name with every label holding a non-ASCII character in xn-- form.\n"
        "  zantry-cli punycode to-unicode NAME...\n"
        "      Prints each name with every xn-- label decoded.\n"
        "One result per line. Empty labels are dropped; a label that cannot be converted is\n"
        "printed as it stands.\n");
}

int PunycodeCommand::run(CliContext& ctx, const QStringList& args) {
    if (args.isEmpty()) {
        return ctx.usageError(QStringLiteral("punycode: missing action (to-ascii or to-unicode)."));
    }
    const QString& action = args.first();
    bool (*convert)(QStringView, QString&) = nullptr;
    if (action == u"to-ascii") {
        convert = domainToAscii;
    } else if (action == u"to-unicode") {
        convert = domainToUnicode;
    } else {
        return ctx.usageError(QStringLiteral("punycode: unknown action '%1'.").arg(action));
    }
    if (args.size() < 2) {
        return ctx.usageError(QStringLiteral("punycode %1: give at least one NAME.").arg(action));
    }
    QIODevice* out = ctx.output();
    if (!out) {
        return kExitFileError;
    }
    QString text;
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString converted;
        convert(args[i], converted);
        text += converted;
        text += u'\n';
    }
    const QByteArray bytes = text.toUtf8();
    if (out->write(bytes) != bytes.size()) {
        ctx.message(QStringLiteral("Failed to write the output."));
        return kExitFileError;
    }
    return ctx.finishOutput() ? kExitOk : kExitFileError;
}

}  // namespace zantry::cli
