#include "cli/TerminalProgress.h"

#include <QIODevice>

#include <algorithm>

namespace zantry::cli {

namespace {

constexpr int kBarWidth = 30;

}  // namespace

TerminalProgress::TerminalProgress(QIODevice& err, bool enabled) : err_(err), enabled_(enabled) {}

TerminalProgress::~TerminalProgress() {
    if (open_) {
        closeProgress();
    }
}

bool TerminalProgress::createProgress() {
    open_ = true;
    position_ = 0;
    label_ = percentLabel(0);
    return true;
}

void TerminalProgress::setProgressMessage(const QString& text) {
    // Message texts double an ampersand so that a window shows one.
    message_ = text;
    message_.replace(QStringLiteral("&&"), QStringLiteral("&"));
    draw();
}

void TerminalProgress::setProgress(int position) {
    // Operations report after every entry; most reports land on the percent already shown.
    if (!enabled_ || !open_ || position == position_) {
        return;
    }
    position_ = position;
    QString label = percentLabel(position);
    if (label == label_) {
        return;
    }
    label_ = std::move(label);
    draw();
}

void TerminalProgress::closeProgress() {
    if (enabled_ && open_ && drawnWidth_ > 0) {
        err_.write(QByteArray('\r' + QByteArray(drawnWidth_, ' ') + '\r'));
    }
    open_ = false;
    drawnWidth_ = 0;
}

void TerminalProgress::draw() {
    if (!enabled_ || !open_) {
        return;
    }
    const int filled = std::clamp(position_, 0, 100) * kBarWidth / 100;
    QString line = message_ + QStringLiteral(" [") + QString(filled, u'#') +
                   QString(kBarWidth - filled, u'.') + QStringLiteral("] ") + label_;
    const qsizetype width = line.size();
    // Blank out what a longer earlier line left behind.
    if (width < drawnWidth_) {
        line += QString(drawnWidth_ - width, u' ');
    }
    err_.write('\r' + line.toUtf8());
    drawnWidth_ = std::max(drawnWidth_, width);
}

}  // namespace zantry::cli
