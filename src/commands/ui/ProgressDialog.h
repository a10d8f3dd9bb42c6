#pragma once

#include <QDialog>
#include <QPointer>

#include "app/Progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zantry {

inline constexpr const char16_t* kProgressCaption = u"Zantry";

// The progress window of a long operation: message line, bar, percent label and Cancel, above
// the disabled main window. Cancel, Esc and the close box only raise the cancel request; the
// window stays until the operation closes it.
class ProgressDialog : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent);
    ~ProgressDialog() override;

    bool createProgress() override;
    void setProgressMessage(const QString& text) override;
    void setProgress(int position) override;
    bool takeCancel() override;
    void closeProgress() override;

    void setRange(int lower, int upper);
    void setStep(int step) { step_ = step; }
    // Hands every waiting event to its receiver, so windows repaint and Cancel is noticed.
    static void pumpMessages();
    // True while a progress window is shown, that is while a long operation runs.
    static bool anyShown() { return shown_ > 0; }

    QString messageText() const;
    QString percentText() const;
    int position() const;
    bool ownerDisabled() const { return ownerDisabled_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QWidget> owner_;
    QLabel* message_;
    QLabel* percent_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    int lower_ = 0;
    int upper_ = 100;
    int step_ = 10;
    bool cancelRequest_ = false;
    bool ownerDisabled_ = false;
    bool created_ = false;
    static int shown_;
};

// Makes a progress window over the main window for each operation.
class ProgressDialogFactory : public ProgressFactory {
public:
    explicit ProgressDialogFactory(QWidget* owner) : owner_(owner) {}
    std::unique_ptr<Progress> createProgress() override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace zantry
