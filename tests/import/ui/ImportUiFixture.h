#pragma once

#include <QAbstractButton>
#include <QDialog>

#include <gtest/gtest.h>

#include "commands/CommandLayer.h"
#include "ui/MainWindowFixture.h"

namespace zantry::testing {

// Clicks the named button of a dialog the way a person would.
inline void click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

// The main window over a new project, with a throwaway data directory and scripted dialogs; the
// import commands are chosen through their actions.
class ImportUiFixture : public ::testing::Test, protected MainWindowFixture {
protected:
    ImportUiFixture() : layer(frame->layer()) {
        layer.setDataDirectoryOverride(dataDir.path());
        startNew();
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

    CommandLayer& layer;
};

}  // namespace zantry::testing
