#include "ui/WidgetInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

#include "ui/FontConversion.h"

namespace zantry {

QString qtNameFilter(const QString& filter) {
    // Pairs of description and pattern; the pattern's own list already sits in the description.
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        names.append(parts.at(i));
    }
    return names.join(QStringLiteral(";;"));
}

void WidgetInteraction::showMessage(const QString& text) {
    QMessageBox::information(window_, QApplication::applicationDisplayName(), text);
}

Answer WidgetInteraction::askYesNoCancel(const QString& text) {
    const auto button = QMessageBox::question(
        window_, QApplication::applicationDisplayName(), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    switch (button) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

std::optional<QString> WidgetInteraction::chooseFile(const FileDialogRequest& request) {
    QFileDialog dialog(window_, request.title);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(qtNameFilter(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The start is a folder followed by "*.ext" (open in that folder) or by a file name to
    // offer.
    const QString start = QDir::fromNativeSeparators(request.initialPath);
    const qsizetype slash = start.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        dialog.setDirectory(start.left(slash + 1));
    }
    const QString name = start.mid(slash + 1);
    if (!name.isEmpty() && !name.contains(QLatin1Char('*'))) {
        dialog.selectFile(name);
    }
    // Big enough for the sizes and dates of the files, within the screen.
    dialog.setViewMode(QFileDialog::Detail);
    QSize size = dialog.sizeHint().expandedTo(QSize(860, 540));
    if (const QScreen* screen = window_ ? window_->screen() : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 0.9);
    }
    dialog.resize(size);
    // The size, type and date columns take what their texts need and the name the rest, rather
    // than the name keeping a fixed width while the others are cut.
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

namespace {

bool sameChoice(const QFont& a, const QFont& b) {
    return a.family() == b.family() && a.weight() == b.weight() && a.italic() == b.italic() &&
           qFuzzyCompare(a.pointSizeF(), b.pointSizeF()) && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

}  // namespace

std::optional<FontSetting> WidgetInteraction::chooseFont(const FontSetting& initial) {
    // The stored face may not exist here ("Arial"), and its weight may be one the face lacks: the
    // dialog opens on what the system really draws, in points, or it would fall back to its first
    // face and style.
    const QFont stored = toQFont(initial);
    const QFontInfo drawn(stored);
    QFont offered(drawn.family());
    offered.setStyleName(drawn.styleName());
    offered.setPointSizeF(drawn.pointSizeF());
    offered.setUnderline(stored.underline());
    offered.setStrikeOut(stored.strikeOut());
    QFontDialog dialog(offered, window_);
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QFont picked = dialog.selectedFont();
    // OK without a change keeps the stored font as it was, weight and face name included.
    if (sameChoice(picked, shown)) {
        return initial;
    }
    return fromQFont(picked, initial);
}

bool WidgetInteraction::openUrlOnDesktop(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

void WidgetInteraction::setText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

}  // namespace zantry
