/*
 * Drives the command through the real main window, from the menu action through the settings
 * dialog to the finished list. A test queues a step that plays the user in the dialog, then
 * chooses the command; the step sets boxes and clicks a button, and its result decides whether the
 * generator runs. The outcome is read from the document, the stored settings and the active list.
 * The last test also lets a timer press Cancel in the progress window while a long run is under
 * way.
 */
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>

#include "commands/CommandTable.h"
#include "commands/ui/ProgressDialog.h"
#include "core/DomainList.h"
#include "misspell/MisspellCommand.h"
#include "misspell/MisspellKinds.h"
#include "support/ScriptedProgress.h"
#include "ui/MainWindowFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Throws with the name, so a renamed or missing box is reported as such instead of ending in a
// null dereference.
QCheckBox* box(QDialog& dialog, const QString& name) {
    auto* check = dialog.findChild<QCheckBox*>(name);
    if (check == nullptr) {
        throw std::runtime_error("no check box " + name.toStdString());
    }
    return check;
}

// click() runs the connected slots before it returns, so the dialog's result is already set when
// it is read.
int clickButton(QDialog& dialog, const QString& name) {
    dialog.findChild<QPushButton*>(name)->click();
    return dialog.result();
}

// The test has no handle on the progress window, so it is looked up among the top-level widgets.
// Hidden ones are skipped, and null means none is showing, which the cancel test also uses to
// check that the window is gone.
ProgressDialog* shownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<ProgressDialog*>(w); p && p->isVisible()) {
            return p;
        }
    }
    return nullptr;
}

QStringList entriesOf(const DomainList& list) {
    QStringList out;
    for (qsizetype i = 0; i < list.count(); ++i) {
        out.append(list.value(i));
    }
    return out;
}

// The main window over a new project holding a few names; Misspell is chosen from the List menu's
// action, as the toolbar button and the menu item share it.
class MisspellCommandUiTest : public ::testing::Test, protected testing::MainWindowFixture {
protected:
    MisspellCommandUiTest() : layer(frame->layer()) { startNew(); }

    // The entries go straight into the list, past the commands, so the views have to be refreshed
    // by hand.
    void fill(const QStringList& entries) {
        for (const QString& e : entries) {
            layer.activeList()->append(e);
        }
        layer.refreshViews();
        frame->settle();
    }
    // The step must be queued before the command is chosen, because the dialog is answered while
    // choose() is at work. An empty queue afterwards proves that the dialog did open, and an empty
    // unexpected list that no other one did.
    void chooseMisspell(testing::ScriptedDialogs::Step step) {
        dialogs.steps.push_back(std::move(step));
        choose(CommandId::Misspell);
        frame->settle();
        EXPECT_TRUE(dialogs.steps.empty());
        EXPECT_TRUE(dialogs.unexpected.isEmpty());
    }

    CommandLayer& layer;
};

// Ties a kind's check box, its stored setting and its flag together, so one loop can check all
// three. The setting is held by reference and must outlive the row.
struct KindBox {
    const char* objectName;
    const Setting<bool>& setting;
    bool MisspellKinds::*kind;
};

// The loops below see only the kinds listed here; a kind without a row would keep its box
// untouched and go unchecked.
const KindBox kBoxes[] = {
    {"duplicate", kMisspellDuplicateSetting, &MisspellKinds::duplicate},
    {"swapped", kMisspellSwappedSetting, &MisspellKinds::swapped},
    {"missing", kMisspellMissingSetting, &MisspellKinds::missing},
    {"qwerty", kMisspellQwertySetting, &MisspellKinds::qwerty},
    {"vowelSwap", kMisspellVowelSwapSetting, &MisspellKinds::vowelSwap},
    {"bitFlip", kMisspellBitFlipSetting, &MisspellKinds::bitFlip},
    {"addition", kMisspellAdditionSetting, &MisspellKinds::addition},
    {"hyphen", kMisspellHyphenSetting, &MisspellKinds::hyphen},
    {"lookalike", kMisspellLookalikeSetting, &MisspellKinds::lookalike},
};

