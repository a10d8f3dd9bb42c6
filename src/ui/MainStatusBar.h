#pragma once

#include <QStatusBar>

#include "commands/StatusPanes.h"

class QLabel;

namespace zantry {

// The caption of the bold pane that leads to the program's web site.
inline constexpr const char16_t* kLogoCaption = u"Zantry";

// The status bar: the command prompts on the left, the bold maker's pane, and the two count
// panes "Total: %d" and "Selected: %d", each with its icon and tooltip.
class MainStatusBar : public QStatusBar, public StatusPanes {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent);

    void setTotalText(const QString& text) override;
    void setSelectedText(const QString& text) override;
    // Shown in the message area until a command's prompt or the next note replaces it.
    void showNote(const QString& text) override;
    QString totalText() const;
    QString selectedText() const;

Q_SIGNALS:
    void logoClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makePane(const QString& icon, const QString& text, const QString& tooltip,
                      QLabel*& label);

    QLabel* total_ = nullptr;
    QLabel* selected_ = nullptr;
    QWidget* logo_ = nullptr;
};

}  // namespace zantry
