#include "cli/CommandLine.h"

#include <QCommandLineParser>

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

void addCommonOptions(QCommandLineParser& parser) {
    parser.addOption({{u"o"_s, QString::fromUtf16(kOutputOption)},
                      u"Write the result to FILE (replaced atomically) instead of stdout."_s,
                      u"FILE"_s});
    parser.addOption({{u"q"_s, QString::fromUtf16(kQuietOption)}, u"Draw no progress bar."_s});
    parser.addOption({{u"h"_s, QString::fromUtf16(kHelpOption)}, u"Show this help."_s});
}

QString parseArguments(QCommandLineParser& parser, const QString& who, const QStringList& args) {
    // QCommandLineParser skips the first word as the program's name.
    if (parser.parse(QStringList{who} + args)) {
        return {};
    }
    const QString prefix = who.isEmpty() ? QString() : who + u": "_s;
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        // Qt drops the dashes; a one-letter name came from a short option.
        const QString& name = unknown.first();
        return u"%1unknown option '%2%3'."_s.arg(prefix, name.size() == 1 ? u"-"_s : u"--"_s, name);
    }
    // A value option takes whatever follows it, so only the last word can lack its value.
    if (!args.isEmpty() &&
        parser.errorText() ==
            QCommandLineParser::tr("Missing value after '%1'.").arg(args.last())) {
        return u"%1%2 needs a value."_s.arg(prefix, args.last());
    }
    return prefix + parser.errorText();
}

QString helpText(const QCommandLineParser& parser, const QString& invocation) {
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(u'\n');
    const qsizetype options = text.indexOf(u" [options]"_s);
    if (text.startsWith(u"Usage: "_s) && options > 0 && options < lineEnd) {
        text.replace(7, options - 7, invocation);
    }
    return text;
}

}  // namespace zantry::cli
