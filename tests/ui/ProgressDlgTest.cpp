/*
 * Checks the progress window by its effect on the widgets around it: which window it disables
 * while open and enables again afterwards, how its percent label reads, and how a cancel request
 * is kept until it is read. The tests show an owner first, open the window with CreateProgress,
 * and end it through CloseProgress or by destroying it.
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

#include "commands/ProgressDlg.h"

namespace zantry {
namespace {

TEST(ProgressDlg, ShowsMessageAndPercentAndDisablesItsOwnerWhileOpen) {
    QMainWindow owner;
    owner.show();
    CProgressDlg dlg(&owner);
    ASSERT_TRUE(dlg.CreateProgress());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(dlg.percentText(), QStringLiteral(" 0 %"));
    dlg.SetProgressMessage(QStringLiteral("Removing Characters..."));
    EXPECT_EQ(dlg.messageText(), QStringLiteral("Removing Characters..."));
    // A position above 100 wraps while 100 itself does not: 150 is expected to read "50%", but 100
    // reads "100%".
    const std::pair<int, const char*> steps[] = {{45, "45%"}, {100, "100%"}, {150, "50%"}};
    for (const auto& [position, label] : steps) {
        dlg.SetProgress(position);
        EXPECT_EQ(dlg.percentText(), QLatin1String(label)) << position;
    }
    dlg.CloseProgress();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(owner.isEnabled());
}

TEST(ProgressDlg, LeavesAnOwnerDisabledBeforeItDisabled) {
    QMainWindow owner;
    owner.show();
    // The owner is already disabled here, so the dialog must not claim it; closing then leaves the
    // owner as it was found.
    owner.setEnabled(false);
    {
        CProgressDlg dlg(&owner);
        ASSERT_TRUE(dlg.CreateProgress());
        EXPECT_FALSE(dlg.ownerDisabled());
        dlg.CloseProgress();
    }
    EXPECT_FALSE(owner.isEnabled());
}

TEST(ProgressDlg, CancelEscapeAndCloseBoxRequestCancelAndKeepTheWindowOpen) {
    QMainWindow owner;
    owner.show();
    CProgressDlg dlg(&owner);
    ASSERT_TRUE(dlg.CreateProgress());
    EXPECT_FALSE(dlg.TakeCancel());

    dlg.cancelButton()->click();
    EXPECT_TRUE(dlg.isVisible());
    // Reading also clears the request, so a true result after Escape or close() can only come from
    // that action.
    EXPECT_TRUE(dlg.TakeCancel());
    EXPECT_FALSE(dlg.TakeCancel()) << "reading the request clears it";

    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.TakeCancel());

    dlg.close();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.TakeCancel());
}

TEST(ProgressDlg, WorkStartedFromAModalDialogDisablesThatDialog) {
    QMainWindow owner;
    owner.show();
    QDialog modal(&owner);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    QApplication::processEvents();
    {
        CProgressDlg dlg(&owner);
        ASSERT_TRUE(dlg.CreateProgress());
        // The dialog was given `owner`, but the open modal dialog is the one to be disabled and to
        // become the transient parent.
        EXPECT_FALSE(modal.isEnabled());
        EXPECT_TRUE(owner.isEnabled());
        ASSERT_NE(dlg.windowHandle(), nullptr);
        EXPECT_EQ(dlg.windowHandle()->transientParent(), modal.windowHandle());
        dlg.CloseProgress();
    }
    EXPECT_TRUE(modal.isEnabled());
}

TEST(ProgressDlg, DestroyingAnOpenWindowEnablesTheOwnerAgain) {
    QMainWindow owner;
    owner.show();
    {
        // CloseProgress is not called: `progress` is destroyed at the end of the block, before
        // `factory`, and that alone has to enable the owner.
        ProgressDlgFactory factory(&owner);
        std::unique_ptr<Progress> progress = factory.createProgress();
        ASSERT_TRUE(progress->CreateProgress());
        EXPECT_FALSE(owner.isEnabled());
    }
    EXPECT_TRUE(owner.isEnabled());
}

}  // namespace
}  // namespace zantry
