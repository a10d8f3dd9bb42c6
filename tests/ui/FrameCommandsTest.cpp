#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/WebSite.h"
#include "ui/ActionManager.h"
#include "ui/MainStatusBar.h"
#include "ui/MainWindowFixture.h"
#include "ui/TrayIcon.h"

namespace zantry {
namespace {

using testing::MainWindowFixture;

// Every web command and the status-bar pane open their page of the site, named by "page=" and
// followed by the program's version.
TEST(WebCommands, EachOpensItsPageOfTheSite) {
    const std::pair<CommandId, const char*> cases[] = {
        {CommandId::HomePage, "home"},         {CommandId::KnowledgeBase, "docs"},
        {CommandId::Extras, "extras"},         {CommandId::Share, "share"},
        {CommandId::FacebookPage, "facebook"}, {CommandId::TwitterFollow, "twitter"},
        {CommandId::RssFeeds, "rss"},          {CommandId::SpecialOffers, "more"},
        {CommandId::LogoPane, "status"},
    };
    MainWindowFixture f;
    f.startNew();
    for (const auto& [id, page] : cases) {
        f.ui.openedUrls.clear();
        f.choose(id);
        EXPECT_EQ(f.ui.openedUrls,
                  QStringList{QStringLiteral("https://zantry.app/go?page=%1&version=%2")
                                  .arg(QLatin1String(page), kProgramVersion.toString())})
            << page;
    }
}

// Clicking the bold pane of the status bar is the same command.
TEST(WebCommands, TheStatusBarPaneOpensTheSite) {
    MainWindowFixture f;
    f.startNew();
    Q_EMIT f.frame->statusPanes()->logoClicked();
    ASSERT_EQ(f.ui.openedUrls.size(), 1);
    EXPECT_TRUE(f.ui.openedUrls.at(0).startsWith(QStringLiteral("https://zantry.app/go?page=")));
}

// Without a tray (the offscreen desktop has none) "Send To Tray" is disabled and never hides
// the window; the tray menu holds its two items with Restore as the default one.
TEST(Tray, WithoutATraySendToTrayIsDisabledAndTheWindowStays) {
    MainWindowFixture f;
    f.startNew();
    ASSERT_FALSE(TrayIcon::isAvailable());
    QAction* send = f.frame->actions()->action(CommandId::SendToTray);
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    f.frame->runCommand(CommandId::SendToTray);
    EXPECT_TRUE(f.frame->isVisible());

    QMenu* menu = f.frame->trayIcon()->menu();
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("&Restore Window..."));
    EXPECT_TRUE(menu->actions().at(1)->isSeparator());
    EXPECT_EQ(menu->actions().at(2)->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(menu->defaultAction(), menu->actions().at(0));
}

// "E&xit" of the tray menu goes the way of every close: unsaved changes are asked about first,
// and Cancel keeps the window.
TEST(Tray, ExitClosesThroughTheUnsavedChangesQuestion) {
    MainWindowFixture f;
    f.startNew();
    f.frame->hide();
    f.doc.setModified(true);
    f.ui.answers.push_back(Answer::Cancel);
    f.frame->trayIcon()->menu()->actions().at(2)->trigger();
    EXPECT_EQ(f.ui.questions.size(), 1);
    EXPECT_TRUE(f.frame->isVisible());

    f.ui.answers.push_back(Answer::No);
    f.frame->trayIcon()->menu()->actions().at(2)->trigger();
    EXPECT_FALSE(f.frame->isVisible());
}

}  // namespace
}  // namespace zantry
