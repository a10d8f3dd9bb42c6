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
        ASSERT_TRUE(p.CreateProgress());
        p.SetProgress(0);
        p.SetProgressMessage(u"Search && Replace..."_s);
        EXPECT_EQ(err.data(), "\rSearch & Replace... [..............................] 0%");
        err.buffer().clear();
        err.seek(0);

        p.SetProgress(0);
        EXPECT_TRUE(err.data().isEmpty());
        p.SetProgress(50);
        p.SetProgress(50);
        p.SetProgress(150);  // the same "50%" label
        EXPECT_EQ(err.data(), "\rSearch & Replace... [###############...............] 50%");
        EXPECT_FALSE(p.TakeCancel());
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
    p.CreateProgress();
    p.SetProgress(0);
    p.SetProgressMessage(u"Changing Case..."_s);
    p.SetProgress(45);
    p.CloseProgress();
    EXPECT_TRUE(err.data().isEmpty());
}

}  // namespace
}  // namespace zantry::cli
