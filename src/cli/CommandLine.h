#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace zantry::cli {

// Option names every command accepts among its own options, after the command name.
inline constexpr auto kOutputOption = u"output";
inline constexpr auto kQuietOption = u"quiet";
inline constexpr auto kHelpOption = u"help";

// Declares -o/--output FILE, -q/--quiet and -h/--help on a command's parser.
void addCommonOptions(QCommandLineParser& parser);

// Parses `args` (the words after `who`, e.g. "import") into `parser`. Returns "" when they parse,
// or a one-line complaint that names `who` and the offending option as the user typed it.
QString parseArguments(QCommandLineParser& parser, const QString& who, const QStringList& args);

// The parser's help text with `invocation` ("zantry-cli import") where Qt would put the
// executable's path, which in a script is long and says nothing.
QString helpText(const QCommandLineParser& parser, const QString& invocation);

}  // namespace zantry::cli
