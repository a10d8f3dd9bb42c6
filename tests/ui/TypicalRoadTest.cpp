#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "commands/CommandTable.h"
#include "core/ProjectDocument.h"
#include "ui/DomainListView.h"
#include "ui/ListTabs.h"
#include "ui/MainStatusBar.h"
#include "ui/MainWindowFixture.h"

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
    f.choose(CommandId::Save);
    EXPECT_FALSE(f.doc.isModified());
    EXPECT_EQ(f.frame->windowTitle(), QStringLiteral("road.zntl - Zantry"));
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

}  // namespace
}  // namespace zantry
