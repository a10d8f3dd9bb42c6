/*
 * Converts the names given as arguments to or from their xn-- form. The action word picks one of
 * two conversion functions with the same signature, and a single loop applies it to each name. The
 * results are gathered in one text that writeResult sends out at the end, so a usage error leaves
 * the destination unopened.
 */
#include "cli/PunycodeCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/ResultWriter.h"
#include "import/DomainRecognizer.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString PunycodeCommand::summary() const {
    return u"convert domain names to or from their xn-- form"_s;
}

void PunycodeCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"  zantry-cli punycode to-ascii NAME...\n"
        "      Prints each name with every label holding a non-ASCII character in xn-- form.\n"
        "  zantry-cli punycode to-unicode NAME...\n"
        "      Prints each name with every xn-- label decoded.\n"
        "One result per line. Empty labels are dropped; a label that cannot be converted is\n"
        "printed as it stands."_s);
    parser.addPositionalArgument(u"action"_s, u"to-ascii or to-unicode."_s,
                                 u"to-ascii|to-unicode"_s);
    parser.addPositionalArgument(u"names"_s, u"The names to convert."_s, u"NAME..."_s);
}

int PunycodeCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList words = args.positionalArguments();
    if (words.isEmpty()) {
        return ctx.usageError(u"punycode: missing action (to-ascii or to-unicode)."_s);
    }
    const QString& action = words.first();
    // Set by both accepted actions, and the remaining branch returns, so the pointer is never null
    // when the loop calls it.
    bool (*convert)(QStringView, QString&) = nullptr;
    if (action == u"to-ascii") {
        convert = domainToAscii;
    } else if (action == u"to-unicode") {
        convert = domainToUnicode;
    } else {
        return ctx.usageError(u"punycode: unknown action '%1'."_s.arg(action));
    }
    if (words.size() < 2) {
        return ctx.usageError(u"punycode %1: give at least one NAME."_s.arg(action));
    }
    QString text;
    // Starts at 1 because words[0] is the action.
    for (qsizetype i = 1; i < words.size(); ++i) {
        QString converted;
        // The returned bool is not consulted: whatever ends up in `converted` is printed, so that
        // output line n belongs to name n. For example, to-ascii münchen.de prints
        // xn--mnchen-3ya.de.
        convert(words[i], converted);
        text += converted;
        text += u'\n';
    }
    return writeResult(ctx, text);
}

}  // namespace zantry::cli
