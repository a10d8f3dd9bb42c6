/*
 * Fetches one address and saves it under the name given with -o. The command checks its arguments,
 * settles the timeout in milliseconds and leaves the transfer and the writing of the file to
 * downloadToFile. An error text coming back is printed and turned into the file error status.
 */
#include "cli/DownloadCommand.h"

#include <QCommandLineParser>

#include "cli/CliContext.h"
#include "cli/CliDownload.h"
#include "import/DownloadedFileImport.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

QString DownloadCommand::summary() const {
    return u"save an http, https or ftp resource to a file"_s;
}

void DownloadCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Fetches URL with the program's download client and saves it as the -o file, which\n"
        "is replaced only once the whole resource has arrived. Redirects are followed by the\n"
        "client's own rules (301, 302 and 303, at most 30). Connecting, sending and receiving\n"
        "may each take a third of the timeout without progress. On failure the client's\n"
        "error text is printed and the status is 3."_s);
    parser.addOption({u"timeout"_s,
                      u"The timeout in seconds (default: the \"HTTP Timeout\" setting, 180)."_s,
                      u"S"_s});
    parser.addPositionalArgument(u"url"_s, u"The address to fetch."_s, u"URL"_s);
}

int DownloadCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList words = args.positionalArguments();
    if (words.size() != 1) {
        return ctx.usageError(u"download: give exactly one URL."_s);
    }
    const QString output = ctx.options().outputFile;
    // The result goes to a named file and not to stdout, so the common -o option is required here.
    if (output.isEmpty()) {
        return ctx.usageError(u"download: name the file to save with -o FILE."_s);
    }
    // The stored setting is the default and already comes in milliseconds; the option is typed in
    // seconds.
    int timeoutMs = httpTimeoutMs(ctx.settings());
    if (args.isSet(u"timeout"_s)) {
        bool ok = false;
        const int seconds = args.value(u"timeout"_s).toInt(&ok);
        // Text that is not a whole number, zero and negative values are refused. The limit of one
        // day, 86400 seconds, gives at most 86400000 milliseconds, which fits an int.
        if (!ok || seconds <= 0 || seconds > 24 * 3600) {
            return ctx.usageError(u"download: --timeout takes a number of seconds."_s);
        }
        timeoutMs = seconds * 1000;
    }
    // An empty string means success, so the text itself decides the exit status.
    const QString error = downloadToFile(ctx, words.first(), output, timeoutMs);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace zantry::cli
