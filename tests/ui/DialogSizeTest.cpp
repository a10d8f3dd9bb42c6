/*
 * Opens the dialogs of a list of commands one by one in a real main window and checks their sizes.
 * For each command a step is queued that measures the dialog and rejects it, then the command's
 * action is triggered and the sizes are compared with the screen. An empty title afterwards means
 * that the step never ran.
 */
#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "core/DomainList.h"
#include "ui/MainWindowFixture.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

// Every dialog a command opens can be shown whole on a 1024 × 700 screen: its smallest size
// fits, and so does the size it opens with.
TEST(DialogSizes, EveryCommandsDialogFitsA1024By700Screen) {
    const QSize screen(1024, 700);
    const CommandId commands[] = {
        CommandId::AddDomains,
        CommandId::Import,
        CommandId::FilterSetup,
        CommandId::PostFilterSetup,
        CommandId::RunBatchFilter,
        CommandId::SplitIntoWords,
        CommandId::Misspell,
        CommandId::WatchLookalikes,
        CommandId::EditDictionary,
        CommandId::SetupDictionaries,
        CommandId::CustomizeWordSplit,
        CommandId::Themes,
        CommandId::About,
        CommandId::Find,
    };
    MainWindowFixture f;
    f.startNew();
    f.frame->layer().activeList()->append(QStringLiteral("shopnow.com"));
    f.frame->layer().refreshViews();
    f.frame->settle();
    for (CommandId id : commands) {
        QString title;
        QSize smallest;
        QSize opened;
        // The step refers to variables of this loop pass, so the queue is cleared below before
        // they go out of scope, even if no dialog used the step.
        f.dialogs.steps.push_back([&](QDialog& dialog) {
            title = dialog.windowTitle();
            // Takes the larger value in each direction: a hint of 300 x 200 and a set minimum of
            // 400 x 100 give 400 x 200.
            smallest = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
            opened = dialog.size();
            return int(QDialog::Rejected);
        });
        QAction* action = f.frame->actions()->action(id);
        ASSERT_NE(action, nullptr) << int(id);
        action->trigger();
        QApplication::processEvents();
        f.dialogs.steps.clear();
        EXPECT_FALSE(title.isEmpty()) << "command " << int(id) << " opened no dialog";
        EXPECT_TRUE(smallest.width() <= screen.width() && smallest.height() <= screen.height())
            << title.toStdString() << ": at least " << smallest.width() << " x "
            << smallest.height();
        EXPECT_TRUE(opened.width() <= screen.width() && opened.height() <= screen.height())
            << title.toStdString() << ": opens at " << opened.width() << " x " << opened.height();
    }
    f.doc.setModified(false);
}

}  // namespace
}  // namespace zantry
