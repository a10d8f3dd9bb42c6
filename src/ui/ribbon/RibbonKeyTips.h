#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QWidget;

namespace zantry {

class RibbonBar;

// Key tips: Alt pressed and released alone shows a letter on each tab, on the application button
// and on the edge commands; a tab's letter selects the tab and shows letters on its controls,
// whose letter carries the control out. Esc backs out one level; any other key, a click or
// leaving the window ends it.
class RibbonKeyTips : public QObject {
    Q_OBJECT
public:
    explicit RibbonKeyTips(RibbonBar& ribbon);
    ~RibbonKeyTips() override;

    enum class Level { Off, Tabs, Controls };
    Level level() const { return level_; }
    // The letters shown now, in the order of their controls.
    QStringList shownKeys() const;

    void showTabs();
    void showControls();
    void hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tip {
        QPointer<QWidget> target;
        QString key;
        std::function<void()> activate;
        QLabel* label = nullptr;
    };
    void addTip(QWidget* target, const QString& caption, std::function<void()> activate,
                QString& used);
    void place(Tip& tip);
    void clearTips();
    // True when the key was one of the tips' letters or backed out.
    bool pressKey(int key, const QString& text);

    RibbonBar& ribbon_;
    Level level_ = Level::Off;
    QList<Tip> tips_;
    bool altAlone_ = false;
    // Where the focus was before the tips took it to the tabs.
    QPointer<QWidget> returnFocus_;
};

}  // namespace zantry
