/*
 * Drives zone import and list comparison through the main window, as a user would. Import tests
 * write a zone file, queue the file choice and the answer to the dialog, then choose the menu
 * command or send a drop, and check the names, messages and status note. Comparison tests fill two
 * tabs and check the tab that each choice creates, or that a refused or cancelled run creates
 * none. The last test opens CompareListsDialog by itself and works it with keys alone. Dialog
 * answers are queued before the command that opens the dialog, since they are used while that
 * command runs.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "import/ui/ImportUiFixture.h"
#include "support/Gzip.h"
#include "support/TestFiles.h"
#include "ui/MainStatusBar.h"
#include "zone/run/ZoneImportRun.h"
#include "zone/ui/CompareListsDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using testing::click;

// Two NS records of one name, glue, a DS record and the zone's own NS record, as registries
// publish them.
const QByteArray kPublished =
    "net.\t900\tin\tsoa\ta.gtld-servers.net. nstld.verisign-grs.com. 1 1800 900 604800 86400\n"
    "net.\t172800\tin\tns\ta.gtld-servers.net.\n"
    "zulu.net.\t172800\tin\tns\tns1.zulu.net.\nzulu.net.\t172800\tin\tns\tns2.zulu.net.\n"
    "ns1.zulu.net.\t172800\tin\ta\t192.0.2.7\n"
    "alpha.net.\t86400\tin\tds\t1 8 2 AB\nalpha.net.\t172800\tin\tns\tns1.host.org.\n";

// Written by hand: $ORIGIN, relative owners, a blank owner, a record across lines, comments
// and an $INCLUDE that is not followed.
const QByteArray kHandWritten =
    "$ORIGIN example.\n$TTL 1h\n@ IN SOA ns.example. admin.example. (\n"
    "    2027010401 ; serial\n    7200 3600 1209600 300 )\n"
    "Shop IN NS ns1.host.org.\n     IN NS ns2.host.org.\n"
    "$INCLUDE extra.zone\n"
    "blog 300 IN NS ( ns1.host.org. ) ; across a line\n";

// Adds to the import fixture what zone tests share: writing a file into its data directory,
// importing it through the dialog and reading the status note.
class ZoneUiTest : public testing::ImportUiFixture {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        return testing::writeTestFile(dataDir.filePath(name), bytes);
    }
    // Import Domain List..., then Local File Import with `path` chosen.
    void importThroughDialog(const QString& path) {
        // Both the file choice and the dialog step must be waiting before the command is chosen
        // below.
        ui.files.push_back(path);
        dialogs.steps.push_back([](QDialog& dialog) {
            click(dialog, "localImportButton");
            return dialog.result();
        });
        choose(CommandId::Import);
        frame->settle();
    }
    QString statusNote() { return frame->statusPanes()->currentMessage(); }
};

// The first file is named as text yet holds a gzipped zone, so its content has to decide. Both
// zones list a name with two NS records, which must reach the list once, and both come out sorted
// although the files are not.
TEST_F(ZoneUiTest, ImportReadsAGzipZoneAndAHandWrittenOneIntoSortedNames) {
    importThroughDialog(file(u"net.txt.gz"_s, testing::gzipped(kPublished)));
    EXPECT_EQ(names(), (QStringList{u"alpha.net"_s, u"zulu.net"_s}));
    EXPECT_EQ(frame->statusPanes()->totalText(), u"Total: 2"_s);

    // A fresh tab keeps the second import apart from the names of the first.
    layer.addNewList();
    importThroughDialog(file(u"example.zone"_s, kHandWritten));
    EXPECT_EQ(names(), (QStringList{u"blog.example"_s, u"shop.example"_s}));
    EXPECT_EQ(statusNote().count(u"$INCLUDE is not followed"), 1) << statusNote().toStdString();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
    doc.setModified(false);
}

TEST_F(ZoneUiTest, ATruncatedOrTooBigZoneIsRefusedAndAddsNoNames) {
    QByteArray big = kPublished;
    // With alpha.net and zulu.net this makes 60002 different names, above the limit of 50000 set
    // further down.
    for (int i = 0; i < 60000; ++i) {
        big += "n" + QByteArray::number(i) + ".net.\t172800\tin\tns\tns1.host.org.\n";
    }
    const QByteArray packed = testing::gzipped(big);
    // Keeping two thirds of the packed bytes leaves a valid start with no end, so the fault shows
    // only after reading has begun. Names read up to then must not reach the list.
    importThroughDialog(file(u"cut.zone.gz"_s, packed.first(packed.size() * 2 / 3)));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(u"truncated")) << ui.messages[0].toStdString();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(doc.listCount(), 1);

    kZoneImportMaxNamesSetting.set(settings, 50000);
    importThroughDialog(file(u"big.zone.gz"_s, packed));
    // Messages add up over the test: the first is from the cut file, the second from the limit.
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(ui.messages[1].contains(u"more than 50000 names")) << ui.messages[1].toStdString();
    EXPECT_TRUE(ui.messages[1].contains(u"zantry-cli zone names"));
    EXPECT_TRUE(names().isEmpty());
    EXPECT_FALSE(doc.isModified());
}

TEST_F(ZoneUiTest, AZoneDroppedOnTheWindowIsImportedIntoTheList) {
    const QString zone = file(u"dropped.zone"_s, kHandWritten);
    // The events keep a pointer to this data and do not own it, so it has to outlive both of them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(zone)});
    // A drag enters the window before it drops, so the enter event is sent first.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Acceptance is checked before this and the names after it, so the import may also run from
    // the event loop once the drop has returned.
    QApplication::processEvents();
    EXPECT_EQ(names(), (QStringList{u"blog.example"_s, u"shop.example"_s}));
    EXPECT_EQ(doc.sourceDataPath(), zone);
    doc.setModified(false);
}

// Two days of a list in two tabs; Compare Lists is chosen from the List menu's action.
class CompareListsUiTest : public ZoneUiTest {
protected:
    // The names differ in capitals between the tabs (keep.net, KEEP.net) and repeat within the
    // first (Gone.com, gone.com), so a comparison that minds case, or keeps repeats, gives wrong
    // lists.
    CompareListsUiTest() {
        for (const char16_t* n : {u"stay.com", u"Gone.com", u"keep.net", u"gone.com"}) {
            layer.activeList()->append(QStringView(n));
        }
        layer.addNewList();
        for (const char16_t* n : {u"KEEP.net", u"fresh.org", u"stay.com"}) {
            layer.activeList()->append(QStringView(n));
        }
        // The names were appended straight to the lists, so the views are refreshed before a test
        // looks at the window.
        layer.refreshViews();
        frame->settle();
    }
};

TEST_F(CompareListsUiTest, EachChoiceMakesANewTabOfItsNames) {
    struct Case {
        const char* radio;
        QStringList want;
    };
    // Gone.com comes once, in its first spelling. The names in both lists keep the older list's
    // spelling, keep.net and not KEEP.net, and are sorted: stay.com stood first in that list but
    // comes second here.
    const Case cases[] = {
        {"droppedRadio", {u"Gone.com"_s}},
        {"addedRadio", {u"fresh.org"_s}},
        {"bothRadio", {u"keep.net"_s, u"stay.com"_s}},
    };
    // Counts the tabs expected so far. Results stay open, so the three runs end with 3, 4 and 5
    // tabs.
    int lists = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        // Each run starts from the second day's tab, which the dialog offers as the newer list.
        layer.selectTab(1);
        frame->settle();
        // The step holds the case by reference, which works because the dialog runs inside the
        // choose call of the same round.
        dialogs.steps.push_back([&](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QComboBox*>(u"olderCombo"_s)->currentIndex(), 0);
            EXPECT_EQ(dialog.findChild<QComboBox*>(u"newerCombo"_s)->currentIndex(), 1);
            dialog.findChild<QRadioButton*>(QLatin1String(c.radio))->click();
            click(dialog, "ok");
            return dialog.result();
        });
        choose(CommandId::CompareLists);
        frame->settle();
        ASSERT_EQ(doc.listCount(), ++lists);
        // The result goes into the last tab and that tab becomes the active one, which is why each
        // round selects a tab again.
        EXPECT_EQ(layer.activeIndex(), lists - 1);
        EXPECT_EQ(layer.tabs().names().size(), lists);
        EXPECT_EQ(names(), c.want);
    }
    EXPECT_EQ(dialogs.shown.value(0), u"Compare Lists"_s);
    EXPECT_TRUE(ui.messages.isEmpty());
    doc.setModified(false);
}

TEST_F(CompareListsUiTest, OneListOffersNoCompareTheSameListIsRefusedAndCancelMakesNothing) {
    QAction* action = frame->actions()->action(CommandId::CompareLists);
    // The constructor leaves the second tab active, so this removes it and the first day's list
    // remains.
    layer.removeCurrentList();
    frame->settle();
    EXPECT_FALSE(action->isEnabled()) << "one list has nothing to compare with";
    layer.addNewList();
    layer.activeList()->append(u"fresh.org"_s);
    frame->settle();

    dialogs.steps.push_back([](QDialog& dialog) {
        // The newer side already stands on the active tab, index 1, so choosing 1 here names the
        // same list twice.
        dialog.findChild<QComboBox*>(u"olderCombo"_s)->setCurrentIndex(1);
        dialog.findChild<QRadioButton*>(u"bothRadio"_s)->click();
        click(dialog, "ok");
        return dialog.result();
    });
    choose(CommandId::CompareLists);
    frame->settle();
    EXPECT_EQ(ui.messages, QStringList{u"Choose two different lists to compare."_s});
    EXPECT_EQ(doc.listCount(), 2);

    dialogs.steps.push_back([](QDialog& dialog) {
        // The side chosen last is offered again.
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(u"bothRadio"_s)->isChecked());
        click(dialog, "cancel");
        return dialog.result();
    });
    // The side is remembered from the run that was refused, so it does not take a successful
    // comparison to keep it. Cancelling adds neither a tab nor a message.
    choose(CommandId::CompareLists);
    EXPECT_EQ(doc.listCount(), 2);
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
    doc.setModified(false);
}

// The dialog as the keyboard meets it: each control has its own access key, the arrows choose
// a list, Return is OK and Alt+C is Cancel.
TEST(CompareListsDialogKeys, EveryControlIsReachedFromTheKeyboard) {
    const QStringList lists{u"List-001"_s, u"List-002"_s, u"List-003"_s};
    // Access keys and keyboard focus work only in the active window, so the keys must wait until
    // the dialog has become active.
    const auto open = [&](QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    };
    {
        CompareListsDialog dialog(lists, {0, 2, CompareSide::OnlyFirst});
        open(dialog);
        // Keys are gathered in a list, not a set, so two controls sharing a key would show up
        // twice and fail the comparison. Five belong to buttons and two to the labels of the combo
        // boxes; texts without a key give empty strings, which are removed.
        QStringList keys;
        for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
            keys.append(QKeySequence::mnemonic(b->text()).toString());
        }
        for (const QLabel* l : dialog.findChildren<QLabel*>()) {
            keys.append(QKeySequence::mnemonic(l->text()).toString());
        }
        keys.removeAll(QString());
        keys.sort();
        EXPECT_EQ(keys, (QStringList{u"Alt+A"_s, u"Alt+B"_s, u"Alt+C"_s, u"Alt+D"_s, u"Alt+L"_s,
                                     u"Alt+N"_s, u"Alt+O"_s}));
        // A button's access key clicks it a moment later, as a click shows.
        QTest::keyClick(&dialog, Qt::Key_B, Qt::AltModifier);
        const QRadioButton* both = dialog.findChild<QRadioButton*>(u"bothRadio"_s);
        EXPECT_TRUE(QTest::qWaitFor([&] { return both->isChecked(); }, 2000));
        // This key belongs to a label, which passes the focus on to its combo box.
        QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
        QWidget* older = dialog.findChild<QComboBox*>(u"olderCombo"_s);
        ASSERT_EQ(QApplication::focusWidget(), older);
        // Moves the older list from index 0 to 1. Return is then sent to the combo box, not the
        // dialog, to show that it still accepts from there.
        QTest::keyClick(older, Qt::Key_Down);
        QTest::keyClick(older, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const CompareListsChoice c = dialog.choice();
        // Only the older index and the side were changed by keys; the newer index is still the 2
        // given at the start.
        EXPECT_EQ(c.older, 1);
        EXPECT_EQ(c.newer, 2);
        EXPECT_EQ(c.side, CompareSide::Both);
    }
    {
        CompareListsDialog dialog(lists, {0, 1, CompareSide::OnlySecond});
        open(dialog);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(u"addedRadio"_s)->isChecked());
        QTest::keyClick(&dialog, Qt::Key_C, Qt::AltModifier);
        // A dialog that was never answered also reports Rejected, so its closing is what shows
        // that the key reached Cancel.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000));
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

}  // namespace
}  // namespace zantry
