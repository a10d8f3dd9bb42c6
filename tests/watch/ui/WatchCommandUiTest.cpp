/*
 * Drives the look-alike watch from the menu item to the finished tab, with a real main window and
 * a scripted user at the dialogs. A test fills the active list, queues a lambda that works the
 * watch dialog through the object names of its controls, and triggers the menu action; the
 * lambda's return value is the dialog's result. The checks then compare the cell text of the new
 * tab, the messages gathered in ui and the number of lists in the project. A finished watch leaves
 * its result tab active, so a test that watches again first selects tab 0.
 */
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>

#include "commands/CommandTable.h"
#include "commands/ui/ProgressDialog.h"
#include "core/DomainList.h"
#include "support/TestFiles.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/MainWindowFixture.h"
#include "ui/TableView.h"
#include "watch/LookalikeList.h"
#include "watch/run/WatchRun.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Looks a control up by type and object name together, so a control of the right name but another
// type counts as missing too. Throwing with the name tells which control is gone, where a null
// pointer would crash at the caller.
template <typename W>
W* child(QDialog& dialog, const QString& name) {
    auto* w = dialog.findChild<W*>(name);
    if (w == nullptr) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return w;
}

// Object names of the dialog's kind check boxes. tickOnly() walks this array, so a kind added to
// the dialog but not here would keep whatever state it had.
const char* const kKindNames[] = {"tld", "homograph", "typo", "edit", "split", "combo"};

// Fills the dialog as a user would: the brands typed (or a file named), the kinds ticked.
void typeBrands(QDialog& d, const QString& text) {
    // The button comes first because the text box is disabled while the file option is chosen, and
    // a disabled box takes no typing.
    child<QRadioButton>(d, u"typedBrands"_s)->click();
    auto* box = child<QPlainTextEdit>(d, u"brandText"_s);
    box->clear();
    box->setFocus();
    // A line break is typed as a carriage return, the Return key, so "paypal.com\ngoogle" ends up
    // as two lines in the box.
    QTest::keyClicks(box, QString(text).replace(u'\n', u'\r'));
}
// Sets every box either way, so ticks remembered from an earlier opening do not leak in. A name
// that is not in kKindNames is silently ignored.
void tickOnly(QDialog& d, std::initializer_list<const char*> kinds) {
    for (const char* k : kKindNames) {
        child<QCheckBox>(d, QString::fromLatin1(k))
            ->setChecked(std::find_if(kinds.begin(), kinds.end(), [&](const char* on) {
                             return qstrcmp(on, k) == 0;
                         }) != kinds.end());
    }
}
// The click is handled before click() returns, so the result read afterwards already reflects it.
// When OK is refused the dialog stays open and the result is not Accepted.
int clickButton(QDialog& d, const QString& name) {
    child<QPushButton>(d, name)->click();
    return d.result();
}

// The command creates the window itself, so it has to be searched for among the top-level widgets.
// A hidden one does not count, which lets nullptr mean that no progress is on screen.
ProgressDialog* shownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<ProgressDialog*>(w); p && p->isVisible()) {
            return p;
        }
    }
    return nullptr;
}

// The rows of the view in sight, each as its shown cells after "#" joined by tabs.
QStringList shownRows(const TableView& view) {
    QStringList rows;
    for (int r = 0; r < view.rowCount(); ++r) {
        QStringList cells;
        // Column 0 is left out because its number follows the position on screen, not the entry.
        for (int c = 1; c < view.columnNames().size(); ++c) {
            cells.append(view.cellText(r, c));
        }
        rows.append(cells.join(u'\t'));
    }
    return rows;
}

