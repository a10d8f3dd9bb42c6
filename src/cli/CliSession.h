#pragma once

#include <memory>

#include "app/Interaction.h"
#include "app/Progress.h"
#include "commands/CommandLayer.h"
#include "commands/ListViewState.h"
#include "commands/StatusPanes.h"
#include "project/ProjectDocument.h"

namespace zantry::cli {

class CliContext;

// A project and its command layer for one zantry-cli command: the same code the desktop
// program runs, with the terminal as its face. Messages go to stderr, questions are answered
// Yes (a script asked for the work), and there are no views.
class CliSession {
public:
    explicit CliSession(CliContext& ctx);
    ~CliSession();

    ProjectDocument& doc() { return doc_; }
    CommandLayer& layer() { return *layer_; }
    // Messages shown during the command, in order.
    const QStringList& messages() const { return messages_; }

private:
    class Face;

    CliContext& ctx_;
    ProjectDocument doc_;
    QStringList messages_;
    std::unique_ptr<Face> face_;
    std::unique_ptr<CommandLayer> layer_;
};

}  // namespace zantry::cli
