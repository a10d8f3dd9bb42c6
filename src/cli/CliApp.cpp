/*
 * Turns the words of a command line into one command run and an exit status, parsing in two
 * stages. The global parser takes the options before the command name; the first positional word
 * then picks a command from `commands_`, and a fresh parser, declared by that command, takes the
 * words after it. What the first stage finds goes into a `GlobalOptions` that is copied into a
 * `CliContext`, and `-o` and `-q` from the second stage are laid over that copy before the command
 * runs. Version and help requests end the run early through `printText`.
 */
#include "cli/CliApp.h"

#include <QCommandLineParser>

#include "cli/BatchCommand.h"
#include "cli/CatalogCommand.h"
#include "cli/CleanCommands.h"
#include "cli/CliContext.h"
#include "cli/CommandLine.h"
#include "cli/CompareCommand.h"
#include "cli/DictCommand.h"
#include "cli/DownloadCommand.h"
#include "cli/ExportCommand.h"
#include "cli/ExportSourceCommand.h"
#include "cli/FilterCommand.h"
#include "cli/FilterSetsCommand.h"
#include "cli/ImportCommand.h"
#include "cli/MisspellCommand.h"
#include "cli/ProjectCommand.h"
#include "cli/PunycodeCommand.h"
#include "cli/ResultWriter.h"
#include "cli/SettingsCommand.h"
#include "cli/SortCommand.h"
#include "cli/SplitCommand.h"
#include "cli/WatchCommand.h"
#include "cli/ZoneCommand.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

constexpr auto kVersionText = u"zantry-cli 3.0.0\n";

// Help and version texts go to stdout like a result, and a failure to deliver them counts.
int printText(QIODevice& out, QIODevice& err, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // A failed write returns -1 and a partial one a smaller count, so this one comparison catches
    // both.
    if (out.write(bytes) != bytes.size()) {
        err.write(writeErrorText(u"standard output"_s).toUtf8() + '\n');
        return kExitFileError;
    }
    return kExitOk;
}

// The stored switches a call may override, each as an on and an off option.
struct Switch {
    const char16_t* on;
    const char16_t* onHelp;
    const char16_t* off;
    const char16_t* offHelp;
    // A pointer to member lets one loop in `run` fill whichever field the row names. The field is
    // optional so that "not given" stays distinct from an explicit off.
    std::optional<bool> GlobalOptions::*value;
};

// Each row feeds both `declareGlobalOptions` and the loop in `run`, so a new switch needs a row
// here and a field in `GlobalOptions`, but no parsing code.
const Switch kSwitches[] = {
    {u"allow-idn", u"Accept internationalised names (IDNs) for this call.", u"no-allow-idn",
     u"Refuse internationalised names (IDNs) for this call.", &GlobalOptions::allowIdn},
    {u"allow-words", u"Accept plain words as entries for this call.", u"no-allow-words",
     u"Refuse plain words as entries for this call.", &GlobalOptions::allowWords},
    {u"new-list-on-run", u"Put each run's result into a new list of the project.",
     u"no-new-list-on-run", u"Put each run's result into the current list.",
     &GlobalOptions::newListOnRun},
};

// Global options are only taken before the command name; everything after it is the command's.
void declareGlobalOptions(QCommandLineParser& parser) {
    // Parsing of options stops at the first positional word. In `-q sort --x`, `--x` is kept as a
    // plain word for the command's own parser; without this mode it would be refused here as an
    // unknown option.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addOption({u"settings"_s,
                      u"Use this INI file as the settings store (created when missing)."_s,
                      u"FILE"_s});
    parser.addOption({u"data-dir"_s, u"Use this data directory."_s, u"DIR"_s});
    // The command's parser declares the same options again, which is why `-o`, `-q` and `-h` work
    // on either side of the command name.
    addCommonOptions(parser);
    parser.addOption({u"version"_s, u"Print the program's version."_s});
    for (const Switch& s : kSwitches) {
        parser.addOption({QString::fromUtf16(s.on), QString::fromUtf16(s.onHelp)});
        parser.addOption({QString::fromUtf16(s.off), QString::fromUtf16(s.offHelp)});
    }
    parser.addPositionalArgument(u"command"_s, u"The command to run, one of those below."_s,
                                 u"COMMAND [OPTIONS] [FILE|-]..."_s);
}

}  // namespace

// The order of these calls is the order in which `overview` lists the commands. `find` returns the
// first match, so names have to be unique for every command to be reachable.
CliApp::CliApp() {
    commands_.push_back(std::make_unique<ProjectCommand>());
    commands_.push_back(std::make_unique<ImportCommand>());
    // One class serves all the cleaning operations: each table row becomes a command of its own.
    for (const CleanOperation& op : kCleanOperations) {
        commands_.push_back(std::make_unique<CleanCommand>(op));
    }
    commands_.push_back(std::make_unique<SortCommand>());
    commands_.push_back(std::make_unique<FilterCommand>());
    commands_.push_back(std::make_unique<FilterSetsCommand>());
    commands_.push_back(std::make_unique<BatchCommand>());
    commands_.push_back(std::make_unique<SettingsCommand>());
    commands_.push_back(std::make_unique<PunycodeCommand>());
    commands_.push_back(std::make_unique<DownloadCommand>());
    commands_.push_back(std::make_unique<CatalogCommand>());
    commands_.push_back(std::make_unique<MisspellCommand>());
    commands_.push_back(std::make_unique<ExportCommand>());
    commands_.push_back(std::make_unique<ExportSourceCommand>());
    commands_.push_back(std::make_unique<SplitCommand>());
    commands_.push_back(std::make_unique<DictCommand>());
    commands_.push_back(std::make_unique<ZoneCommand>());
    commands_.push_back(std::make_unique<CompareCommand>());
    commands_.push_back(std::make_unique<WatchCommand>());
}

