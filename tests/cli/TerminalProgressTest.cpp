/*
 * Checks the exact bytes TerminalProgress writes to a device: one redraw per visible change, a
 * blanked line on closing, and nothing at all when it is disabled.
 */
#include <QBuffer>

#include <gtest/gtest.h>

#include "cli/TerminalProgress.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {
namespace {

TEST(TerminalProgress, RedrawsOnlyWhenThePercentChanges) {
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    {
        TerminalProgress p(err, true);
        ASSERT_TRUE(p.createProgress());
        p.setProgress(0);
        p.setProgressMessage(u"Search && Replace..."_s);
        // Holds a single drawing, so the setProgress(0) before the message wrote nothing. The
        // doubled ampersand is shown as one.
        EXPECT_EQ(err.data(), "\rSearch & Replace... [..............................] 0%");
        // Clearing the bytes does not move the write position; without the seek the next drawing
        // would start at the old offset.
        err.buffer().clear();
        err.seek(0);

        p.setProgress(0);
        EXPECT_TRUE(err.data().isEmpty());
        p.setProgress(50);
        p.setProgress(50);
        p.setProgress(150);  // the same "50%" label
        EXPECT_EQ(err.data(), "\rSearch & Replace... [###############...............] 50%");
        EXPECT_FALSE(p.takeCancel());
        err.buffer().clear();
        err.seek(0);
    }
    // Closing, here by the destructor, blanks the line so the next output starts clean.
    EXPECT_EQ(err.data(), '\r' + QByteArray(56, ' ') + '\r');
}

TEST(TerminalProgress, DisabledWritesNothing) {
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    TerminalProgress p(err, false);
    p.createProgress();
    p.setProgress(0);
    p.setProgressMessage(u"Changing Case..."_s);
    p.setProgress(45);
    p.closeProgress();
    EXPECT_TRUE(err.data().isEmpty());
}

}  // namespace
}  // namespace zantry::cli
