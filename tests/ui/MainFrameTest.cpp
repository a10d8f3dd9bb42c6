/*
 * Checks that the main frame shows, closes and is freed: WA_DeleteOnClose turns the accepted close
 * into a deferred deletion, which is then delivered by hand.
 */
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ui/MainFrame.h"

namespace zantry {
namespace {

TEST(MainFrame, OpensAndClosesCleanly) {
    QPointer<CMainFrame> frame = new CMainFrame;
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    QApplication::processEvents();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

}  // namespace
}  // namespace zantry