void clickHeader(TableView& view, int column) {
    QHeaderView* header = view.horizontalHeader();
    // The click goes to the viewport, which is the widget that receives a header's mouse events.
    // Ten pixels into the section keeps clear of its left edge, where a press could start a resize
    // instead of a sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

// The main window over a new project; the watch is chosen from the List menu's item, which
// the ribbon's button shares.
class WatchCommandUiTest : public ::testing::Test, protected testing::MainWindowFixture {
protected:
    WatchCommandUiTest() : layer(frame->layer()) { startNew(); }

    // Entries go straight into the active list behind the views' back, so the views are refreshed
    // once at the end rather than per entry; the cancel test adds 1500000 this way.
    void fill(const QStringList& entries) {
        for (const QString& e : entries) {
            layer.activeList()->append(e);
        }
        layer.refreshViews();
        frame->settle();
    }
    // Finds the item as a user would, by its text under the List menu. Only the start of the text
    // is compared, so anything after the dots does not matter; the ampersands are the mnemonic
    // marks and must match. Gives nullptr when there is no such item.
    QAction* listMenuItem() {
        for (QAction* top : frame->menuBar()->actions()) {
            if (top->text() == u"&List" && top->menu()) {
                for (QAction* a : top->menu()->actions()) {
                    if (a->text().startsWith(u"Watch for Loo&k-alikes...")) {
                        return a;
                    }
                }
            }
        }
        return nullptr;
    }
    // Queues the steps before triggering, since the dialog opens and is answered in the course of
    // this call. The ASSERT lines leave only this helper: after such a failure the calling test
    // still runs on, with its steps unused.
    void chooseWatch(std::initializer_list<testing::ScriptedDialogs::Step> steps) {
        for (const auto& step : steps) {
            dialogs.steps.push_back(step);
        }
        QAction* item = listMenuItem();
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item, frame->actions()->action(CommandId::WatchLookalikes));
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        frame->settle();
        // A step left over means that a dialog the test counted on never opened.
        EXPECT_TRUE(dialogs.steps.empty());
        EXPECT_TRUE(dialogs.unexpected.isEmpty());
    }
    // Refers to the view of the current tab, so it has to be called anew after selectTab().
    TableView& shownView() { return *frame->zantryView()->currentView(); }

    // Taken from the frame in the constructor. The test that resets the frame does not touch it
    // afterwards.
    CommandLayer& layer;
};

// Five look-alikes among eight names: paypal.com is the brand itself, and example.org and
// weather.com resemble neither brand.
const QStringList kPlanted = {
    u"paypal.com"_s, u"paypa1.com"_s,  u"example.org"_s, u"paypal-login.com"_s,
    u"googel.com"_s, u"paypall.com"_s, u"paypal.net"_s,  u"weather.com"_s,
};

