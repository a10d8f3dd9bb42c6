#include "commands/ui/ProgressDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace zantry {

namespace {

// The window is laid out in dialog units of Arial 8, as the rest of the program's dialogs are
// measured: a horizontal unit is a quarter of the average character width, a vertical one an
// eighth of the character height.
struct DialogUnits {
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        cx = metrics.averageCharWidth();
        cy = metrics.height();
    }
    QRect rect(int x, int y, int w, int h) const {
        return QRect(x * cx / 4, y * cy / 8, w * cx / 4, h * cy / 8);
    }
    int cx;
    int cy;
};

// The window the user is working in: a modal dialog that started the operation (an import run
// from the Import Domains dialog) rather than the main window behind it. Owned by the dialog,
// the progress window stays clickable under the dialog's modality, and the dialog, not the
// already blocked main window, is what gets disabled.
QWidget* ownerFor(QWidget* parent) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    return parent ? parent->window() : nullptr;
}

}  // namespace

int ProgressDialog::shown_ = 0;

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      owner_(ownerFor(parent)) {
    // The window has no Qt parent: disabling the owner would disable it too.
    setObjectName(QStringLiteral("CProgressDlg"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);
    const DialogUnits du(font);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setGeometry(du.rect(13, 7, 158, 8));
    percent_ = new QLabel(QStringLiteral(" 0 %"), this);
    percent_->setObjectName(QStringLiteral("percent"));
    percent_->setGeometry(du.rect(85, 23, 18, 8));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("bar"));
    bar_->setTextVisible(false);
    bar_->setGeometry(du.rect(15, 34, 154, 13));
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setGeometry(du.rect(67, 58, 50, 14));
    cancel_->setDefault(true);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelRequest_ = true; });
    setFixedSize(du.rect(0, 0, 186, 79).size());
    setWindowTitle(QString::fromUtf16(kProgressCaption));
}

ProgressDialog::~ProgressDialog() {
    if (created_) {
        closeProgress();
    }
}

bool ProgressDialog::createProgress() {
    if (owner_ && owner_->isEnabled()) {
        owner_->setEnabled(false);
        ownerDisabled_ = true;
    }
    bar_->setRange(lower_, upper_);
    bar_->setValue(lower_);
    if (owner_) {
        // Stay above the main window and start over its middle.
        winId();
        if (QWindow* handle = windowHandle(); handle && owner_->windowHandle()) {
            handle->setTransientParent(owner_->windowHandle());
        }
        move(owner_->geometry().center() - rect().center());
    }
    show();
    created_ = true;
    ++shown_;
    return true;
}

void ProgressDialog::setRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    bar_->setRange(lower, upper);
}

void ProgressDialog::setProgressMessage(const QString& text) {
    message_->setText(text);
}

void ProgressDialog::setProgress(int position) {
    pumpMessages();
    bar_->setValue(std::clamp(position, lower_, upper_));
    const QString label = percentLabel(position, lower_, upper_);
    if (percent_->text() != label) {
        percent_->setText(label);
    }
    pumpMessages();
}

bool ProgressDialog::takeCancel() {
    const bool was = cancelRequest_;
    cancelRequest_ = false;
    return was;
}

void ProgressDialog::closeProgress() {
    if (ownerDisabled_ && owner_) {
        owner_->setEnabled(true);
    }
    ownerDisabled_ = false;
    if (created_) {
        --shown_;
    }
    created_ = false;
    hide();
}

void ProgressDialog::pumpMessages() {
    QApplication::processEvents(QEventLoop::AllEvents);
}

QString ProgressDialog::messageText() const {
    return message_->text();
}
QString ProgressDialog::percentText() const {
    return percent_->text();
}
int ProgressDialog::position() const {
    return bar_->value();
}

void ProgressDialog::reject() {
    cancelRequest_ = true;
}

void ProgressDialog::closeEvent(QCloseEvent* event) {
    cancelRequest_ = true;
    event->ignore();
}

std::unique_ptr<Progress> ProgressDialogFactory::createProgress() {
    return std::make_unique<ProgressDialog>(owner_.data());
}

}  // namespace zantry
