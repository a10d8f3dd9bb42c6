#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "commands/CommandRegistry.h"
#include "filter/FilterSettings.h"
#include "filter/PostFilter.h"
#include "import/ui/ImportCommandHandlers.h"
#include "support/ScriptedProject.h"
#include "ui/ScriptedDialogs.h"
#include "ui/UiServices.h"

namespace zantry::testing {

// Clicks the named button of a dialog the way a person would.
inline void click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// A new project whose import commands are registered, with a throwaway data directory and
// scripted dialogs.
class ImportUiFixture : public ::testing::Test, protected ScriptedProject {
protected:
    ImportUiFixture() {
        layer.setDataDirectoryOverride(dataDir.path());
        registerImportCommands(registry, services);
    }

    void runCommand(CommandId id) {
        const CommandRegistry::Handler* handler = registry.find(id);
        ASSERT_NE(handler, nullptr);
        handler->run();
    }

    QTemporaryDir dataDir;
    FilterSettings filterSettings;
    PostFilterOptions postFilter;
    ScriptedDialogs dialogs;
    UiServices services{layer, dialogs, nullptr, filterSettings, postFilter};
    CommandRegistry registry;
};

}  // namespace zantry::testing