// The first run ticks only the swap: ab.com adds ba.com, ee.net adds itself again, and localhost
// drops out for want of a dot.
TEST_F(MisspellCommandUiTest, TheDialogShowsTheStoredKindsAndOkRunsWithTheTickedOnes) {
    fill({u"ab.com"_s, u"localhost"_s, u"ee.net"_s});
    // The classic kinds are on and the others off until the user says otherwise.
    chooseMisspell([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Misspell Settings");
        EXPECT_EQ(box(d, u"duplicate"_s)->text(), u"Duplicate Characters");
        EXPECT_EQ(box(d, u"swapped"_s)->text(), u"Swapped Characters");
        EXPECT_EQ(box(d, u"missing"_s)->text(), u"Missing Characters");
        EXPECT_EQ(box(d, u"qwerty"_s)->text(), u"QWERTY Keyboard Errors");
        for (const KindBox& k : kBoxes) {
            EXPECT_EQ(box(d, QString::fromLatin1(k.objectName))->isChecked(),
                      k.setting.defaultValue())
                << k.objectName;
        }
        for (const KindBox& k : kBoxes) {
            box(d, QString::fromLatin1(k.objectName))->setChecked(false);
        }
        box(d, u"swapped"_s)->setChecked(true);
        return clickButton(d, u"ok"_s);
    });
    ASSERT_EQ(doc.listCount(), 2);
    EXPECT_EQ(layer.activeIndex(), 1);
    EXPECT_EQ(entriesOf(*layer.activeList()),
              (QStringList{u"ab.com"_s, u"ba.com"_s, u"ee.net"_s, u"ee.net"_s}));
    for (const KindBox& k : kBoxes) {
        EXPECT_EQ(k.setting.get(settings), k.kind == &MisspellKinds::swapped) << k.objectName;
    }

    // Each box, ticked alone, is stored under its own key, comes back ticked next time, and
    // reaches the generator.
    for (const KindBox& k : kBoxes) {
        // The previous run left its output list active; without going back to tab 0, this run
        // would misspell that output.
        layer.selectTab(0);
        const int before = doc.listCount();
        chooseMisspell([&](QDialog& d) {
            for (const KindBox& other : kBoxes) {
                // Rows are compared by address, so exactly one box is ticked.
                box(d, QString::fromLatin1(other.objectName))->setChecked(&other == &k);
            }
            return clickButton(d, u"ok"_s);
        });
        MisspellKinds only{false, false, false, false};
        only.*k.kind = true;
        EXPECT_EQ(loadMisspellKinds(settings), only) << k.objectName;
        testing::ScriptedProgress quiet;
        quiet.createProgress();
        // The expected list comes from calling the generator directly with the same kinds, so this
        // loop checks the way from the dialog to the generator, not the variants themselves.
        const QStringList expected = entriesOf(misspellList(*doc.list(0), only, quiet));
        ASSERT_EQ(doc.listCount(), before + 1) << k.objectName;
        EXPECT_EQ(entriesOf(*layer.activeList()), expected) << k.objectName;
        // Opened again only to look: Cancel starts no run, so the list count grows by one per
        // kind.
        chooseMisspell([&](QDialog& d) {
            EXPECT_TRUE(box(d, QString::fromLatin1(k.objectName))->isChecked()) << k.objectName;
            return clickButton(d, u"cancel"_s);
        });
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
}

// The boxes are cleared before Cancel, so a dialog that stored them anyway would show up as kinds
// differing from the defaults.
TEST_F(MisspellCommandUiTest, CancelInTheDialogChangesNothing) {
    fill({u"ab.com"_s});
    doc.setModified(false);
    chooseMisspell([](QDialog& d) {
        for (const KindBox& k : kBoxes) {
            box(d, QString::fromLatin1(k.objectName))->setChecked(false);
        }
        return clickButton(d, u"cancel"_s);
    });
    EXPECT_EQ(doc.listCount(), 1);
    EXPECT_EQ(entriesOf(*layer.activeList()), QStringList{u"ab.com"_s});
    EXPECT_EQ(loadMisspellKinds(settings), MisspellKinds{});
    EXPECT_FALSE(doc.isModified());
}

// Misspelling a large list shows the progress window; Cancel, pressed while it runs, is obeyed at
// once and keeps the variants of the names done, each name whole.
TEST_F(MisspellCommandUiTest, CancelWhileRunningKeepsWholeNamesDone) {
    // Every name has the same shape, so each yields the same number of outputs.
    constexpr int kNames = 300000;
    QStringList names;
    for (int i = 0; i < kNames; ++i) {
        // Numbers run from 100000 to 399999, so they keep six digits and the names one length.
        names.append(u"shop%1.com"_s.arg(100000 + i));
    }
    fill(names);
    // These are the default kinds, the ones the untouched dialog runs with, and not every kind
    // there is.
    MisspellKinds all{};
    testing::ScriptedProgress quiet;
    quiet.createProgress();
    DomainList one;
    one.append(names[0]);
    const qsizetype perName = misspellList(one, all, quiet).count();

    QElapsedTimer sinceCancel;
    QString shownMessage;
    bool ownerDisabled = false;
    // Set before the command starts, because chooseMisspell() doesn't return until the run is
    // over; the timer fires from the events handled meanwhile. If no progress window is showing by
    // then, the ASSERT leaves only this lambda, sinceCancel stays invalid, and the -1 it leads to
    // stops the test further down.
    QTimer::singleShot(150, [&] {
        ProgressDialog* progress = shownProgress();
        ASSERT_NE(progress, nullptr);
        shownMessage = progress->messageText();
        ownerDisabled = !frame->isEnabled();
        sinceCancel.start();
        progress->cancelButton()->click();
    });
    QElapsedTimer whole;
    whole.start();
    chooseMisspell([](QDialog& d) { return clickButton(d, u"ok"_s); });
    const qint64 afterCancel = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;

    EXPECT_EQ(shownMessage, u"Creating Misspelled Words...");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(shownProgress(), nullptr);
    ASSERT_GE(afterCancel, 0);
    // A tenth of a second on an idle machine; the bound leaves room for a loaded one.
    EXPECT_LT(afterCancel, 1000) << "cancel took " << afterCancel << " ms";
    std::cout << "[ info ] cancel obeyed after " << afterCancel << " ms, run took "
              << whole.elapsed() << " ms\n";

    ASSERT_EQ(doc.listCount(), 2);
    const DomainList& out = *doc.list(1);
    EXPECT_GT(out.count(), 0);
    EXPECT_LT(out.count(), qsizetype(kNames) * perName);
    // A name cut off halfway would leave a remainder here.
    EXPECT_EQ(out.count() % perName, 0);
    // With whole blocks of perName outputs, name k starts at k * perName. Checking every 997th
    // block keeps the loop short while still noticing a shift.
    for (qsizetype k = 0; k < out.count() / perName; k += 997) {
        EXPECT_EQ(out.value(k * perName), names[k]);
    }
    EXPECT_EQ(doc.list(0)->count(), kNames);
}

}  // namespace
}  // namespace zantry
