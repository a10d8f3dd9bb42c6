#pragma once

#include <QString>
#include <QStringList>

namespace zantry {

struct CommandLineOptions {
    bool noCommandBars = false;  // cbso: start with the default command bars
    bool noPaneLayout = false;   // pso: do not restore the saved pane layout
    bool noDocReload = false;    // dlo: do not reopen the most recent project
    QString fileName;            // the project to open; empty for a new one

    friend bool operator==(const CommandLineOptions&, const CommandLineOptions&) = default;
};

// Parses the arguments that follow the program name. Options start with '/' or '-' and are
// case-sensitive: cbso, pso, dlo, and init for all three; others are ignored. The first
// other argument names the project. Because an absolute path also starts with '/', "/name"
// is taken as a file when it exists or holds a further '/' or a '.'.
CommandLineOptions parseCommandLine(const QStringList& arguments);

}  // namespace zantry
