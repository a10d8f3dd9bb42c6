#include "app/CommandLineOptions.h"

#include <QDir>
#include <QFileInfo>

namespace zantry {
namespace {

// Applies a known option; false when `name` is none.
bool applyOption(QStringView name, CommandLineOptions& options) {
    if (name == u"cbso") {
        options.noCommandBars = true;
    } else if (name == u"pso") {
        options.noPaneLayout = true;
    } else if (name == u"dlo") {
        options.noDocReload = true;
    } else if (name == u"init") {
        options.noCommandBars = options.noPaneLayout = options.noDocReload = true;
    } else {
        return false;
    }
    return true;
}

bool looksLikePath(const QString& argument) {
    const QStringView rest = QStringView(argument).mid(1);
    return rest.contains(u'/') || rest.contains(u'.') || QFileInfo::exists(argument);
}

}  // namespace

CommandLineOptions parseCommandLine(const QStringList& arguments) {
    CommandLineOptions options;
    for (const QString& arg : arguments) {
        const bool flagged = arg.startsWith(u'-') || arg.startsWith(u'/');
        if (flagged && applyOption(QStringView(arg).mid(1), options)) {
            continue;
        }
        // Unknown options, such as the shell's print and automation switches, are ignored.
        if (flagged && !(arg.startsWith(u'/') && looksLikePath(arg))) {
            continue;
        }
        // The recent-file list remembers the project by this name, which must outlive the
        // folder the program was started in.
        if (options.fileName.isEmpty()) {
            options.fileName = QDir::cleanPath(QFileInfo(arg).absoluteFilePath());
        }
    }
    return options;
}

}  // namespace zantry
