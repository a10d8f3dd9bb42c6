#pragma once

#include <QAbstractButton>
#include <QPointer>

class QAction;
class QMenu;

namespace zantry {

// The button at the ribbon's left that opens the application menu: the File menu's items as
// they stand when it opens (recent files included), with one more command and a separator
// before its last item, and the menus whose commands the ribbon's tabs do not carry as submenus
// before that, so that no command of the menu bar is out of reach.
class RibbonAppButton : public QAbstractButton {
    Q_OBJECT
public:
    RibbonAppButton(const QString& caption, QMenu* fileMenu, QAction* extra,
                    QList<QMenu*> subMenus = {}, QWidget* parent = nullptr);

    // Fills the application menu afresh from the File menu.
    QMenu* buildMenu();
    void showMenu();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QMenu> fileMenu_;
    QPointer<QAction> extra_;
    QList<QPointer<QMenu>> subMenus_;
    QMenu* menu_;
};

}  // namespace zantry
