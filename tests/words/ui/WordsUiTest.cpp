/*
 * Drives the word commands through a real main window and checks what they leave in the lists,
 * settings, dictionary, pane and clipboard. A test queues a step that will work the dialog, then
 * chooses the command that opens it, so the step has to be in place first. The dictionary is
 * loaded from the settings when the fixture is built. A later change to the settings reaches it
 * when they are loaded again, which OK in the dictionary dialogs does.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "commands/ui/ProgressDialog.h"
#include "core/DomainList.h"
#include "import/ui/HistoryComboBox.h"
#include "support/TestFiles.h"
#include "ui/CommandBars.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainWindowFixture.h"
#include "words/DictionarySettings.h"
#include "words/SplitOptions.h"
#include "words/ui/DictionaryDock.h"
#include "words/ui/DictionaryList.h"
#include "words/ui/WordsCommands.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Throws instead of returning null, so a renamed control fails the test with its name rather than
// crashing where the pointer is used.
template <typename W>
W* child(QDialog& dialog, const QString& name) {
    W* widget = dialog.findChild<W*>(name);
    if (widget == nullptr) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return widget;
}

// The result is read after the click, once the OK handler has run, and becomes the outcome of the
// scripted step.
int clickOk(QDialog& dialog) {
    child<QPushButton>(dialog, u"ok"_s)->click();
    return dialog.result();
}

// A find's text typed into the one-line entry dialog.
testing::ScriptedDialogs::Step typeFind(const QString& text) {
    // The step runs after typeFind has returned, so it keeps its own copy of the text. The button
    // here is called "okButton", which is why clickOk, which looks for "ok", does not fit.
    return [text](QDialog& dialog) {
        dialog.findChild<HistoryComboBox*>()->setEditText(text);
        child<QPushButton>(dialog, u"okButton"_s)->click();
        return dialog.result();
    };
}

// The main window over a new project whose dictionary holds a few words, loaded as the program
// loads it: from the settings.
class WordsUiTest : public ::testing::Test, protected testing::MainWindowFixture {
protected:
    // Every source is set to "None" before loading, so the known words are just those listed here
    // and the expected splits do not depend on the built-in lists. The custom phrases are emptied
    // for the same reason. The two acronyms are put straight into the dictionary, after the load.
    WordsUiTest() : layer(frame->layer()) {
        for (const DictionarySource& source : kDictionarySources) {
            source.choice.set(settings, u"None"_s);
        }
        kDictCustomSplitsSetting.set(settings, QString());
        kDictAddWordsSetting.set(settings, u"best car insurance dog dollar sand x y z cat"_s);
        loadDictionaries(doc.dictionary(), settings);
        doc.dictionary().addFromText(u"seo usa"_s, ListKind::Acronyms);
        startNew();
    }

    // Runs a command together with the one dialog it may open. A step left over means the expected
    // dialog did not appear, and an unexpected entry means one appeared that had no step, so both
    // directions are checked after each command. Without a step the command must show no dialog.
    void choose(CommandId id, testing::ScriptedDialogs::Step step = {}) {
        if (step) {
            dialogs.steps.push_back(std::move(step));
        }
        MainWindowFixture::choose(id);
        EXPECT_TRUE(dialogs.steps.empty());
        EXPECT_TRUE(dialogs.unexpected.isEmpty()) << dialogs.unexpected.join(u',').toStdString();
    }
    // Entries go straight into the list, so the views have to be refreshed and the window settled
    // before a test looks at them. An empty argument does just that refresh.
    void fill(const QStringList& entries) {
        for (const QString& e : entries) {
            layer.activeList()->append(e);
        }
        layer.refreshViews();
        frame->settle();
    }
    QStringList active() const {
        QStringList out;
        for (qsizetype i = 0; i < layer.activeList()->count(); ++i) {
            out.append(layer.activeList()->value(i));
        }
        return out;
    }
    // Tests open the pane with CommandId::Dictionary before they use this; the helpers below use
    // the pointer without a check.
    DictionaryList* pane() const { return frame->words()->paneList(); }
    // Joins the row number and the word of each row, as in "1 best".
    QStringList paneRows() const {
        QStringList out;
        for (int row = 0; row < pane()->rowCount(); ++row) {
            out.append(pane()->cellText(row, 0) + u' ' + pane()->cellText(row, 1));
        }
        return out;
    }

    CommandLayer& layer;
};

TEST_F(WordsUiTest, SplitWithOptionsMakesANewListWithMarksShownAndSelectable) {
    // The entries cover a plain split, a name with no known word, five words of which three are
    // single letters, and a row that still carries the mark of an earlier run.
    fill({u"bestcar.com"_s, u"qqqzzz.net"_s, u"dogxyzcat.co.uk"_s, u"seodogcar.com\n!"_s});
    choose(CommandId::SplitIntoWords, [](QDialog& dialog) {
        auto* hide = child<QCheckBox>(dialog, u"hideUnsplit"_s);
        auto* highlight = child<QCheckBox>(dialog, u"highlightUnsplit"_s);
        EXPECT_TRUE(highlight->isEnabled());
        // Hidden rows need no highlighting, so the second box is disabled while the first is
        // ticked. The second click restores the option, and the run keeps its unsplit row.
        hide->click();
        EXPECT_FALSE(highlight->isEnabled());
        hide->click();
        EXPECT_TRUE(highlight->isEnabled());
        // A maximum of 0 lifts the limit. The five-word name would otherwise exceed the default of
        // three.
        child<QSlider>(dialog, u"maxWords"_s)->setValue(0);
        EXPECT_EQ(child<QLineEdit>(dialog, u"maxWordsBox"_s)->text(), u"0"_s);
        child<QComboBox>(dialog, u"sortAfterSplit"_s)->setCurrentIndex(2);
        return clickOk(dialog);
    });
    EXPECT_EQ(layer.tabs().names().size(), 2);
    // Sorted on descending word count; a mark from an earlier run does not pile up.
    EXPECT_EQ(active(), (QStringList{u"Dog X Y Z Cat .co.uk\n*"_s, u"SEO Dog Car .com"_s,
                                     u"Best Car .com"_s, u"Qqqzzz .net\n!"_s}));
    const SplitOptions stored = SplitOptions::load(settings);
    EXPECT_EQ(stored.maxWords, 0);
    EXPECT_EQ(stored.sortAfterSplit, 2);

    DomainListView* view = frame->zantryView()->currentView();
    ASSERT_NE(view, nullptr);
    // The mark is part of the stored entry but not of the shown text. In the view it becomes an
    // icon, so rows 0 and 3 have one and row 1 has none.
    EXPECT_EQ(view->cellText(0, 1), u"Dog X Y Z Cat .co.uk"_s);
    EXPECT_FALSE(view->rowIcon(0).isNull());
    EXPECT_TRUE(view->rowIcon(1).isNull());
    EXPECT_FALSE(view->rowIcon(3).isNull());
    choose(CommandId::SelectHighlighted);
    // Row 0 is marked with "*" and is not selected; row 3, marked with "!", is.
    EXPECT_EQ(view->selectedRows(), (QList<int>{3}));
    choose(CommandId::SortOnSplitStatus);
    // After the sort the two marked rows come first. Their order between themselves is left open.
    EXPECT_TRUE(active().at(0).contains(u'\n') && active().at(1).contains(u'\n'))
        << active().join(u'|').toStdString();
}

TEST_F(WordsUiTest, TheRankedModeChosenInTheDialogSplitsAroundAnUnknownPartAndIsKept) {
    fill({u"dogqqcat.com"_s});
    choose(CommandId::SplitIntoWords, [](QDialog& dialog) {
        auto* mode = child<QComboBox>(dialog, u"splitMode"_s);
        // The fixture's settings hold no split mode, so the dialog starts at the documented
        // search.
        EXPECT_EQ(mode->currentIndex(), 0);
        EXPECT_EQ(mode->itemText(1), u"Ranked"_s);
        mode->setCurrentIndex(1);
        return clickOk(dialog);
    });
    // The documented search leaves the name whole; the ranked one keeps the words it knows.
    EXPECT_EQ(active(), QStringList{u"Dog Qq Cat .com\n!"_s});
    EXPECT_EQ(SplitOptions::load(settings).mode(), SplitOptions::Ranked);
    // Opened again just to see that the dialog starts from the stored mode; Cancel ends it without
    // another run.
    choose(CommandId::SplitIntoWords, [](QDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, u"splitMode"_s)->currentText(), u"Ranked"_s);
        child<QPushButton>(dialog, u"cancel"_s)->click();
        return dialog.result();
    });
}

TEST_F(WordsUiTest, CancelInTheSplitDialogWritesAndRunsNothing) {
    fill({u"bestcar.com"_s});
    choose(CommandId::SplitIntoWords, [](QDialog& dialog) {
        // The option is on by default, so this click turns it off. If Cancel wrote the controls
        // back, the load below would give false.
        child<QCheckBox>(dialog, u"showTlds"_s)->click();
        child<QPushButton>(dialog, u"cancel"_s)->click();
        return dialog.result();
    });
    EXPECT_EQ(layer.tabs().names().size(), 1);
    EXPECT_TRUE(SplitOptions::load(settings).showTlds);
    EXPECT_FALSE(doc.isModified());
}

TEST_F(WordsUiTest, AWordAddedInTheQuickEditorChangesTheNextSplit) {
    // Working in place lets the second split take up the row that the first one left in the same
    // list.
    layer.setNewListOnRun(false);
    fill({u"zantrybest.com"_s});
    const auto splitWithDefaults = [](QDialog& dialog) { return clickOk(dialog); };
    choose(CommandId::SplitIntoWords, splitWithDefaults);
    ASSERT_EQ(active().size(), 1);
    EXPECT_TRUE(active().first().endsWith(u"\n!"_s));

    choose(CommandId::EditDictionary, [](QDialog& dialog) {
        auto* add = child<QPlainTextEdit>(dialog, u"addWords"_s);
        EXPECT_EQ(add->font().pixelSize(), 16);
        // Appends to the text already there, because the box holds the whole setting and OK stores
        // what it then contains.
        add->setPlainText(add->toPlainText() + u"\nzantry"_s);
        // "cat" is also among the added words of the fixture, so this shows that ignoring a word
        // outweighs adding it.
        child<QPlainTextEdit>(dialog, u"ignoreWords"_s)->setPlainText(u"cat"_s);
        return clickOk(dialog);
    });
    EXPECT_TRUE(kDictAddWordsSetting.get(settings).endsWith(u"\nzantry"_s));
    EXPECT_EQ(kDictIgnoreWordsSetting.get(settings), u"cat"_s);
    EXPECT_TRUE(doc.dictionary().isWord(u"zantry"));
    EXPECT_FALSE(doc.dictionary().isWord(u"cat"));
    // The entry is by now the marked row of the first run, not the bare domain name. The split has
    // to drop the old mark and read the name afresh, this time with "zantry" known.
    choose(CommandId::SplitIntoWords, splitWithDefaults);
    EXPECT_EQ(active(), (QStringList{u"Zantry Best .com"_s}));
}

TEST_F(WordsUiTest, CustomPhrasesStartBuiltInAndAnEmptyBoxRemovesThemAll) {
    // "-" stands for the built-in phrases. It has to be set here because the fixture stored an
    // empty text, which means no phrases at all.
    kDictCustomSplitsSetting.set(settings, u"-"_s);
    QString shown;
    choose(CommandId::CustomizeWordSplit, [&shown](QDialog& dialog) {
        auto* box = child<QPlainTextEdit>(dialog, u"phrases"_s);
        shown = box->toPlainText();
        box->setPlainText(u"dollars and"_s);
        return clickOk(dialog);
    });
    // The text box gives its lines back with "\n" alone, so the carriage returns are taken out of
    // the built-in text before comparing.
    EXPECT_EQ(shown, customSplitPhrasesText(MemorySettingsStore()).remove(u'\r'));
    EXPECT_EQ(kDictCustomSplitsSetting.get(settings), u"dollars and"_s);
    EXPECT_EQ(doc.dictionary().splitPhrases().size(), 1);
    choose(CommandId::CustomizeWordSplit, [](QDialog& dialog) {
        child<QPlainTextEdit>(dialog, u"phrases"_s)->clear();
        return clickOk(dialog);
    });
    // A cleared box is stored as an empty text and not as "-", so the built-in phrases do not come
    // back at the next load.
    EXPECT_EQ(kDictCustomSplitsSetting.get(settings), QString());
    EXPECT_TRUE(doc.dictionary().splitPhrases().isEmpty());
}

TEST_F(WordsUiTest, SetupDictionariesEnablesByChoiceExportsABuiltInListAndReloadsOnOk) {
    const QString extra = testing::writeTestFile(dataPath(u"extra.txt"_s), "zebrafish\n");
    // A file in the unused setting is offered in the dialog's list of extras without a tick.
    kUnusedDictionariesSetting.set(settings, extra);
    const QString exported = dataPath(u"tech.txt"_s);
    // Answers the file question that the export will ask, so it is queued before the dialog opens.
    ui.files.push_back(exported);
    choose(CommandId::SetupDictionaries, [](QDialog& dialog) {
        auto* tech = child<QComboBox>(dialog, u"choice1"_s);
        EXPECT_EQ(tech->currentText(), u"None"_s);
        EXPECT_FALSE(child<QPushButton>(dialog, u"export1"_s)->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(dialog, u"file1"_s)->isEnabled());
        // The choices are the built-in list at 0, none at 1 and a custom file at 2. The file box
        // is enabled for the custom choice alone.
        tech->setCurrentIndex(2);
        EXPECT_TRUE(child<QLineEdit>(dialog, u"file1"_s)->isEnabled());
        tech->setCurrentIndex(0);
        EXPECT_FALSE(child<QLineEdit>(dialog, u"file1"_s)->isEnabled());
        // The click must come while the built-in list is chosen: the export button is disabled for
        // "None", and clicking a disabled button does nothing. The next line goes back to "None",
        // so OK does not load this list.
        child<QPushButton>(dialog, u"export1"_s)->click();
        tech->setCurrentIndex(1);
        auto* extras = child<QListWidget>(dialog, u"extras"_s);
        EXPECT_EQ(extras->count(), 1);
        EXPECT_EQ(extras->item(0)->checkState(), Qt::Unchecked);
        extras->item(0)->setCheckState(Qt::Checked);
        return clickOk(dialog);
    });
    // Read as raw bytes so that the UTF-8 byte order mark and the "\r\n" at the end of the file
    // can be checked.
    const QByteArray bytes = testing::readTestFile(exported);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    // Ticking the file moves its path from the unused setting to the one for extra files, where a
    // line feed ends the path. OK also reloads the dictionary, which is why the word from the file
    // is known at once.
    EXPECT_EQ(kExtraDictionariesSetting.get(settings), extra + u'\n');
    EXPECT_TRUE(kUnusedDictionariesSetting.get(settings).isEmpty());
    EXPECT_TRUE(doc.dictionary().isWord(u"zebrafish"));
}

// A stored choice the drop-down does not offer loads the custom file, so the dialog shows
// "Custom", and OK without a change keeps loading that file.
TEST_F(WordsUiTest, SetupDictionariesShowsAnUnknownStoredChoiceAsTheCustomFileItLoads) {
    const QString mine = testing::writeTestFile(dataPath(u"mine.txt"_s), "zorblax\n");
    kDictionarySources[0].choice.set(settings, u"Custom2"_s);  // Main
    kDictionarySources[0].customFile.set(settings, mine);
    // Loading before the dialog opens establishes what the unknown choice does by itself, so the
    // check after OK can show that nothing changed.
    loadDictionaries(doc.dictionary(), settings);
    ASSERT_TRUE(doc.dictionary().isWord(u"zorblax"));
    choose(CommandId::SetupDictionaries, [](QDialog& dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, u"choice0"_s)->currentText(), u"Custom"_s);
        EXPECT_TRUE(child<QLineEdit>(dialog, u"file0"_s)->isEnabled());
        EXPECT_FALSE(child<QPushButton>(dialog, u"export0"_s)->isEnabled());
        return clickOk(dialog);
    });
    // OK writes the choice as the dialog shows it, so the unknown name gives way to "Custom" while
    // the file stays in use.
    EXPECT_EQ(kDictionarySources[0].choice.get(settings), u"Custom"_s);
    EXPECT_TRUE(doc.dictionary().isWord(u"zorblax"));
}

TEST_F(WordsUiTest, ThePaneShowsWordsOrAcronymsFindsCopiesAndRemembersBeingOpen) {
    QAction* paneAction = frame->actions()->action(CommandId::Dictionary);
    EXPECT_FALSE(paneAction->isChecked());
    // The find command depends on the pane: it is disabled until the pane is open and again after
    // it is closed.
    EXPECT_FALSE(frame->actions()->action(CommandId::FindInDictionary)->isEnabled());
    choose(CommandId::Dictionary);
    ASSERT_NE(pane(), nullptr);
    EXPECT_TRUE(frame->words()->pane()->isVisible());
    EXPECT_TRUE(paneAction->isChecked());
    EXPECT_TRUE(kDictionaryPaneSetting.get(settings));
    EXPECT_EQ(paneRows().first(), u"1 best"_s);
    EXPECT_EQ(pane()->rowCount(), int(doc.dictionary().words().size()));

    // The search ignores case and goes by the beginning of a word. Repeating it moves on from the
    // selected row, so the second find reaches "dollar". A row's number in the pane equals the
    // word's index in words(), which the expectations use.
    choose(CommandId::FindInDictionary, typeFind(u"DO"_s));  // "dog", then "dollar"
    EXPECT_EQ(pane()->selectedRows(),
              (QList<int>{int(doc.dictionary().words().indexOf(u"dog"_s))}));
    choose(CommandId::FindInDictionary, typeFind(u"DO"_s));
    EXPECT_EQ(pane()->selectedRows(),
              (QList<int>{int(doc.dictionary().words().indexOf(u"dollar"_s))}));
    choose(CommandId::CopySelectedDictionaryRows);
    EXPECT_EQ(ui.clipboard, u"dollar\r\n"_s);

    choose(CommandId::ViewAcronyms);
    EXPECT_TRUE(frame->actions()->action(CommandId::ViewAcronyms)->isChecked());
    // The acronyms were added in lower case and are shown in capitals. The copy below gives the
    // capitals too.
    EXPECT_EQ(paneRows(), (QStringList{u"1 SEO"_s, u"2 USA"_s}));
    choose(CommandId::FindInDictionary, typeFind(u"usa"_s));
    EXPECT_EQ(pane()->selectedRows(), (QList<int>{1}));
    choose(CommandId::CopyAllDictionaryRows);
    EXPECT_EQ(ui.clipboard, u"SEO\r\nUSA\r\n"_s);

    // A rebuilt store shows at once.
    kDictAddWordsSetting.set(settings, u"one"_s);
    // The command is a toggle, so choosing it a second time returns the pane to the words. The
    // changed setting has not reached the dictionary yet; OK in the quick editor below causes the
    // reload.
    choose(CommandId::ViewAcronyms);
    choose(CommandId::EditDictionary, [](QDialog& dialog) { return clickOk(dialog); });
    EXPECT_EQ(paneRows(), (QStringList{u"1 one"_s}));

    // Open at the last close: open at the next start.
    {
        // A second window over the same document and settings plays the next start of the program.
        // The inner scope destroys it before the first window's pane is closed.
        MainWindow next(MainWindowServices{doc, settings, ui, dialogs, recent, true});
        ASSERT_NE(next.words()->pane(), nullptr);
        EXPECT_TRUE(next.actions()->action(CommandId::Dictionary)->isChecked());
    }

    // Closes the pane itself instead of choosing the command. The tick, the stored setting and the
    // find command have to follow this way of closing as well.
    frame->words()->pane()->close();
    EXPECT_FALSE(paneAction->isChecked());
    EXPECT_FALSE(kDictionaryPaneSetting.get(settings));
    EXPECT_FALSE(frame->actions()->action(CommandId::FindInDictionary)->isEnabled());
    MainWindow next(MainWindowServices{doc, settings, ui, dialogs, recent, true});
    EXPECT_EQ(next.words()->pane(), nullptr);
}

TEST_F(WordsUiTest, TheDictionaryButtonDropsDownTheDictionaryMenu) {
    QToolBar* bar = frame->commandBars()->standardBar();
    auto* button = qobject_cast<QToolButton*>(
        bar->widgetForAction(frame->actions()->action(CommandId::Dictionary)));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->menu(), nullptr);
    QStringList texts;
    // Separators are left out, so the expected list fixes the commands, their texts and their
    // order, but not how they are grouped.
    for (QAction* a : button->menu()->actions()) {
        if (!a->isSeparator()) {
            texts.append(a->text());
        }
    }
    EXPECT_EQ(texts, (QStringList{u"&Dictionary"_s, u"View &Acronyms"_s,
                                  u"&Find in Dictionary..."_s, u"&Edit Dictionary..."_s,
                                  u"&Setup Dictionaries..."_s, u"&Customize Word Split..."_s}));
}

TEST_F(WordsUiTest, CtrlCInThePaneCopiesEverySelectedWordAsCopySelectionDoes) {
    fill({u"a.com"_s});
    choose(CommandId::Dictionary);
    frame->activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the window does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    DictionaryList* list = pane();
    list->setFocus();
    const auto rowCentre = [list](int row) {
        // Column 1 holds the word. Aiming at the centre of its cell keeps the click inside the
        // intended row whatever the font size.
        return list->visualRect(list->model()->index(row, 1)).center();
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowCentre(3));
    ASSERT_EQ(list->selectedRows(), (QList<int>{1, 2, 3}));
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QString byKey = ui.clipboard;
    // Emptied so that the command has to fill it again; text left by the key press would make the
    // comparison below pass by itself.
    ui.clipboard.clear();
    choose(CommandId::CopySelectedDictionaryRows);
    // Each copied row ends with "\r\n", so three of them stand for the three selected rows.
    EXPECT_EQ(ui.clipboard.count(u"\r\n"_s), 3);
    EXPECT_EQ(byKey, ui.clipboard);
}

TEST_F(WordsUiTest, ThePaneContextMenuOffersItsCommandsUnderTheirPaneTexts) {
    choose(CommandId::Dictionary);
    QMenu menu;
    pane()->fillContextMenu(menu);
    QStringList texts;
    for (QAction* a : menu.actions()) {
        if (!a->isSeparator()) {
            texts.append(a->text());
        }
    }
    EXPECT_EQ(texts, (QStringList{u"Copy Selection"_s, u"Copy All Rows"_s, u"Find..."_s,
                                  u"Dictionary - Quick Editor"_s, u"Custom Split Phrases"_s,
                                  u"Dictionary Setup"_s}));
    // Queued by hand because the command is started from the menu and not through choose(). The
    // dialog opens inside trigger(), so the step has to be there before it. The index 4 counts a
    // separator; among the texts above, the quick editor is at 3.
    dialogs.steps.push_back([](QDialog& dialog) { return clickOk(dialog); });
    menu.actions().at(4)->trigger();  // the quick editor, carried out by the window
    EXPECT_EQ(dialogs.shown, (QStringList{u"Dictionary - Quick Editor"_s}));
}

// A long split runs behind the progress window, whose Cancel ends it soon with the rows done so
// far in the new list.
TEST_F(WordsUiTest, CancelInTheProgressWindowEndsALongSplitKeepingTheRowsDone) {
    // The list has to be long enough for the split to be still running when the timer fires after
    // 150 ms.
    constexpr int kRows = 400000;
    DomainList& list = *layer.activeList();
    // The rows are appended directly and the views refreshed once afterwards. The running number
    // in each name makes it possible to tell which entry a kept row came from.
    for (int i = 0; i < kRows; ++i) {
        list.append(u"bestcar"_s + QString::number(i) + u".com"_s);
    }
    fill({});
    QElapsedTimer sinceCancel;
    // The timer is started before the command because choose() returns only when the split has
    // ended. The click therefore has to come from an event handled while the split is running.
    QTimer::singleShot(150, frame.get(), [&] {
        ProgressDialog* progress = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<ProgressDialog*>(w); p && p->isVisible()) {
                progress = p;
            }
        }
        // A failed assertion leaves the lambda but not the test. The clock then stays unstarted,
        // which the isValid() check after the command turns into a failure.
        ASSERT_NE(progress, nullptr);
        sinceCancel.start();
        progress->cancelButton()->click();
    });
    choose(CommandId::SplitIntoWords, [](QDialog& dialog) { return clickOk(dialog); });
    ASSERT_TRUE(sinceCancel.isValid()) << "the split ended before it could be cancelled";
    // Measures from the click to the return of the whole command, so it includes putting the
    // finished rows into the new list.
    EXPECT_LT(sinceCancel.elapsed(), 1000);
    EXPECT_EQ(layer.tabs().names().size(), 2);
    EXPECT_GT(layer.activeList()->count(), 0);
    // Fewer rows than the source shows that the cancel took effect, and at least one shows that
    // the work done was kept. The first row has three words, counting the digits, which is within
    // the default maximum, so it carries no mark.
    EXPECT_LT(layer.activeList()->count(), kRows);
    EXPECT_EQ(layer.activeList()->value(0), u"Best Car 0 .com"_s);
}

}  // namespace
}  // namespace zantry
