#include "import/ui/MultiRowEntryDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "ui/DialogButtons.h"
#include "ui/WindowPlacement.h"

namespace zantry {

namespace {

// A plain text field that holds at most a given number of characters, counting as the document
// does; pasting or dropping more inserts only what still fits.
class LimitedPlainTextEdit : public QPlainTextEdit {
public:
    LimitedPlainTextEdit(qsizetype limit, QWidget* parent)
        : QPlainTextEdit(parent), limit_(limit) {}

protected:
    // Plain text goes straight into the document: the default path first builds a copy of it as
    // a rich-text fragment, which doubles the time a paste of a million lines takes.
    void insertFromMimeData(const QMimeData* source) override {
        if (!source->hasText()) {
            return;
        }
        const qsizetype room = roomLeft();
        if (room == 0) {
            return;
        }
        QTextCursor cursor = textCursor();
        cursor.insertText(source->text().left(room));
        setTextCursor(cursor);
        ensureCursorVisible();
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        const bool typesCharacter = !typed.isEmpty() &&
                                    (typed.at(0).isPrint() || typed.at(0) == u'\r') &&
                                    !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typesCharacter && roomLeft() < typed.size()) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    // What may still be inserted, given that a selection is replaced by the insertion.
    qsizetype roomLeft() const {
        const QTextCursor cursor = textCursor();
        const qsizetype held = std::max(0, document()->characterCount() - 1);
        const qsizetype replaced = cursor.selectionEnd() - cursor.selectionStart();
        return std::max<qsizetype>(0, limit_ - (held - replaced));
    }

    qsizetype limit_;
};

}  // namespace

MultiRowEntryDialog::MultiRowEntryDialog(SettingsStore& settings, const QString& title,
                                         const QString& prompt, const std::optional<QFont>& font,
                                         QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("CMultiRowEntryDlg"));
    setWindowTitle(title.isEmpty() ? translated(kMultiRowEntryCaption) : title);
    setSizeGripEnabled(true);

    prompt_ = new QLabel(prompt.isEmpty() ? translated(kMultiRowEntryPrompt) : prompt);
    prompt_->setObjectName(QStringLiteral("prompt"));
    prompt_->setWordWrap(true);

    edit_ = new LimitedPlainTextEdit(kMultiRowEntryMaxChars, this);
    edit_->setObjectName(QStringLiteral("entryText"));
    // Wrapping would lay out every line of a big paste at once.
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (font) {
        edit_->setFont(*font);
    }

    ok_ = new QPushButton(tr("OK"));
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    confirmFromKeyboard(*this, ok_, cancel_, {edit_});

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(edit_, 1);
    layout->addLayout(buttons);

    resize(560, 400);
    restoreWindowPlacement(*this, settings_, QString::fromUtf16(kMultiRowEntryPlacement));
    edit_->setFocus();
}

QString MultiRowEntryDialog::text() const {
    // Lines come back separated by CR LF, as they were given, so unchanged text compares equal.
    return edit_->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void MultiRowEntryDialog::setText(const QString& text) {
    edit_->setPlainText(text.left(kMultiRowEntryMaxChars));
}

void MultiRowEntryDialog::done(int result) {
    saveWindowPlacement(*this, settings_, QString::fromUtf16(kMultiRowEntryPlacement));
    QDialog::done(result);
}

}  // namespace zantry
