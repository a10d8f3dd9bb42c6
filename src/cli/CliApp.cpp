#include "cli/CliApp.h"

#include <QCoreApplication>

#include "cli/BatchCommand.h"
#include "cli/CleanCommands.h"
#include "cli/CliContext.h"
#include "cli/FilterCommand.h"
#include "cli/FilterSetsCommand.h"
#include "cli/ImportCommand.h"
#include "cli/ProjectCommand.h"
#include "cli/PunycodeCommand.h"
#include "cli/SettingsCommand.h"
#include "cli/SortCommand.h"

namespace zantry::cli {

namespace {

constexpr auto kVersionText = "zantry-cli 3.0.0\n";

void writeText(QIODevice& dev, const QString& text) {
    dev.write(text.toUtf8());
}

}  // namespace

CliApp::CliApp() {
    commands_.push_back(std::make_unique<ProjectCommand>());
    commands_.push_back(std::make_unique<ImportCommand>());
    commands_.push_back(std::make_unique<CleanCommand>(CleanCommand::Operation::Lowercase));
    commands_.push_back(std::make_unique<CleanCommand>(CleanCommand::Operation::RemoveSpaces));
    commands_.push_back(std::make_unique<CleanCommand>(CleanCommand::Operation::RemoveHyphens));
    commands_.push_back(std::make_unique<CleanCommand>(CleanCommand::Operation::Hyphenate));
    commands_.push_back(std::make_unique<CleanCommand>(CleanCommand::Operation::Dedupe));
    commands_.push_back(std::make_unique<SortCommand>());
    commands_.push_back(std::make_unique<FilterCommand>());
    commands_.push_back(std::make_unique<FilterSetsCommand>());
    commands_.push_back(std::make_unique<BatchCommand>());
    commands_.push_back(std::make_unique<SettingsCommand>());
    commands_.push_back(std::make_unique<PunycodeCommand>());
}

CliCommand* CliApp::find(const QString& name) const {
    for (const auto& c : commands_) {
        if (c->name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

QString CliApp::overview() const {
    QString text = QStringLiteral(
        "Usage: zantry-cli [GLOBAL OPTIONS] COMMAND [OPTIONS] [FILE|-]...\n"
        "\n"
        "Global options:\n"
        "  --settings FILE      use this INI file as the settings store\n"
        "  --data-dir DIR       use this data directory\n"
        "  -o, --output FILE    write the result to FILE (replaced atomically)\n"
        "  -q, --quiet          no progress bar\n"
        "  --allow-idn, --no-allow-idn, --allow-words, --no-allow-words,\n"
        "  --new-list-on-run, --no-new-list-on-run\n"
        "                       override the stored switches for this call\n"
        "  --help               this text (COMMAND --help: the command's own)\n"
        "  --version            the program's version\n"
        "\n"
        "Commands:\n");
    for (const auto& c : commands_) {
        text += QStringLiteral("  %1  %2\n").arg(c->name(), -12).arg(c->summary());
    }
    return text;
}

int CliApp::run(const QStringList& args, QIODevice& in, QIODevice& out, QIODevice& err,
                bool stderrIsTerminal) {
    GlobalOptions options;
    options.stderrIsTerminal = stderrIsTerminal;
    QStringList rest;
    bool help = false;
    bool endOfOptions = false;
    // Global options are taken wherever they stand, so `cmd FILE -o OUT` works as well as
    // `-o OUT cmd FILE`; "--" ends option parsing for the rest of the line.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (endOfOptions) {
            rest.append(a);
            continue;
        }
        auto value = [&](QString& target) {
            if (i + 1 >= args.size()) {
                return false;
            }
            target = args[++i];
            return true;
        };
        bool ok = true;
        if (a == u"--") {
            endOfOptions = true;
        } else if (a == u"--settings") {
            ok = value(options.settingsFile);
        } else if (a == u"--data-dir") {
            ok = value(options.dataDir);
        } else if (a == u"-o" || a == u"--output") {
            ok = value(options.outputFile);
        } else if (a == u"-q" || a == u"--quiet") {
            options.quiet = true;
        } else if (a == u"--allow-idn" || a == u"--no-allow-idn") {
            options.allowIdn = a == u"--allow-idn";
        } else if (a == u"--allow-words" || a == u"--no-allow-words") {
            options.allowWords = a == u"--allow-words";
        } else if (a == u"--new-list-on-run" || a == u"--no-new-list-on-run") {
            options.newListOnRun = a == u"--new-list-on-run";
        } else if (a == u"--help" || a == u"-h") {
            help = true;
        } else if (a == u"--version") {
            out.write(kVersionText);
            return kExitOk;
        } else {
            rest.append(a);
        }
        if (!ok) {
            CliContext ctx(in, out, err, options);
            return ctx.usageError(QStringLiteral("Option %1 needs a value.").arg(a));
        }
    }

    CliContext ctx(in, out, err, options);
    if (rest.isEmpty()) {
        if (help) {
            writeText(out, overview());
            return kExitOk;
        }
        writeText(err, overview());
        return kExitUsage;
    }
    const QString name = rest.takeFirst();
    CliCommand* found = find(name);
    if (!found) {
        return ctx.usageError(QStringLiteral("Unknown command '%1'.").arg(name));
    }
    if (help) {
        writeText(out, found->usage());
        return kExitOk;
    }
    return found->run(ctx, rest);
}

}  // namespace zantry::cli
