/*
 * Bundles a project document, its settings, a command layer and the scripted interfaces that layer
 * talks to. The constructor creates the new document, runs the work that was posted, and only then
 * clears the modified flag.
 */
#pragma once

#include <QStringList>

#include "app/MemorySettingsStore.h"
#include "commands/CommandLayer.h"
#include "project/ProjectDocument.h"
#include "support/ScriptedInteraction.h"
#include "support/ScriptedProgress.h"
#include "support/ScriptedViews.h"

namespace zantry::testing {

// A new, unmodified project with its command layer and scripted faces.
struct ScriptedProject {
    ScriptedProject() : views(doc), layer(doc, settings, {ui, progress, views, status}) {
        doc.onNewDocument();
        layer.runPosted();
        doc.setModified(false);
    }

    // The entries of the active list.
    QStringList names() {
        QStringList out;
        if (const DomainList* list = layer.activeList()) {
            for (qsizetype i = 0; i < list->count(); ++i) {
                out.append(list->value(i));
            }
        }
        return out;
    }

    // Members are built in this order and destroyed in reverse, so layer, which is given the
    // others, must stay last.
    ProjectDocument doc;
    MemorySettingsStore settings;
    ScriptedInteraction ui;
    ScriptedProgressFactory progress;
    ScriptedListViewState views;
    ScriptedStatusPanes status;
    CommandLayer layer;
};

}  // namespace zantry::testing
