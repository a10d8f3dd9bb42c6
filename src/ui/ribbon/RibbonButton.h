#pragma once

#include <QAbstractButton>
#include <QPointer>

class QAction;
class QMenu;

namespace zantry {

// A ribbon button that stands for one shared action: it shows the action's icon and enabled and
// checked states, and triggers it. A large button shows a 32 pixel icon above a caption of up to
// two lines; a small one its icon beside the caption. With a menu it is a split button: the
// caption part of a large one, or the arrow of a small one, drops the menu down. Where space is
// short a large button may show itself small, in a column with others.
class RibbonButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Size { Large, Small };

    RibbonButton(QAction* action, const QString& caption, Size size, QWidget* parent = nullptr);

    QAction* action() const { return action_; }
    QString caption() const { return caption_; }
    Size buttonSize() const { return size_; }
    // A large button drawn as a small one, with its caption on one line.
    void setCompact(bool on);
    bool isCompact() const { return compact_; }
    Size shownSize() const { return compact_ ? Size::Small : size_; }
    // A large button's width when shown large.
    int largeWidth() const;
    void setMenu(QMenu* menu);
    QMenu* menu() const { return menu_; }
    // A small button may drop its caption where space is short; its tool tip still tells.
    void setIconOnly(bool on);
    bool isIconOnly() const { return iconOnly_; }
    // The button's width when shown small, with or without its caption.
    int smallWidth(bool iconOnly) const;
    // Where a small button's caption starts.
    int captionLeft() const;
    void setSmallIconSize(int pixels);
    // What its key tip does: drops the menu down, or triggers the action.
    void activate();
    void showMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void syncFromAction();
    // The part of a split button that drops the menu down.
    QRect menuArea() const;
    // The caption as a large button breaks it.
    QStringList captionLines() const;
    // The caption on one line: a large caption broken as "Lower -case" reads "Lowercase".
    QString smallText() const;

    QPointer<QAction> action_;
    QString caption_;
    Size size_;
    QMenu* menu_ = nullptr;
    int smallIcon_ = 16;
    bool iconOnly_ = false;
    bool compact_ = false;
    bool hovered_ = false;
    bool menuOpen_ = false;
};

}  // namespace zantry
