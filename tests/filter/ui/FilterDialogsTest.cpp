/*
 * Drives the filter dialogs through the main window's commands and checks what they leave behind.
 * A test hands `choose` a step, which runs on the open dialog: it finds controls by object name,
 * edits or clicks them and returns the dialog's result. Afterwards the test compares the frame's
 * live filter and post-filter options, the recorded messages and questions, and the store file in
 * the temporary data directory. Stores written before the command act as the dialog's input, and
 * reading the file back shows what was really saved. The last tests run the filters themselves and
 * look at the lists they add.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

#include "commands/CommandTable.h"
#include "filter/FilterSetStore.h"
#include "filter/FilterSettings.h"
#include "filter/PostFilter.h"
#include "ui/MainWindowFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// `findChild` also accepts subclasses of W, so a base type such as QAbstractButton finds push
// buttons and check boxes. A wrong name throws with that name in the text, rather than letting the
// step go on with a null pointer.
template <typename W>
W* child(QDialog& dialog, const QString& name) {
    W* widget = dialog.findChild<W*>(name);
    if (widget == nullptr) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return widget;
}

// On a check box this toggles, so a box is ticked only if it was clear before. Qt ignores
// `click()` on a disabled button, so a click there has no effect and raises no error.
void click(QDialog& dialog, const QString& name) {
    child<QAbstractButton>(dialog, name)->click();
}

QStringList listed(QDialog& dialog) {
    QStringList names;
    auto* list = child<QListWidget>(dialog, u"filterSets"_s);
    for (int row = 0; row < list->count(); ++row) {
        names.append(list->item(row)->text());
    }
    return names;
}

// Expected after the setup dialog is accepted; the tests that cancel it and look at the messages
// expect none.
const QString kHint =
    u"Please use the 'Run Filter' option in the toolbar / menu to actually run the filter and "
    "extract domain names."_s;

// The main window over a new project; the filter commands are chosen through their actions.
class FilterDialogsTest : public ::testing::Test, protected testing::MainWindowFixture {
protected:
    // The references bind to the frame's own objects, so a test sees what a dialog writes and can
    // preset values by assigning to them.
    FilterDialogsTest()
        : layer(frame->layer()), filter(frame->filterSettings()), post(frame->postFilterOptions()) {
        layer.setDataDirectoryOverride(dataDir.path());
        startNew();
    }

    // Queues the step before the command is triggered, because the step must be there when the
    // dialog opens. A step still queued afterwards means the dialog never appeared, and that fails
    // the test. Without a step, nothing is queued.
    void choose(CommandId id, testing::ScriptedDialogs::Step step = {}) {
        if (step) {
            dialogs.steps.push_back(std::move(step));
        }
        // The qualification is needed: this method hides the base one, and an unqualified call
        // would pick this overload with its default step and recurse without end.
        MainWindowFixture::choose(id);
        EXPECT_TRUE(dialogs.steps.empty());
        EXPECT_TRUE(dialogs.unexpected.isEmpty());
    }
    void fill(const QStringList& entries) {
        for (const QString& e : entries) {
            layer.activeList()->append(e);
        }
        // The entries went straight into the list, not through a command, so the views are
        // refreshed explicitly.
        layer.refreshViews();
    }
    QStringList entries(int list) const {
        QStringList out;
        for (qsizetype i = 0; i < doc.list(list)->count(); ++i) {
            out.append(doc.list(list)->value(i));
        }
        return out;
    }

    CommandLayer& layer;
    FilterSettings& filter;
    PostFilterOptions& post;
    // Built from the same directory as the layer's override, so a file a test writes here is the
    // one the dialogs load.
    QString storePath = filterSetsFilePath(dataDir.path());
};

TEST_F(FilterDialogsTest, FilterSetupShowsTheDefaultSetAndOkTakesTheChosenOne) {
    choose(CommandId::FilterSetup, [](QDialog& d) {
        EXPECT_EQ(listed(d), (QStringList{u"Default Work Set"_s, u"Simple COMs"_s,
                                          u"Simple COMs + Ending Words"_s}));
        EXPECT_EQ(child<QListWidget>(d, u"filterSets"_s)->currentRow(), 0);
        EXPECT_EQ(child<QLineEdit>(d, u"minLength"_s)->text(), u"1"_s);
        EXPECT_EQ(child<QLineEdit>(d, u"maxLength"_s)->text(), u"67"_s);
        EXPECT_TRUE(child<QCheckBox>(d, u"excludeTldLength"_s)->isChecked());
        // Qt shows a doubled ampersand as a single one, and `text()` returns the caption with
        // both.
        EXPECT_EQ(child<QCheckBox>(d, u"excludeTldLength"_s)->text(), u"Exclude TLD && dots"_s);

        // Selecting a row loads that set into the edits, so the maximum length goes from 67 to 20.
        child<QListWidget>(d, u"filterSets"_s)->setCurrentRow(1);
        EXPECT_EQ(child<QLineEdit>(d, u"maxLength"_s)->text(), u"20"_s);
        EXPECT_EQ(child<QComboBox>(d, u"unwantedCharacters"_s)->currentText(), u"0123456789-"_s);
        // The text edit gives back plain "\n" line ends, though the set holds "\r\n"; the settings
        // are checked for the stored form after OK.
        EXPECT_EQ(child<QPlainTextEdit>(d, u"wantedTlds"_s)->toPlainText(), u"com\n"_s);
        click(d, u"ok"_s);
        return d.result();
    });

    EXPECT_EQ(dialogs.shown, QStringList{u"Zantry Setup"_s});
    EXPECT_EQ(filter.minLength, 1);
    EXPECT_EQ(filter.maxLength, 20);
    EXPECT_EQ(filter.unwantedCharacters, u"0123456789-"_s);
    // Shown and handed back untouched, the text keeps the line ends it was stored with.
    EXPECT_EQ(filter.wantedTlds, u"com\r\n"_s);
    EXPECT_TRUE(storedExcludeTldLength(settings));
    EXPECT_EQ(settings.getSettingString(u"Settings"_s, u"Last Selected Filter Set"_s, {}),
              u"Simple COMs"_s);
    EXPECT_FALSE(
        settings.getSettingString(u"Filter Setup Dlg"_s, u"WindowPlacement"_s, {}).isEmpty());
    EXPECT_TRUE(QFile::exists(storePath));
    EXPECT_EQ(ui.messages, QStringList{kHint});
}

TEST_F(FilterDialogsTest, FilterSetupShowsEverySetNameWhole) {
    choose(CommandId::FilterSetup, [](QDialog& d) {
        auto* list = child<QListWidget>(d, u"filterSets"_s);
        for (int row = 0; row < list->count(); ++row) {
            const QString text = list->item(row)->text();
            // The text's advance plus the spacing on both sides must fit the viewport, the part of
            // the list left for its items.
            EXPECT_GE(list->viewport()->width(),
                      list->fontMetrics().horizontalAdvance(text) + 2 * list->spacing())
                << text.toStdString();
        }
        return int(QDialog::Rejected);
    });
}

TEST_F(FilterDialogsTest, CancelLeavesTheSettingsButKeepsSavedAndDeletedSets) {
    const FilterSettings before = filter;
    choose(CommandId::FilterSetup, [](QDialog& d) {
        auto* sets = child<QListWidget>(d, u"filterSets"_s);
        child<QLineEdit>(d, u"maxLength"_s)->setText(u"30"_s);
        child<QLineEdit>(d, u"setName"_s)->setText(u"Mine"_s);
        click(d, u"saveAs"_s);
        EXPECT_EQ(listed(d).value(3), u"Mine"_s);
        EXPECT_EQ(sets->currentRow(), 3);

        // With three built-in sets, Mine took row 3, so Other becomes row 4. Deleting Other leaves
        // four sets and moves the selection back to row 3, and the edit shows Mine's 30 again.
        sets->setCurrentRow(2);
        child<QLineEdit>(d, u"setName"_s)->setText(u"Other"_s);
        click(d, u"saveAs"_s);
        click(d, u"deleteSet"_s);
        EXPECT_EQ(listed(d).size(), 4);
        EXPECT_EQ(sets->currentRow(), 3);
        EXPECT_EQ(child<QLineEdit>(d, u"maxLength"_s)->text(), u"30"_s);
        click(d, u"cancel"_s);
        return d.result();
    });

    EXPECT_EQ(filter, before);
    // Read back from disk with a fresh store: cancelling keeps `filter` as it was, yet the saved
    // set is in the file and the deleted one is not.
    FilterSetStore store;
    ASSERT_TRUE(store.loadFileOnly(storePath).ok);
    EXPECT_EQ(store.names().value(3), u"Mine"_s);
    EXPECT_FALSE(store.contains(u"Other"_s));
    FilterSettings mine;
    bool excludeTld = false;
    ASSERT_TRUE(store.readSet(u"Mine"_s, mine, excludeTld));
    EXPECT_EQ(mine.maxLength, 30);
    EXPECT_EQ(ui.questions, QStringList{u"Are you sure you want to delete the set Other?"_s});
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A script saves sets while the dialog is open. Closing the dialog keeps what the script saved
// in sets the dialog left alone, adds the dialog's own changes, and asks about a set both
// changed: Yes keeps the dialog's version, No the script's.
TEST_F(FilterDialogsTest, SetsAScriptSavedWhileTheDialogWasOpenAreKept) {
    // A set that cannot be read gives -1, which matches none of the expected lengths.
    const auto maxLength = [](const FilterSetStore& store, const QString& name) {
        FilterSettings values;
        bool excludeTld = false;
        return store.readSet(name, values, excludeTld) ? int(values.maxLength) : -1;
    };
    // Loads, changes and saves through a store of its own, as a second writer would. It is also
    // used on names that exist: Shared is saved with 40 and later 45 and is still listed once. A
    // failing ASSERT leaves just this lambda, not the whole test.
    const auto scriptSaves = [this](const QString& name, int max) {
        FilterSetStore store;
        ASSERT_TRUE(store.load(storePath).ok);
        FilterSettings values;
        values.maxLength = qint16(max);
        store.addSet(name);
        store.storeValues(name, values, true);
        ASSERT_TRUE(store.save(storePath));
    };
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        QFile::remove(storePath);
        // The first round ends on Simple COMs. Clearing the remembered name makes the second start
        // on the default set again, whose maximum of 67 is what Mine is expected to copy.
        settings.writeSettingString(u"Settings"_s, u"Last Selected Filter Set"_s, QString());
        scriptSaves(u"Shared"_s, 40);
        ui.answers = {answer};
        ui.questions.clear();
        choose(CommandId::FilterSetup, [&](QDialog& d) {
            child<QLineEdit>(d, u"setName"_s)->setText(u"Mine"_s);
            click(d, u"saveAs"_s);
            child<QListWidget>(d, u"filterSets"_s)->setCurrentRow(1);  // Simple COMs
            child<QLineEdit>(d, u"maxLength"_s)->setText(u"25"_s);
            // Three cases while the dialog is open: Scripted is new to it, Shared goes from 40 to
            // 45 without being touched there, and Simple COMs gets 33 against the dialog's 25.
            // Only the last is a conflict.
            scriptSaves(u"Scripted"_s, 50);
            scriptSaves(u"Shared"_s, 45);
            scriptSaves(u"Simple COMs"_s, 33);
            click(d, u"ok"_s);
            return d.result();
        });

        FilterSetStore store;
        ASSERT_TRUE(store.loadFileOnly(storePath).ok);
        // The sets on disk keep their order and the dialog's new one follows, so Mine comes after
        // Scripted although it was saved first.
        EXPECT_EQ(store.names(), (QStringList{u"Default Work Set"_s, u"Simple COMs"_s,
                                              u"Simple COMs + Ending Words"_s, u"Shared"_s,
                                              u"Scripted"_s, u"Mine"_s}));
        EXPECT_EQ(maxLength(store, u"Scripted"_s), 50);
        EXPECT_EQ(maxLength(store, u"Shared"_s), 45);
        EXPECT_EQ(maxLength(store, u"Mine"_s), 67);
        EXPECT_EQ(maxLength(store, u"Simple COMs"_s), answer == Answer::Yes ? 25 : 33);
        // One question, naming Simple COMs alone, shows that the other sets were merged without
        // asking.
        ASSERT_EQ(ui.questions.size(), 1);
        EXPECT_TRUE(ui.questions.first().startsWith(u"The filter sets changed on disk"_s));
        EXPECT_TRUE(ui.questions.first().contains(u": Simple COMs."_s))
            << ui.questions.first().toStdString();
        EXPECT_FALSE(QFile::exists(storePath + u".lock"_s));
    }
}

TEST_F(FilterDialogsTest, AnUnreadableStoreIsReportedAndTheDialogNotShown) {
    QFile file(storePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a store");
    file.close();
    choose(CommandId::FilterSetup);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.unexpected.isEmpty());
    EXPECT_EQ(ui.messages.size(), 1);
    // The file is read again to show that failing to load it did not overwrite it.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a store"));
}

// The first four flags say which checks are clicked; the other fields are what the dialog must
// then show.
struct EnablingCase {
    bool start, anywhere, end, exact;
    // Enabled word edits, wanted and refused alike: start, anywhere, end.
    bool startOn, anywhereOn, endOn;
    QString anywhereCaption;
};

// WithParamInterface adds just the parameter, since the base fixture already derives from
// ::testing::Test; TestWithParam would bring in a second copy of it.
class FilterSetupEnablingTest : public FilterDialogsTest,
                                public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(FilterSetupEnablingTest, WordEditsFollowTheChecks) {
    const EnablingCase c = GetParam();
    choose(CommandId::FilterSetup, [&c](QDialog& d) {
        const struct {
            bool on;
            QString check;
        } clicks[] = {{c.start, u"useWordAtStart"_s},
                      {c.anywhere, u"useWordAnywhere"_s},
                      {c.end, u"useWordAtEnd"_s},
                      {c.exact, u"exactMatch"_s}};
        // Exact match is clicked last, so it has to override word edits that earlier clicks
        // enabled.
        for (const auto& k : clicks) {
            if (k.on) {
                click(d, k.check);
            }
        }
        const auto enabled = [&d](const QString& name) {
            return child<QPlainTextEdit>(d, name)->isEnabled();
        };
        EXPECT_EQ(enabled(u"wordAtStart"_s), c.startOn);
        EXPECT_EQ(enabled(u"ignoreAtStart"_s), c.startOn);
        EXPECT_EQ(enabled(u"wordAnywhere"_s), c.anywhereOn);
        EXPECT_EQ(enabled(u"ignoreAnywhere"_s), c.anywhereOn);
        EXPECT_EQ(enabled(u"wordAtEnd"_s), c.endOn);
        EXPECT_EQ(enabled(u"ignoreAtEnd"_s), c.endOn);
        EXPECT_EQ(child<QCheckBox>(d, u"useWordAnywhere"_s)->text(), c.anywhereCaption);
        click(d, u"cancel"_s);
        return d.result();
    });
}

// In the last row start and end are ticked, then exact match: both their edits go off, the
// anywhere edits come on although their own check was never clicked, and the caption changes.
INSTANTIATE_TEST_SUITE_P(
    Checks, FilterSetupEnablingTest,
    ::testing::Values(
        EnablingCase{false, false, false, false, false, false, false, u"Words Anywhere"_s},
        EnablingCase{true, false, false, false, true, false, false, u"Words Anywhere"_s},
        EnablingCase{false, true, false, false, false, true, false, u"Words Anywhere"_s},
        EnablingCase{false, false, true, false, false, false, true, u"Words Anywhere"_s},
        EnablingCase{true, false, true, true, false, true, false, u"Exact Match Words"_s}));

struct BadLength {
    QString text;
    QString message;
};

class FilterSetupLengthTest : public FilterDialogsTest,
                              public ::testing::WithParamInterface<BadLength> {};

// The bad text is met twice, first on changing the set and then on OK. Each attempt is refused
// with the same message: the selection stays on row 0, and the dialog stays open with the focus on
// the edit. With the hint after the corrected OK, that makes three messages.
TEST_P(FilterSetupLengthTest, ANonIntegerIsRefusedUntilCorrected) {
    const BadLength c = GetParam();
    choose(CommandId::FilterSetup, [&c](QDialog& d) {
        auto* minLength = child<QLineEdit>(d, u"minLength"_s);
        auto* sets = child<QListWidget>(d, u"filterSets"_s);
        minLength->setText(c.text);
        sets->setCurrentRow(1);
        EXPECT_EQ(sets->currentRow(), 0);
        click(d, u"ok"_s);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), minLength);

        // Blanks around the number are accepted, and the value becomes 3.
        minLength->setText(u" 3 "_s);
        click(d, u"ok"_s);
        return d.result();
    });
    EXPECT_EQ(filter.minLength, 3);
    EXPECT_EQ(ui.messages, (QStringList{c.message, c.message, kHint}));
}

// Text that is not a whole number gets one message, a whole number outside the range the other;
// 70000 counts as the second kind although it exceeds 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, FilterSetupLengthTest,
    ::testing::Values(BadLength{u"abc"_s, u"Please enter an integer."_s},
                      BadLength{QString(), u"Please enter an integer."_s},
                      BadLength{u"4.5"_s, u"Please enter an integer."_s},
                      BadLength{u"70000"_s, u"Please enter an integer between 0 and 255."_s},
                      // A filter set keeps one byte: 256 would be stored as 0 and accept nothing.
                      BadLength{u"256"_s, u"Please enter an integer between 0 and 255."_s},
                      BadLength{u"-1"_s, u"Please enter an integer between 0 and 255."_s}));

TEST_F(FilterDialogsTest, PostFilterEditsFollowTheirChecksAndOkSetsTheOptions) {
    // The same script runs for Cancel and then OK. Its opening checks expect disabled edits both
    // times, so the second run also shows that the cancelled tick was not kept.
    const auto script = [](bool ok) {
        return [ok](QDialog& d) {
            auto* atStart = child<QLineEdit>(d, u"addWordAtStart"_s);
            EXPECT_FALSE(atStart->isEnabled());
            EXPECT_FALSE(child<QLineEdit>(d, u"addWordAtEnd"_s)->isEnabled());
            click(d, u"useAddWordAtStart"_s);
            EXPECT_TRUE(atStart->isEnabled());
            atStart->setText(u"my"_s);
            click(d, u"stripTlds"_s);
            click(d, ok ? u"ok"_s : u"cancel"_s);
            return d.result();
        };
    };
    choose(CommandId::PostFilterSetup, script(false));
    EXPECT_EQ(post, PostFilterOptions{});

    choose(CommandId::PostFilterSetup, script(true));
    EXPECT_EQ(dialogs.shown, QStringList(2, u"Post Filter Processing"_s));
    EXPECT_EQ(post, (PostFilterOptions{true, true, u"my"_s, false, {}}));
}

TEST_F(FilterDialogsTest, BatchRunsTheTickedSetsOnTheActiveListIntoNewLists) {
    FilterSetStore store;
    for (const QString& tld : {u"com"_s, u"org"_s, u"net"_s}) {
        FilterSettings s;
        s.minLength = 1;
        s.maxLength = 67;
        s.wantedTlds = tld;
        store.addSet(tld);
        store.storeValues(tld, s, false);
    }
    ASSERT_TRUE(store.save(storePath));
    fill({u"a.com"_s, u"b.net"_s, u"c.org"_s, u"d.com"_s});
    const auto tick = [](bool ok) {
        return [ok](QDialog& d) {
            EXPECT_EQ(listed(d), (QStringList{u"com"_s, u"org"_s, u"net"_s}));
            auto* list = child<QListWidget>(d, u"filterSets"_s);
            for (int row = 0; row < list->count(); ++row) {
                EXPECT_EQ(list->item(row)->checkState(), Qt::Unchecked);
            }
            // Ticked in reverse, net before com, while the results are expected in row order: com
            // in list 1, net in list 2. Since org stays clear, c.org ends up in neither.
            list->item(2)->setCheckState(Qt::Checked);
            list->item(0)->setCheckState(Qt::Checked);
            click(d, ok ? u"ok"_s : u"cancel"_s);
            return d.result();
        };
    };

    choose(CommandId::RunBatchFilter, tick(false));
    EXPECT_EQ(doc.listCount(), 1);

    choose(CommandId::RunBatchFilter, tick(true));
    ASSERT_EQ(doc.listCount(), 3);
    EXPECT_EQ(entries(1), (QStringList{u"a.com"_s, u"d.com"_s}));
    // b.net can only come from the original list, so the second set did not run on the first one's
    // result.
    EXPECT_EQ(entries(2), QStringList{u"b.net"_s});
    // The batch takes its values from the stored sets and leaves the current filter at its
    // defaults.
    EXPECT_EQ(filter, FilterSettings{});
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FilterDialogsTest, RunFilterFiltersTheActiveListIntoANewList) {
    fill({u"a.com"_s, u"b.net"_s, u"long-name.com"_s});
    filter.minLength = 1;
    // The ending is matched before it is stripped: b.net is dropped, then a.com becomes "a" and
    // long-name.com becomes "long-name".
    filter.wantedTlds = u"com"_s;
    post.stripTlds = true;
    choose(CommandId::RunFilter);
    ASSERT_EQ(doc.listCount(), 2);
    EXPECT_EQ(layer.activeIndex(), 1);
    EXPECT_EQ(entries(1), (QStringList{u"a"_s, u"long-name"_s}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

}  // namespace
}  // namespace zantry