TEST_F(WatchCommandUiTest, TheMenuItemMakesATabOfNameBrandAndKindThatSortsByEachColumn) {
    fill(kPlanted);
    chooseWatch({[](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Watch for Look-alikes");
        typeBrands(d, u"paypal.com\ngoogle"_s);
        tickOnly(d, {"tld", "homograph", "typo", "edit", "split", "combo"});
        return clickButton(d, u"ok"_s);
    }});
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
    // The new project's own list plus the result. It is an ASSERT because the rest of the test
    // reads the second tab.
    ASSERT_EQ(doc.listCount(), 2);
    EXPECT_EQ(layer.activeIndex(), 1);
    EXPECT_EQ(doc.list(0)->count(), kPlanted.size());
    TableView& view = shownView();
    EXPECT_EQ(view.columnNames(), (QStringList{u"#"_s, u"Domain"_s, u"Brand"_s, u"Kind"_s}));
    // In list order, each name once per brand; the brand's own domain is not among them.
    const QStringList found = {
        u"paypa1.com\tpaypal.com\thomograph"_s, u"paypal-login.com\tpaypal.com\tcombo"_s,
        u"googel.com\tgoogle\ttypo"_s,          u"paypall.com\tpaypal.com\ttypo"_s,
        u"paypal.net\tpaypal.com\ttld"_s,
    };
    EXPECT_EQ(shownRows(view), found);
    EXPECT_EQ(frame->statusPanes()->totalText(), u"Total: 5");

    // Domain first, then Brand: the brands in order, each with its names still in order.
    clickHeader(view, 1);
    // This relies on a stable sort: the four paypal.com rows tie on Brand and keep the order of
    // the Domain click. There "paypa1" precedes "paypal" as 1 sorts before l, and "paypal-",
    // "paypal." and "paypall" follow in code order.
    clickHeader(view, 2);
    EXPECT_EQ(shownRows(view), (QStringList{
                                   u"googel.com\tgoogle\ttypo"_s,
                                   u"paypa1.com\tpaypal.com\thomograph"_s,
                                   u"paypal-login.com\tpaypal.com\tcombo"_s,
                                   u"paypal.net\tpaypal.com\ttld"_s,
                                   u"paypall.com\tpaypal.com\ttypo"_s,
                               }));
    // Kind: strongest first, then the other way round on a second click.
    clickHeader(view, 3);
    // The order is that of the kinds, not of their names, which would put combo first. The two
    // typo rows tie and stay as the Brand sort left them, googel.com before paypall.com.
    EXPECT_EQ(shownRows(view), (QStringList{
                                   u"paypal.net\tpaypal.com\ttld"_s,
                                   u"paypa1.com\tpaypal.com\thomograph"_s,
                                   u"googel.com\tgoogle\ttypo"_s,
                                   u"paypall.com\tpaypal.com\ttypo"_s,
                                   u"paypal-login.com\tpaypal.com\tcombo"_s,
                               }));
    clickHeader(view, 3);
    // Checks just the two ends, so the order of the tied typo rows after the reversal is left
    // open.
    EXPECT_EQ(shownRows(view).first(), u"paypal-login.com\tpaypal.com\tcombo"_s);
    EXPECT_EQ(shownRows(view).last(), u"paypal.net\tpaypal.com\ttld"_s);

    // The list's context menu exports the three columns.
    const QTemporaryDir dir;
    const QString csv = dir.filePath(u"lookalikes.csv"_s);
    ui.files = {csv};
    QMenu menu;
    view.fillContextMenu(menu);
    for (QAction* a : menu.actions()) {
        // The action is recognised by the command id in its data, so the wording of the menu entry
        // is free to change.
        if (CommandId(a->data().toInt()) == CommandId::ExportAllCsv) {
            a->trigger();
        }
    }
    const QByteArray bytes = testing::readTestFile(csv);
    // At least one byte must follow the two that are skipped below.
    ASSERT_GT(bytes.size(), 2);
    // The export is UTF-16: two bytes of byte order mark are passed over, and the remaining length
    // is halved to count code units.
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Row 1 is paypal-login.com, so the export follows the order on screen after the reversed Kind
    // sort, not the list order.
    EXPECT_TRUE(text.startsWith(u"#,Domain,Brand,Kind\r\n1,paypal-login.com,paypal.com,combo\r\n"))
        << text.toStdString();

    // The scanned list keeps its two columns, and so does the layout stored for plain lists.
    layer.selectTab(0);
    frame->settle();
    EXPECT_EQ(shownView().columnNames(), (QStringList{u"#"_s, u"Domain"_s}));
    EXPECT_EQ(shownRows(shownView()), kPlanted);
    layer.selectTab(1);
    frame->settle();
    EXPECT_EQ(shownView().columnNames().size(), 4);
    // The settings outlive the frame, so both stored column layouts can be read once the window is
    // gone.
    doc.setModified(false);
    frame.reset();
    EXPECT_EQ(kColumnsSetting.getIn(settings, QString::fromUtf16(kDomainListSection)),
              u"#:w80f,Domain:w250"_s);
    EXPECT_TRUE(kColumnsSetting.getIn(settings, QString::fromUtf16(kLookalikeListSection))
                    .contains(u"Kind"_s));
}

