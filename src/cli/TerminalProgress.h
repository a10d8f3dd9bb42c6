#pragma once

#include <QString>

#include "app/Progress.h"

class QIODevice;

namespace zantry::cli {

// Progress for zantry-cli: a one-line bar with the message and percent, redrawn on stderr when
// it is a terminal and the percent changes; nothing at all when disabled (-q, or not a
// terminal). Nothing can request a cancel here: Ctrl+C ends the process.
class TerminalProgress : public Progress {
public:
    TerminalProgress(QIODevice& err, bool enabled);
    ~TerminalProgress() override;

    bool createProgress() override;
    void setProgressMessage(const QString& text) override;
    void setProgress(int position) override;
    bool takeCancel() override { return false; }
    void closeProgress() override;

private:
    void draw();

    QIODevice& err_;
    bool enabled_;
    bool open_ = false;
    int position_ = 0;
    qsizetype drawnWidth_ = 0;
    QString message_;
    QString label_;
};

}  // namespace zantry::cli
