/*
 * Checks that dialogs with a multi-line text box can be finished from the keyboard while the box
 * has the focus. A table supplies one factory per dialog, and OpenDialog shows the dialog and
 * types "one" into its first box. The test then sends keys and checks the focus, the dialog's
 * result and that the text is still "one", so that no key leaked into it.
 */
#include <QApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "app/MemorySettingsStore.h"
#include "import/ui/MultiRowEntryDialog.h"
#include "support/ScriptedInteraction.h"
#include "watch/ui/WatchDialog.h"
#include "words/ui/CustomPhrasesDialog.h"
#include "words/ui/QuickEditorDialog.h"

namespace zantry {
namespace {

using namespace Qt::StringLiterals;

struct MultiLineDialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(SettingsStore&)> make;
};

const MultiLineDialogCase kMultiLineDialogs[] = {
    {"Add Domains", [](SettingsStore& s) { return std::make_unique<MultiRowEntryDialog>(s); }},
    {"Dictionary - Quick Editor",
     [](SettingsStore& s) { return std::make_unique<QuickEditorDialog>(s); }},
    {"Custom Phrases", [](SettingsStore& s) { return std::make_unique<CustomPhrasesDialog>(s); }},
    {"Watch for Look-alikes",
     [](SettingsStore& s) {
         // Static because the dialog is returned to the caller and may use this object after the
         // lambda has ended.
         static testing::ScriptedInteraction ui;
         return std::make_unique<WatchDialog>(WatchRequest{}, s, ui);
     }},
};

// Opens the dialog as the user meets it: shown, active, with the first box focused and typed in.
struct OpenDialog {
    // settings is declared before dialog, so it exists when the factory takes a reference to it
    // and is destroyed after the dialog.
    explicit OpenDialog(const MultiLineDialogCase& c) : dialog(c.make(settings)) {
        dialog->show();
        dialog->activateWindow();
        // A widget gets the keyboard focus only in an active window, so the focus checks would
        // mean nothing before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        box = dialog->findChildren<QPlainTextEdit*>().value(0);
        if (box) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, u"one"_s);
        }
    }
    MemorySettingsStore settings;
    std::unique_ptr<QDialog> dialog;
    QPlainTextEdit* box = nullptr;
};

TEST(MultiLineDialogKeys, TabLeavesTheBoxAndCtrlReturnOrAltOAndAltCFinishTheDialog) {
    for (const MultiLineDialogCase& c : kMultiLineDialogs) {
        SCOPED_TRACE(c.name);
        {
            OpenDialog open(c);
            ASSERT_NE(open.box, nullptr);
            QTest::keyClick(open.box, Qt::Key_Tab);
            EXPECT_EQ(open.box->toPlainText(), u"one"_s);
            EXPECT_FALSE(open.box->hasFocus());

            // Tab has moved the focus away, so it is put back to send Ctrl+Return from within the
            // box.
            open.box->setFocus();
            QTest::keyClick(open.box, Qt::Key_Return, Qt::ControlModifier);
            EXPECT_FALSE(open.dialog->isVisible());
            EXPECT_EQ(open.dialog->result(), QDialog::Accepted);
            EXPECT_EQ(open.box->toPlainText(), u"one"_s);
        }
        {
            // OK and Cancel carry the access keys Alt+O and Alt+C.
            OpenDialog open(c);
            QStringList keys;
            for (const QPushButton* button : open.dialog->findChildren<QPushButton*>()) {
                // The mnemonic is the key after the ampersand in the button's text: "&OK" gives
                // Alt+O.
                keys.append(QKeySequence::mnemonic(button->text()).toString());
            }
            EXPECT_TRUE(keys.contains(u"Alt+O"_s)) << keys.join(u' ').toStdString();
            EXPECT_TRUE(keys.contains(u"Alt+C"_s)) << keys.join(u' ').toStdString();
        }
        // Pressed while typing in the box, they press their buttons (a button pressed by its
        // access key shows itself down for a moment first) and type nothing.
        for (const auto& [key, result] :
             {std::pair{Qt::Key_O, QDialog::Accepted}, std::pair{Qt::Key_C, QDialog::Rejected}}) {
            // Each key closes its dialog, so each needs a new one.
            OpenDialog open(c);
            ASSERT_NE(open.box, nullptr);
            QTest::keyClick(open.box, key, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !open.dialog->isVisible(); }, 2000))
                << "Alt+" << char(key);
            EXPECT_EQ(open.dialog->result(), result) << "Alt+" << char(key);
            EXPECT_EQ(open.box->toPlainText(), u"one"_s);
        }
    }
}

}  // namespace
}  // namespace zantry