// The match is exact, case included. The pointer is borrowed from `commands_` and stays valid as
// long as this object; an unknown name gives nullptr.
CliCommand* CliApp::find(const QString& name) const {
    for (const auto& c : commands_) {
        if (c->name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

QString CliApp::overview(const QCommandLineParser& global) const {
    QString text = helpText(global, u"zantry-cli"_s);
    text += u"\nCommands (COMMAND --help describes each):\n"_s;
    for (const auto& c : commands_) {
        // The -14 left-aligns the name in 14 columns: `sort` is followed by ten spaces of padding
        // and then the two of the format. A longer name is not cut; it pushes its summary to the
        // right.
        text += u"  %1  %2\n"_s.arg(c->name(), -14).arg(c->summary());
    }
    return text;
}

// Builds a parser just for the text, with the same declarations in the same order as `run`, so the
// help matches what is accepted. It needs no arguments and no `CliApp` object.
QString CliApp::commandHelp(const CliCommand& command) {
    QCommandLineParser parser;
    addCommonOptions(parser);
    command.declare(parser);
    return helpText(parser, u"zantry-cli "_s + command.name());
}

int CliApp::run(const QStringList& args, QIODevice& in, QIODevice& out, QIODevice& err,
                bool stderrIsTerminal) {
    QCommandLineParser global;
    declareGlobalOptions(global);
    GlobalOptions options;
    options.stderrIsTerminal = stderrIsTerminal;
    // The context takes its options by value, so this one holds only the terminal flag. It serves
    // to report a complaint about the global options, before there are any values to pass on.
    CliContext early(in, out, err, options);
    if (const QString error = parseArguments(global, u"zantry-cli"_s, args); !error.isEmpty()) {
        return early.usageError(error);
    }
    // Tested before the command is looked up, so `--version` wins over whatever command or
    // `--help` stands beside it.
    if (global.isSet(u"version"_s)) {
        return printText(out, err, QString::fromUtf16(kVersionText));
    }
    options.settingsFile = global.value(u"settings"_s);
    options.dataDir = global.value(u"data-dir"_s);
    options.outputFile = global.value(QString::fromUtf16(kOutputOption));
    options.quiet = global.isSet(QString::fromUtf16(kQuietOption));
    // The last of a pair given wins, as it would if each were applied in turn.
    const QStringList given = global.optionNames();
    // For `--allow-idn --no-allow-idn` the inner loop sets true and then false, leaving false. A
    // pair that was not given leaves its field empty, and the stored setting then applies.
    for (const Switch& s : kSwitches) {
        for (const QString& name : given) {
            if (name == QStringView(s.on) || name == QStringView(s.off)) {
                options.*s.value = name == QStringView(s.on);
            }
        }
    }
    const bool help = global.isSet(QString::fromUtf16(kHelpOption));

    QStringList rest = global.positionalArguments();
    // Help that was asked for is a result: stdout and status 0. A missing command is a usage
    // error, so the same text goes to stderr with status 2 and cannot be mistaken for output in a
    // pipe.
    if (rest.isEmpty()) {
        if (help) {
            return printText(out, err, overview(global));
        }
        err.write(overview(global).toUtf8());
        return kExitUsage;
    }
    // Built only now because it copies `options`; a field set after this line would not reach the
    // command.
    CliContext ctx(in, out, err, options);
    const QString name = rest.takeFirst();
    CliCommand* command = find(name);
    if (!command) {
        return ctx.usageError(u"Unknown command '%1'."_s.arg(name));
    }
    // With `--help` before the name, the words after the name are not parsed at all, so a mistake
    // among them does not hide the help.
    if (help) {
        return printText(out, err, commandHelp(*command));
    }
    QCommandLineParser parser;
    addCommonOptions(parser);
    command->declare(parser);
    if (const QString error = parseArguments(parser, name, rest); !error.isEmpty()) {
        return ctx.usageError(error);
    }
    if (parser.isSet(QString::fromUtf16(kHelpOption))) {
        return printText(out, err, commandHelp(*command));
    }
    // Replaces a file given before the command name: `-o a sort -o b` ends with `b`. When the
    // option is absent here, the global value stands.
    if (parser.isSet(QString::fromUtf16(kOutputOption))) {
        ctx.setOutputFile(parser.value(QString::fromUtf16(kOutputOption)));
    }
    if (parser.isSet(QString::fromUtf16(kQuietOption))) {
        ctx.setQuiet();
    }
    return command->run(ctx, parser);
}

}  // namespace zantry::cli
