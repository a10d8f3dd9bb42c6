#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zantry {
class SettingsStore;
}

namespace zantry::cli {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 2,
    kExitFileError = 3,
};

// Options valid for every command.
struct GlobalOptions {
    QString settingsFile;
    QString dataDir;
    QString outputFile;
    bool quiet = false;
    // Set by the real program when stderr is a terminal; progress bars are drawn only then.
    bool stderrIsTerminal = false;
    std::optional<bool> allowIdn;
    std::optional<bool> allowWords;
    std::optional<bool> newListOnRun;
};

// What a command runs against: the standard streams (real ones, or buffers in tests) and the
// global options.
class CliContext {
public:
    CliContext(QIODevice& in, QIODevice& out, QIODevice& err, GlobalOptions options);
    ~CliContext();

    QIODevice& in() { return in_; }
    // Standard output; results go through a ResultWriter, which honours -o.
    QIODevice& out() { return out_; }
    QIODevice& err() { return err_; }
    const GlobalOptions& options() const { return options_; }
    // -o and -q given after the command name count as if given before it.
    void setOutputFile(const QString& path) { options_.outputFile = path; }
    void setQuiet() { options_.quiet = true; }

    // The settings store: the --settings file, or the user's own store. Opened on first use.
    SettingsStore& settings();
    // The data directory: --data-dir, or the one the settings name (created when missing).
    QString dataDirectory();
    // Whether long work may draw a progress bar on stderr.
    bool progressWanted() const;

    // Prints a message the desktop program would show in a message box, on stderr.
    void message(const QString& text);
    // Prints a usage complaint and returns kExitUsage.
    int usageError(const QString& text);

private:
    QIODevice& in_;
    QIODevice& out_;
    QIODevice& err_;
    GlobalOptions options_;
    std::unique_ptr<SettingsStore> settings_;
};

}  // namespace zantry::cli
