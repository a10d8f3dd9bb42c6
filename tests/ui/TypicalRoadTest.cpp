#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "project/ProjectDocument.h"
#include "support/TestFiles.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/MainWindowFixture.h"
#include "words/DictionarySettings.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

QStringList namesOf(const DomainList* list) {
    QStringList out;
    for (qsizetype i = 0; list && i < list->count(); ++i) {
        out.append(list->value(i));
    }
    return out;
}

QStringList tabLabels(const ListTabs* view) {
    QStringList out;
    for (int i = 0; i < view->count(); ++i) {
        out.append(view->tabWidget()->tabText(i));
    }
    return out;
}

// The road a user takes every day: a new project, a drop list imported from a file, a filter
// set chosen and run, a few names deleted, the project saved and opened again.
TEST(TypicalRoad, ImportFilterDeleteSaveAndReopen) {
    MainWindowFixture f;
    f.startNew();
    ListTabs* view = f.frame->zantryView();
    EXPECT_EQ(tabLabels(view), QStringList{QStringLiteral("List-001")});

    // Import Domain List... → Local File Import with the CSV chosen in the file dialog.
    f.ui.files.push_back(QStringLiteral(ZANTRY_TEST_DATA "/drop-list-sample.csv"));
    f.dialogs.steps.push_back([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("localImportButton"))->click();
        return d.result();
    });
    f.choose(CommandId::Import);
    const QStringList imported = {QStringLiteral("shopnow.com"),     QStringLiteral("bestdeal.net"),
                                  QStringLiteral("cloud99.com"),     QStringLiteral("web-site.com"),
                                  QStringLiteral("greatcoffee.com"), QStringLiteral("mybooks.org"),
                                  QStringLiteral("techhub.com")};
    EXPECT_EQ(namesOf(f.frame->layer().activeList()), imported);
    EXPECT_EQ(f.frame->statusPanes()->totalText(), QStringLiteral("Total: 7"));
    EXPECT_EQ(view->currentView()->rowCount(), 7);

    // Filter Setup... → pick "Simple COMs" → OK.
    f.dialogs.steps.push_back([](QDialog& d) {
        auto* sets = d.findChild<QListWidget*>(QStringLiteral("filterSets"));
        const QList<QListWidgetItem*> found =
            sets->findItems(QStringLiteral("Simple COMs"), Qt::MatchExactly);
        sets->setCurrentItem(found.value(0));
        d.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        return d.result();
    });
    f.choose(CommandId::FilterSetup);
    EXPECT_EQ(f.frame->filterSettings().wantedTlds, QStringLiteral("com\r\n"));

    f.choose(CommandId::RunFilter);
    EXPECT_EQ(tabLabels(view),
              (QStringList{QStringLiteral("List-001"), QStringLiteral("List-002")}));
    EXPECT_EQ(view->selectedIndex(), 1);
    const QStringList filtered = {QStringLiteral("shopnow.com"), QStringLiteral("greatcoffee.com"),
                                  QStringLiteral("techhub.com")};
    EXPECT_EQ(namesOf(f.frame->layer().activeList()), filtered);
    EXPECT_EQ(f.frame->statusPanes()->totalText(), QStringLiteral("Total: 3"));

    // Select the middle row and delete it.
    view->currentView()->setRowsSelected({1}, true);
    EXPECT_EQ(f.frame->statusPanes()->selectedText(), QStringLiteral("Selected: 1"));
    f.choose(CommandId::DeleteSelected);
    EXPECT_EQ(namesOf(f.frame->layer().activeList()),
              (QStringList{QStringLiteral("shopnow.com"), QStringLiteral("techhub.com")}));
    EXPECT_EQ(f.frame->statusPanes()->totalText(), QStringLiteral("Total: 2"));

    // Save asks for a name the first time; then open it again in a fresh project.
    const QString project = f.dataPath(QStringLiteral("road.zntl"));
    f.ui.files.push_back(project);
    // The title bar marks the unsaved changes until the save.
    EXPECT_TRUE(f.frame->isWindowModified());
    f.choose(CommandId::Save);
    EXPECT_FALSE(f.doc.isModified());
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("road.zntl[*] - Zantry"));
    EXPECT_FALSE(f.frame->isWindowModified());
    EXPECT_EQ(f.recent.first(), project);

    f.choose(CommandId::New);
    EXPECT_EQ(tabLabels(view), QStringList{QStringLiteral("List-001")});
    f.ui.files.push_back(project);
    f.choose(CommandId::Open);
    EXPECT_EQ(tabLabels(view),
              (QStringList{QStringLiteral("List-001"), QStringLiteral("List-002")}));
    EXPECT_EQ(view->selectedIndex(), 1);
    EXPECT_EQ(f.doc.currentList(), 1);
    EXPECT_EQ(namesOf(f.frame->layer().activeList()),
              (QStringList{QStringLiteral("shopnow.com"), QStringLiteral("techhub.com")}));
    EXPECT_EQ(namesOf(f.doc.list(0)), imported);
    EXPECT_TRUE(f.dialogs.unexpected.isEmpty()) << f.dialogs.unexpected.join(u',').toStdString();
}

int clickOk(QDialog& d) {
    d.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    return d.result();
}

