/*
 * Gives a command its streams, options, settings and messages. The settings store is created on
 * first use and then kept, so a command that never asks for it never opens it, and the destructor
 * syncs only a store that was opened.
 */
#include "cli/CliContext.h"

#include <QDir>

#include "app/DataDirectory.h"
#include "app/QSettingsStore.h"

namespace zantry::cli {

CliContext::CliContext(QIODevice& in, QIODevice& out, QIODevice& err, GlobalOptions options)
    : in_(in), out_(out), err_(err), options_(std::move(options)) {}

CliContext::~CliContext() {
    if (settings_) {
        settings_->sync();
    }
}

SettingsStore& CliContext::settings() {
    if (!settings_) {
        if (options_.settingsFile.isEmpty()) {
            settings_ = std::make_unique<QSettingsStore>();
        } else {
            settings_ = std::make_unique<QSettingsStore>(options_.settingsFile);
        }
    }
    return *settings_;
}

QString CliContext::dataDirectory() {
    // An explicit folder is used without opening the settings.
    if (options_.dataDir.isEmpty()) {
        return getDataDirectory(settings());
    }
    QString dir = QDir::toNativeSeparators(options_.dataDir);
    // The result ends in a separator, as in "data/", so a file name can be appended directly.
    if (!dir.endsWith(QDir::separator())) {
        dir += QDir::separator();
    }
    QDir().mkpath(dir);
    return dir;
}

bool CliContext::progressWanted() const {
    return !options_.quiet && options_.stderrIsTerminal;
}

void CliContext::message(const QString& text) {
    err_.write(text.toUtf8());
    err_.write("\n", 1);
}

int CliContext::usageError(const QString& text) {
    message(text);
    message(QStringLiteral("Try 'zantry-cli --help' for more information."));
    return kExitUsage;
}

}  // namespace zantry::cli
