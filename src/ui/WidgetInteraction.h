#pragma once

#include "app/Interaction.h"

class QWidget;

namespace zantry {

// The desktop's answers to the core's questions: message boxes over the main window, the
// platform's file and font dialogs, the system clipboard and the default web browser.
class WidgetInteraction : public Interaction {
public:
    explicit WidgetInteraction(QWidget* window = nullptr) : window_(window) {}
    void setWindow(QWidget* window) { window_ = window; }

    void showMessage(const QString& text) override;
    Answer askYesNoCancel(const QString& text) override;
    std::optional<QString> chooseFile(const FileDialogRequest& request) override;
    std::optional<FontSetting> chooseFont(const FontSetting& initial) override;
    bool openUrlOnDesktop(const QString& url) override;
    void setText(const QString& text) override;

private:
    QWidget* window_;
};

// The Qt name filter for a filter in the "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||" form.
QString qtNameFilter(const QString& filter);

}  // namespace zantry
