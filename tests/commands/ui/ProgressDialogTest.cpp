/*
 * Checks the progress window with real Qt widgets: its texts, its cancel requests and the
 * disabling of the window it works for. createProgress shows the dialog and disables that window,
 * closeProgress or destruction undoes this, and takeCancel hands over a pending request once.
 */
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "commands/ui/ProgressDialog.h"

namespace zantry {
namespace {

TEST(ProgressDialog, ShowsMessageAndPercentAndDisablesItsOwnerWhileOpen) {
    QMainWindow owner;
    owner.show();
    ProgressDialog dlg(&owner);
    ASSERT_TRUE(dlg.createProgress());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(owner.isEnabled());
    // The text before the first setProgress is spaced differently from the labels that follow,
    // such as "45%".
    EXPECT_EQ(dlg.percentText(), QStringLiteral(" 0 %"));
    dlg.setProgressMessage(QStringLiteral("Removing Characters..."));
    EXPECT_EQ(dlg.messageText(), QStringLiteral("Removing Characters..."));
    const std::pair<int, const char*> steps[] = {{45, "45%"}, {100, "100%"}, {150, "50%"}};
    for (const auto& [position, label] : steps) {
        dlg.setProgress(position);
        EXPECT_EQ(dlg.percentText(), QLatin1String(label)) << position;
    }
    dlg.closeProgress();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(owner.isEnabled());
}

TEST(ProgressDialog, LeavesAnOwnerDisabledBeforeItDisabled) {
    QMainWindow owner;
    owner.show();
    // The owner is already disabled, so the dialog must not claim it and must not enable it on
    // closing.
    owner.setEnabled(false);
    {
        ProgressDialog dlg(&owner);
        ASSERT_TRUE(dlg.createProgress());
        EXPECT_FALSE(dlg.ownerDisabled());
        dlg.closeProgress();
    }
    EXPECT_FALSE(owner.isEnabled());
}

TEST(ProgressDialog, CancelEscapeAndCloseBoxRequestCancelAndKeepTheWindowOpen) {
    QMainWindow owner;
    owner.show();
    ProgressDialog dlg(&owner);
    ASSERT_TRUE(dlg.createProgress());
    EXPECT_FALSE(dlg.takeCancel());

    dlg.cancelButton()->click();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.takeCancel());
    EXPECT_FALSE(dlg.takeCancel()) << "reading the request clears it";

    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.takeCancel());

    // Closing only records a request. The window stays until the work itself calls closeProgress.
    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.takeCancel());
}

// An open modal dialog takes the place of the given owner: it is the one disabled and becomes the
// transient parent, while the owner stays enabled.
TEST(ProgressDialog, WorkStartedFromAModalDialogDisablesThatDialog) {
    QMainWindow owner;
    owner.show();
    QDialog modal(&owner);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // Lets Qt handle the pending show events before the progress window is created.
    QApplication::processEvents();
    {
        ProgressDialog dlg(&owner);
        ASSERT_TRUE(dlg.createProgress());
        EXPECT_FALSE(modal.isEnabled());
        EXPECT_TRUE(owner.isEnabled());
        ASSERT_NE(dlg.windowHandle(), nullptr);
        EXPECT_EQ(dlg.windowHandle()->transientParent(), modal.windowHandle());
        dlg.closeProgress();
    }
    EXPECT_TRUE(modal.isEnabled());
}

// closeProgress is deliberately not called, so the owner must be enabled by the destruction of the
// progress object at the end of the block.
TEST(ProgressDialog, DestroyingAnOpenWindowEnablesTheOwnerAgain) {
    QMainWindow owner;
    owner.show();
    {
        ProgressDialogFactory factory(&owner);
        std::unique_ptr<Progress> progress = factory.createProgress();
        ASSERT_TRUE(progress->createProgress());
        EXPECT_FALSE(owner.isEnabled());
    }
    EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
}  // namespace zantry