// The rest of the road, after filtering: split into words (marks shown as icons, the unsplit
// names selected), typo variants, export and export source to files whose bytes are checked, a
// word added to the dictionary changing the next split, and the project opened again.
TEST(TypicalRoad, SplitMisspellExportEditTheDictionaryAndReopen) {
    MainWindowFixture f;
    // The built-in lists, as the program loads them at start-up.
    loadDictionaries(f.doc.dictionary(), f.settings);
    f.startNew();
    ListTabs* view = f.frame->zantryView();
    f.ui.files.push_back(QStringLiteral(ZANTRY_TEST_DATA "/drop-list-sample.csv"));
    f.dialogs.steps.push_back([](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("localImportButton"))->click();
        return d.result();
    });
    f.choose(CommandId::Import);
    f.dialogs.steps.push_back([](QDialog& d) {
        auto* sets = d.findChild<QListWidget*>(QStringLiteral("filterSets"));
        sets->setCurrentItem(sets->findItems(QStringLiteral("Simple COMs"), Qt::MatchExactly)[0]);
        return clickOk(d);
    });
    f.choose(CommandId::FilterSetup);
    f.choose(CommandId::RunFilter);
    f.frame->layer().activeList()->append(QStringLiteral("zantrybest.com"));
    f.frame->layer().refreshViews();
    f.frame->settle();

    // Split into Words with the dialog's defaults: a new list, the unsplit name marked.
    f.dialogs.steps.push_back(clickOk);
    f.choose(CommandId::SplitIntoWords);
    EXPECT_EQ(view->selectedIndex(), 2);
    const QStringList split = namesOf(f.frame->layer().activeList());
    EXPECT_EQ(split,
              (QStringList{QStringLiteral("Shop Now .com"), QStringLiteral("Great Coffee .com"),
                           QStringLiteral("Tech Hub .com"), QStringLiteral("Zantrybest .com\n!")}));
    DomainListView* splitView = view->currentView();
    EXPECT_TRUE(
        splitView->model()->data(splitView->model()->index(3, 0), Qt::DecorationRole).isValid());
    EXPECT_FALSE(
        splitView->model()->data(splitView->model()->index(0, 0), Qt::DecorationRole).isValid());
    f.choose(CommandId::SelectHighlighted);
    EXPECT_EQ(splitView->selectedRows(), QList<int>{3});

    // Back to the filtered list: typo variants of its names into a new list.
    view->tabWidget()->setCurrentIndex(1);
    f.dialogs.steps.push_back([](QDialog& d) {
        for (const char* kind : {"duplicate", "missing", "qwerty"}) {
            d.findChild<QCheckBox*>(QString::fromLatin1(kind))->setChecked(false);
        }
        d.findChild<QCheckBox*>(QStringLiteral("swapped"))->setChecked(true);
        return clickOk(d);
    });
    f.choose(CommandId::Misspell);
    const QStringList variants = namesOf(f.frame->layer().activeList());
    EXPECT_EQ(variants.mid(0, 3),
              (QStringList{QStringLiteral("shopnow.com"), QStringLiteral("hsopnow.com"),
                           QStringLiteral("sohpnow.com")}));

    // Export the split list, and the source rows of the filtered one.
    view->tabWidget()->setCurrentIndex(2);
    const QString exported = f.dataPath(QStringLiteral("split.txt"));
    f.ui.files.push_back(exported);
    f.choose(CommandId::ExportList);
    EXPECT_EQ(testing::readTestFile(exported),
              "Shop Now .com\nGreat Coffee .com\nTech Hub .com\nZantrybest .com\n");
    view->tabWidget()->setCurrentIndex(1);
    const QString rows = f.dataPath(QStringLiteral("rows.txt"));
    f.ui.files.push_back(rows);
    f.choose(CommandId::ExportSource);
    EXPECT_EQ(testing::readTestFile(rows),
              "Domain,Price,Ends\nshopnow.com,10,2026-12-14\ngreatcoffee.com,35,2026-12-16\n"
              "techhub.com,50,2026-12-17\n");

    // A word added in the quick editor changes the next split.
    f.dialogs.steps.push_back([](QDialog& d) {
        auto* add = d.findChild<QPlainTextEdit*>(QStringLiteral("addWords"));
        add->setPlainText(add->toPlainText() + QStringLiteral("\nzantry"));
        return clickOk(d);
    });
    f.choose(CommandId::EditDictionary);
    f.dialogs.steps.push_back(clickOk);
    f.choose(CommandId::SplitIntoWords);
    EXPECT_EQ(namesOf(f.frame->layer().activeList()).last(), QStringLiteral("Zantry Best .com"));

    // Saved and opened again, every list comes back.
    const QString project = f.dataPath(QStringLiteral("road.zntl"));
    f.ui.files.push_back(project);
    f.choose(CommandId::Save);
    const int lists = f.doc.listCount();
    f.choose(CommandId::New);
    f.ui.files.push_back(project);
    f.choose(CommandId::Open);
    EXPECT_EQ(f.doc.listCount(), lists);
    EXPECT_EQ(namesOf(f.doc.list(2)), split);
    EXPECT_TRUE(f.dialogs.unexpected.isEmpty()) << f.dialogs.unexpected.join(u',').toStdString();
}

}  // namespace
}  // namespace zantry
