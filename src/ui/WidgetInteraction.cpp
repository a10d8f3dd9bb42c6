#include "ui/WidgetInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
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
    // The start is a folder followed by "*.ext": open in that folder.
    const QString start = QDir::fromNativeSeparators(request.initialPath);
    const qsizetype slash = start.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        dialog.setDirectory(start.left(slash + 1));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

std::optional<FontSetting> WidgetInteraction::chooseFont(const FontSetting& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, toQFont(initial), window_);
    if (!ok) {
        return std::nullopt;
    }
    return fromQFont(font, initial);
}

bool WidgetInteraction::openUrlOnDesktop(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url, QUrl::TolerantMode));
}

void WidgetInteraction::setText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

}  // namespace zantry
