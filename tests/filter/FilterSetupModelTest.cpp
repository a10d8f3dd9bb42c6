/*
 * Drives the model behind the filter setup dialog against a real file in a temporary directory,
 * with settings and user answers kept in memory. A test opens the model, edits the values of the
 * selected set, and then accepts or just closes. Edits pass into the set when another set is
 * selected or on accept, and closing writes the store, so the order of select, edit and close
 * decides what survives. The rules for showing the hint and for enabling the edits are free
 * functions and are tested without a model.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/MemorySettingsStore.h"
#include "filter/run/FilterSetupModel.h"
#include "support/ScriptedInteraction.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

const QString kSection = u"Settings"_s;

class FilterSetupModelTest : public ::testing::Test {
protected:
    FilterSetupModel& open() {
        // Destroys the model of an earlier call without calling its close; reopen does that first.
        model_.emplace(settings, ui, path);
        EXPECT_TRUE(model_->open(current));
        return *model_;
    }
    // Closes the dialog and opens it again on the file it wrote.
    FilterSetupModel& reopen() {
        model_->close();
        return open();
    }

    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it.
    QString path = dir.filePath(u"filtersets.bin"_s);
    MemorySettingsStore settings;
    testing::ScriptedInteraction ui;
    FilterSettings current;
    // Optional, so that a test can open the dialog more than once. Declared after the members it
    // is built from and therefore destroyed before them.
    std::optional<FilterSetupModel> model_;
};

const QStringList kBuiltInNames{u"Default Work Set"_s, u"Simple COMs"_s,
                                u"Simple COMs + Ending Words"_s};

TEST_F(FilterSetupModelTest, WithoutFileShowsTheDefaultSetAndClosingWritesTheFile) {
    // Must not show up: the dialog displays the selected set, whose minimum is 1, and not the 9
    // handed in.
    current.minLength = 9;
    FilterSetupModel& m = open();
    EXPECT_EQ(m.names(), kBuiltInNames);
    EXPECT_EQ(m.selectedIndex(), 0);
    EXPECT_EQ(m.currentSet(), u"Default Work Set"_s);
    EXPECT_EQ(m.values().minLength, 1);
    EXPECT_EQ(m.values().maxLength, 67);
    EXPECT_TRUE(m.excludeTldLength());
    // Opening alone writes nothing; the file appears on close.
    EXPECT_FALSE(QFile::exists(path));
    m.close();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(FilterSetupModelTest, OpensOnTheLastSelectedSetOrTheFirst) {
    // The stored name must match exactly, so simple coms in small letters falls back to the first
    // set, as does a name that is gone or empty.
    const struct {
        QString last;
        int selected;
    } cases[] = {{u"Simple COMs"_s, 1}, {u"simple coms"_s, 0}, {u"Gone"_s, 0}, {QString(), 0}};
    for (const auto& c : cases) {
        settings.writeSettingString(kSection, u"Last Selected Filter Set"_s, c.last);
        EXPECT_EQ(open().selectedIndex(), c.selected) << c.last.toStdString();
    }
}

TEST_F(FilterSetupModelTest, SwitchingSetsKeepsEditsEvenWhenCancelled) {
    FilterSetupModel& m = open();
    m.select(1);
    m.values().minLength = 7;
    m.values().wordAtStart = u"my"_s;
    m.excludeTldLength() = false;
    // Switching away stores the edits of set 1, which is why the 7 is back when it is selected
    // again and is still there after a close without accept.
    m.select(2);
    EXPECT_EQ(m.values().wordAtEnd, u"web\r\nsite\r\nnet\r\n"_s);
    m.select(1);
    EXPECT_EQ(m.values().minLength, 7);

    m.values().minLength = 8;  // edited but never switched away from: lost on Cancel
    FilterSetupModel& again = reopen();
    again.select(1);
    EXPECT_EQ(again.values().minLength, 7);
    EXPECT_EQ(again.values().wordAtStart, u"my"_s);
    EXPECT_FALSE(again.excludeTldLength());
}

// Another program changes the file while the dialog is open: its changes to sets the dialog
// left alone stay, the dialog's own changes are laid over them, and a set both changed (here
// deleted by the dialog, edited by the other) is asked about; No keeps the file's version.
TEST_F(FilterSetupModelTest, ClosingMergesWithWhatAnotherProgramSavedMeanwhile) {
    FilterSetupModel& first = open();
    first.saveAs(u"A"_s);
    first.saveAs(u"B"_s);
    FilterSetupModel& m = reopen();
    m.select(3);  // A
    // Used in order: Yes confirms the deletion of A, No answers the merge question when the dialog
    // closes.
    ui.answers = {Answer::Yes, Answer::No};
    m.deleteSelected();
    m.select(1);
    m.values().minLength = 5;
    // Leaves set 1 so that its edit is stored; closing while it was still selected would drop the
    // 5.
    m.select(0);

    FilterSetStore other;
    ASSERT_TRUE(other.load(path).ok);
    FilterSettings values;
    values.maxLength = 44;
    other.storeValues(u"A"_s, values, true);
    // The dialog left B alone after opening, so this deletion stands without a question, and so
    // does the new C.
    other.deleteSet(u"B"_s);
    other.addSet(u"C"_s);
    ASSERT_TRUE(other.save(path));
    m.close();

    FilterSetStore merged;
    ASSERT_TRUE(merged.loadFileOnly(path).ok);
    EXPECT_EQ(merged.names(),
              (QStringList{kBuiltInNames[0], kBuiltInNames[1], kBuiltInNames[2], u"A"_s, u"C"_s}));
    bool exclude = false;
    ASSERT_TRUE(merged.readSet(u"A"_s, values, exclude));
    EXPECT_EQ(values.maxLength, 44);
    ASSERT_TRUE(merged.readSet(kBuiltInNames[1], values, exclude));
    EXPECT_EQ(values.minLength, 5);
    ASSERT_EQ(ui.questions.size(), 2);
    EXPECT_TRUE(ui.questions[1].startsWith(u"The filter sets changed on disk"_s));
    EXPECT_TRUE(ui.questions[1].contains(u": A."_s)) << ui.questions[1].toStdString();
}

TEST_F(FilterSetupModelTest, SaveAsNeedsANewExactName) {
    FilterSetupModel& m = open();
    // An unsaved edit, which saveAs carries into the new set; the 12 is looked for there after
    // reopening.
    m.values().maxLength = 12;

    m.saveAs(QString());
    EXPECT_EQ(
        ui.messages,
        QStringList{u"Please specify a name in the box above the 'Save as Filter Set' button"_s});

    // An exact duplicate adds nothing and selects nothing, and it brings no second message, as the
    // count further down shows.
    m.saveAs(u"Simple COMs"_s);
    EXPECT_EQ(m.names(), kBuiltInNames);
    EXPECT_EQ(m.currentSet(), u"Default Work Set"_s);

    // Other capitals make another name, so this one is added at index 3 and selected.
    m.saveAs(u"simple coms"_s);
    EXPECT_EQ(m.names(), kBuiltInNames + QStringList{u"simple coms"_s});
    EXPECT_EQ(m.selectedIndex(), 3);
    EXPECT_EQ(m.currentSet(), u"simple coms"_s);
    EXPECT_EQ(ui.messages.size(), 1);

    FilterSetupModel& again = reopen();
    again.select(3);
    EXPECT_EQ(again.values().maxLength, 12);
}

TEST_F(FilterSetupModelTest, DefaultSetCannotBeDeletedUnderAnySpelling) {
    FilterSetupModel& m = open();
    // Saving compares names exactly, so both spellings are added, at 3 and 4. Deleting ignores
    // case for the default set, so both are protected like the original at 0.
    for (const QString& name : {u"default work set"_s, u"DEFAULT WORK SET"_s}) {
        m.saveAs(name);
    }
    for (int index : {0, 3, 4}) {
        m.select(index);
        m.deleteSelected();
    }
    EXPECT_EQ(ui.messages, QStringList(3, u"Can't delete default set"_s));
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_EQ(m.names().size(), 5);
}

TEST_F(FilterSetupModelTest, DeleteAsksAndSelectsTheItemBefore) {
    FilterSetupModel& m = open();
    m.select(2);
    // No and Cancel both keep the set; the third question gets the Yes.
    ui.answers = {Answer::No, Answer::Cancel, Answer::Yes};
    m.deleteSelected();
    m.deleteSelected();
    EXPECT_EQ(m.names(), kBuiltInNames);
    m.values().minLength = 99;  // goes into the removed set, so nowhere
    m.deleteSelected();
    EXPECT_EQ(
        ui.questions,
        QStringList(3, u"Are you sure you want to delete the set Simple COMs + Ending Words?"_s));
    EXPECT_EQ(m.names(), kBuiltInNames.mid(0, 2));
    EXPECT_EQ(m.selectedIndex(), 1);
    EXPECT_EQ(m.currentSet(), u"Simple COMs"_s);
    // The stored minimum of Simple COMs, so the 99 was not carried over to the newly selected set.
    EXPECT_EQ(m.values().minLength, 1);
    EXPECT_EQ(m.values().wordAtEnd, QString());

    EXPECT_EQ(reopen().names(), kBuiltInNames.mid(0, 2));
}

TEST_F(FilterSetupModelTest, OkStoresTheSetAndTheSwitches) {
    settings.writeSettingString(kSection, u"Last Selected Filter Set"_s, u"Simple COMs"_s);
    FilterSetupModel& m = open();
    m.values().idnMode = FilterSettings::ExtractOnlyIdns;
    m.excludeTldLength() = false;
    // Stores the selected set without a switch to another one. The wanted TLDs checked below
    // belong to Simple COMs, so the result is that set with its edits.
    const FilterSettings result = m.accept();
    EXPECT_EQ(result.idnMode, FilterSettings::ExtractOnlyIdns);
    EXPECT_EQ(result.wantedTlds, u"com\r\n"_s);
    EXPECT_EQ(settings.getSettingString(kSection, u"Last Selected Filter Set"_s, {}),
              u"Simple COMs"_s);
    EXPECT_FALSE(storedExcludeTldLength(settings));
    // No count was stored before. It begins at 0, for which the hint is shown, and 1 is written
    // back.
    EXPECT_EQ(settings.getSettingInt(kSection, u"Run Filter Hint Count"_s, -1), 1);
    EXPECT_EQ(ui.messages,
              QStringList{u"Please use the 'Run Filter' option in the toolbar / menu to actually "
                          "run the filter and extract domain names."_s});
    EXPECT_EQ(reopen().values().idnMode, FilterSettings::ExtractOnlyIdns);
}

TEST(FilterSetupHint, ShownOnASpacedScheduleThatEndsForGood) {
    QList<qint32> shown;
    for (qint32 n = 0; n <= 1000; ++n) {
        if (runFilterHintShown(n)) {
            shown.append(n);
        }
    }
    EXPECT_EQ(shown, (QList<qint32>{0, 1, 2, 3, 6, 9, 12, 15, 18, 21}));
    EXPECT_EQ(nextRunFilterHintCount(0), 1);
    EXPECT_EQ(nextRunFilterHintCount(999), 1000);
    // After 1000 the count goes back to 22, one past the last value that shows the hint, and not
    // to 0. It then circles between 22 and 1000 and the hint stays away.
    EXPECT_EQ(nextRunFilterHintCount(1000), 22);
    EXPECT_FALSE(runFilterHintShown(nextRunFilterHintCount(1000)));
}

TEST(FilterSetupEnablingRules, FollowTheChecksUnlessExactMatch) {
    // start, anywhere, end, exact -> enabled start, anywhere, end edits
    const struct {
        bool start, anywhere, end, exact;
        bool startOn, anywhereOn, endOn;
    } cases[] = {
        {false, false, false, false, false, false, false},
        {true, false, false, false, true, false, false},
        {false, true, false, false, false, true, false},
        {false, false, true, false, false, false, true},
        {true, true, true, false, true, true, true},
        {false, false, false, true, false, true, false},
        {true, false, true, true, false, true, false},
        {true, true, true, true, false, true, false},
    };
    // Exact match overrides the three checks: the anywhere edits are on even when their own check
    // is off, and the start and end edits are off even when ticked.
    for (const auto& c : cases) {
        FilterSettings v;
        v.useWordAtStart = c.start ? 1 : 0;
        v.useWordAnywhere = c.anywhere ? 1 : 0;
        v.useWordAtEnd = c.end ? 1 : 0;
        v.exactMatch = c.exact ? 1 : 0;
        const FilterSetupEnabling e = filterSetupEnablingFor(v);
        // Positional: start, anywhere and end, then the same three once more, as both groups of
        // flags follow the same checks. The label depends on exact match alone.
        const FilterSetupEnabling expected{c.startOn,
                                           c.anywhereOn,
                                           c.endOn,
                                           c.startOn,
                                           c.anywhereOn,
                                           c.endOn,
                                           c.exact ? u"Exact Match Words"_s : u"Words Anywhere"_s};
        EXPECT_EQ(e, expected) << c.start << c.anywhere << c.end << c.exact;
    }
}

TEST_F(FilterSetupModelTest, UnreadableStoreStopsTheDialogAndIsKept) {
    {
        // The inner scope closes the file, so the text is on disk before the model reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a store");
    }
    // Built by hand, because the fixture's open expects success.
    FilterSetupModel m(settings, ui, path);
    EXPECT_FALSE(m.open(current));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].endsWith(u"cannot be read: Unexpected file format."_s));
    // After a failed open, close must not write; a normal close would put a store in place of the
    // unreadable content.
    m.close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "not a store");
}

TEST_F(FilterSetupModelTest, UserGuideOpensInTheBrowser) {
    open().openUserGuide();
    EXPECT_EQ(ui.openedUrls.size(), 1);
    // value(0) gives an empty string when nothing was opened, so the check fails without reading
    // past the end of the list.
    EXPECT_TRUE(ui.openedUrls.value(0).startsWith(u"https://"_s));
}

}  // namespace
}  // namespace zantry
