#include "cli/CliContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/DataDirectory.h"
#include "app/QSettingsStore.h"
#include "core/ProjectFile.h"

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
    if (options_.dataDir.isEmpty()) {
        return getDataDirectory(settings());
    }
    QString dir = QDir::toNativeSeparators(options_.dataDir);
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

QIODevice* CliContext::output() {
    if (options_.outputFile.isEmpty()) {
        return &out_;
    }
    if (outFile_) {
        return outFile_.get();
    }
    if (outDevice_) {
        return outDevice_.get();
    }
    const QFileInfo info(options_.outputFile);
    if (info.exists() && !info.isFile()) {
        // A device or pipe (/dev/null, a fifo) is written as it is: replacing it by a rename
        // would put a regular file in its place.
        outDevice_ = std::make_unique<QFile>(options_.outputFile);
        if (!outDevice_->open(QIODevice::WriteOnly)) {
            message(fileOpenErrorText(options_.outputFile, true));
            outDevice_.reset();
            return nullptr;
        }
        return outDevice_.get();
    }
    outFile_ = std::make_unique<QSaveFile>(options_.outputFile);
    if (!outFile_->open(QIODevice::WriteOnly)) {
        message(fileOpenErrorText(options_.outputFile, true));
        outFile_.reset();
        return nullptr;
    }
    return outFile_.get();
}

bool CliContext::finishOutput() {
    if (outDevice_) {
        outDevice_->close();
        outDevice_.reset();
        return true;
    }
    if (!outFile_) {
        return true;
    }
    const bool ok = outFile_->commit();
    if (!ok) {
        message(QStringLiteral("Failed to write %1.").arg(options_.outputFile));
    }
    outFile_.reset();
    return ok;
}

}  // namespace zantry::cli