TEST_F(WatchCommandUiTest, ABrandOfOneOrTwoCharactersIsRefusedAndTheDialogStaysOpen) {
    fill(kPlanted);
    const QTemporaryDir dir;
    const QString shortFile = dir.filePath(u"brands.txt"_s);
    testing::writeTestFile(shortFile, QByteArray("# ours\npaypal.com\nab.com\n"));
    struct Case {
        const char* text;  // typed, or nullptr for the file
        QString message;
    };
    const Case cases[] = {
        {"paypal\npp",
         uR"(The brand "pp" on line 2 is shorter than 3 characters: it would match almost every name.)"_s},
        {"g",
         uR"(The brand "g" on line 1 is shorter than 3 characters: it would match almost every name.)"_s},
        {nullptr,
         uR"(The brand "ab" on line 3 is shorter than 3 characters: it would match almost every name.)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ui.messages.clear();
        chooseWatch({[&](QDialog& d) {
            if (c.text) {
                typeBrands(d, QString::fromLatin1(c.text));
            } else {
                child<QRadioButton>(d, u"fileBrands"_s)->click();
                child<QLineEdit>(d, u"brandFile"_s)->setText(shortFile);
            }
            // The first OK is refused with the dialog still open, so the correction below happens
            // in the same opening and takes just one queued step.
            const int result = clickButton(d, u"ok"_s);
            EXPECT_EQ(ui.messages, QStringList{c.message});
            EXPECT_TRUE(d.isVisible());
            EXPECT_NE(result, int(QDialog::Accepted));
            // The user puts it right and the watch runs.
            typeBrands(d, u"paypal.com"_s);
            return clickButton(d, u"ok"_s);
        }});
        // Still the one message from the refusal: the corrected OK added none.
        EXPECT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(isLookalikeList(*layer.activeList()));
        // Without this the next turn would watch the result list just made instead of the planted
        // names.
        layer.selectTab(0);
    }
    // The scanned list plus one result for each of the three cases.
    EXPECT_EQ(doc.listCount(), 4);
}

TEST_F(WatchCommandUiTest, TheBrandTextTheFileAndTheKindsAreRememberedAcrossOpenings) {
    fill(kPlanted);
    const QTemporaryDir dir;
    const QString brandFile = dir.filePath(u"ours.txt"_s);
    // The file lacks paypal.com, so the result shows whether the brands came from the file or from
    // the remembered text.
    testing::writeTestFile(brandFile, QByteArray("google\n"));
    ui.files.push_back(brandFile);

    chooseWatch({[](QDialog& d) {
        typeBrands(d, u"paypal.com\ngoogle"_s);
        tickOnly(d, {"homograph", "typo"});
        return clickButton(d, u"ok"_s);
    }});
    // The tld and combo kinds are off, which leaves out paypal.net and paypal-login.com.
    EXPECT_EQ(shownRows(shownView()),
              (QStringList{u"paypa1.com\tpaypal.com\thomograph"_s, u"googel.com\tgoogle\ttypo"_s,
                           u"paypall.com\tpaypal.com\ttypo"_s}));
    layer.selectTab(0);
    // The text and the kinds come back; then the file, chosen with Browse..., is used instead.
    chooseWatch({[&](QDialog& d) {
        EXPECT_TRUE(child<QRadioButton>(d, u"typedBrands"_s)->isChecked());
        EXPECT_EQ(child<QPlainTextEdit>(d, u"brandText"_s)->toPlainText(), u"paypal.com\ngoogle");
        for (const char* k : kKindNames) {
            EXPECT_EQ(child<QCheckBox>(d, QString::fromLatin1(k))->isChecked(),
                      qstrcmp(k, "homograph") == 0 || qstrcmp(k, "typo") == 0)
                << k;
        }
        child<QRadioButton>(d, u"fileBrands"_s)->click();
        EXPECT_FALSE(child<QPlainTextEdit>(d, u"brandText"_s)->isEnabled());
        child<QPushButton>(d, u"browse"_s)->click();
        EXPECT_EQ(child<QLineEdit>(d, u"brandFile"_s)->text(), QDir::toNativeSeparators(brandFile));
        // Joins the remembered homograph and typo ticks. No planted name is a combo of google, so
        // the rows do not show it; the next opening checks that the tick was kept.
        child<QCheckBox>(d, u"combo"_s)->setChecked(true);
        return clickButton(d, u"ok"_s);
    }});
    EXPECT_EQ(shownRows(shownView()), QStringList{u"googel.com\tgoogle\ttypo"_s});
    layer.selectTab(0);
    // The typed text has survived a run that used the file. Cancel then adds no list, so the count
    // stays at the scanned list and two results.
    chooseWatch({[&](QDialog& d) {
        EXPECT_TRUE(child<QRadioButton>(d, u"fileBrands"_s)->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, u"brandFile"_s)->text(), QDir::toNativeSeparators(brandFile));
        EXPECT_EQ(child<QPlainTextEdit>(d, u"brandText"_s)->toPlainText(), u"paypal.com\ngoogle");
        EXPECT_TRUE(child<QCheckBox>(d, u"combo"_s)->isChecked());
        EXPECT_FALSE(child<QCheckBox>(d, u"tld"_s)->isChecked());
        return clickButton(d, u"cancel"_s);
    }});
    EXPECT_EQ(doc.listCount(), 3);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
}

TEST_F(WatchCommandUiTest, NoLookalikeSaysSoAndMakesNoList) {
    fill({u"weather.com"_s, u"example.org"_s});
    chooseWatch({[](QDialog& d) {
        // The kinds are left as the dialog opens with them.
        typeBrands(d, u"paypal.com"_s);
        return clickButton(d, u"ok"_s);
    }});
    EXPECT_EQ(ui.messages, QStringList{u"No name of the list imitates the brands."_s});
    EXPECT_EQ(doc.listCount(), 1);
}

// Watching a large list shows the progress window; Cancel, pressed while it runs, is obeyed at
// once and keeps the rows of the names done, in list order.
TEST_F(WatchCommandUiTest, CancelWhileRunningKeepsTheRowsOfTheNamesDone) {
    constexpr int kNames = 1500000;
    QStringList names;
    names.reserve(kNames);
    for (int i = 0; i < kNames; ++i) {
        // The numbers run from 1000000 to 2499999. Each name holds the brand plus digits and is
        // expected as a combo, so row k of the result must come from name k.
        names.append(u"paypal%1.com"_s.arg(1000000 + i));
    }
    fill(names);

    // Cancel as soon as the progress window shows its message and the first names are done: a
    // fixed delay would race a fast scan on a quiet machine and a slow start on a busy one.
    QElapsedTimer sinceCancel;
    QString shownMessage;
    bool ownerDisabled = false;
    QTimer poll;
    poll.setInterval(2);
    // The test itself is held up inside chooseWatch() during the run, so this fires only if the
    // run keeps handling events. A started sinceCancel makes it act once.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ProgressDialog* progress = shownProgress();
        if (!progress || progress->messageText().isEmpty() || progress->position() <= 0 ||
            sinceCancel.isValid()) {
            return;
        }
        shownMessage = progress->messageText();
        // Has to be noted now, because the window is enabled again by the time the checks run.
        ownerDisabled = !frame->isEnabled();
        // Started before the click, so the time measured includes the handling of the click
        // itself.
        sinceCancel.start();
        progress->cancelButton()->click();
    });
    poll.start();
    QElapsedTimer whole;
    whole.start();
    chooseWatch({[](QDialog& d) {
        typeBrands(d, u"paypal.com"_s);
        return clickButton(d, u"ok"_s);
    }});
    // Read before any check so that their time is not counted. -1 means the poll never got to
    // cancel, for instance because the run ended first, and fails the ASSERT below.
    const qint64 afterCancel = sinceCancel.isValid() ? sinceCancel.elapsed() : -1;
    poll.stop();

    EXPECT_EQ(shownMessage, u"Watching for Look-alikes...");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(shownProgress(), nullptr);
    ASSERT_GE(afterCancel, 0);
    EXPECT_LT(afterCancel, 1000) << "cancel took " << afterCancel << " ms";
    std::cout << "[ info ] cancel obeyed after " << afterCancel << " ms, run took "
              << whole.elapsed() << " ms\n";

    ASSERT_EQ(doc.listCount(), 2);
    const DomainList& rows = *doc.list(1);
    EXPECT_GT(rows.count(), 0);
    EXPECT_LT(rows.count(), kNames);
    // Samples every 997th row to keep the check short. A skipped or reordered name would shift the
    // rows after it and show up as a mismatch.
    for (qsizetype k = 0; k < rows.count(); k += 997) {
        EXPECT_EQ(rows.value(k), lookalikeEntry(names[k], u"paypal.com"_s, WatchKind::Combo));
    }
    EXPECT_EQ(doc.list(0)->count(), kNames);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
}

}  // namespace
}  // namespace zantry
