/*
 * Draws and runs one command button, large with the caption below the icon or small with the
 * caption beside it. State flows from the action to the button through syncFromAction(), and a
 * click goes back as a trigger of the action. The width methods, menuArea() and paintEvent() share
 * the same paddings, arrow width and caption split, so a change to one must be matched in the
 * others. With a menu set, the button has two parts: the arrow's area opens the menu and the rest
 * triggers the command.
 */
#include "ui/ribbon/RibbonButton.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/ribbon/RibbonMetrics.h"

namespace zantry {

namespace {

// "&&" shows one "&"; a single "&" is no mnemonic on the ribbon, where key tips take its place.
QString shownText(const QString& caption) {
    // "Cut && Paste" becomes "Cut & Paste" and "&Open" becomes "Open". An "&" at the very end has
    // nothing to escape and is kept.
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i;
        }
        text += caption.at(i);
    }
    return text;
}

// Used for measuring, for the small button's menu area and for placing the arrow, which must all
// agree.
constexpr int kArrowWidth = 12;

}  // namespace

RibbonButton::RibbonButton(QAction* action, const QString& caption, Size size, QWidget* parent)
    : QAbstractButton(parent), action_(action), caption_(caption), size_(size) {
    setObjectName(size == Size::Large ? QStringLiteral("RibbonLargeButton")
                                      : QStringLiteral("RibbonSmallButton"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setText(shownText(caption));
    connect(action_, &QAction::changed, this, &RibbonButton::syncFromAction);
    // The button is not made checkable itself: triggering a checkable action toggles the action,
    // and paintEvent() reads the check mark from there.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (action_) {
            action_->trigger();
        }
    });
    syncFromAction();
}

// Runs once at construction and again whenever the action reports a change, so nothing else needs
// to copy its state.
void RibbonButton::syncFromAction() {
    if (!action_) {
        return;
    }
    setEnabled(action_->isEnabled());
    setIcon(action_->icon());
    // The tool tip names the key as well: a button that has had to drop its caption still tells
    // what it does and how to reach it without the mouse.
    QString tip = action_->toolTip();
    // A tip "Copy" with the shortcut Ctrl+C reads "Copy (Ctrl+C)".
    if (!action_->shortcut().isEmpty()) {
        tip += QStringLiteral(" (%1)").arg(action_->shortcut().toString(QKeySequence::NativeText));
    }
    setToolTip(tip);
    setStatusTip(action_->statusTip());
    // The checked state is not copied to the button, so a change in it alone would not repaint
    // without this.
    update();
}

void RibbonButton::setMenu(QMenu* menu) {
    menu_ = menu;
    updateGeometry();
}

void RibbonButton::setCompact(bool on) {
    // Only a large button has a compact form; for a small one the request counts as off.
    on = on && size_ == Size::Large;
    if (on == compact_) {
        return;
    }
    compact_ = on;
    // Icon-only belongs to the small form and must not outlast it, or the button would drop its
    // caption at once when next made compact.
    if (!compact_) {
        iconOnly_ = false;
    }
    updateGeometry();
    update();
}

void RibbonButton::setIconOnly(bool on) {
    // A button without an icon would have nothing left to show, so it keeps its caption whatever
    // is asked.
    on = on && !icon().isNull() && shownSize() == Size::Small;
    if (on == iconOnly_) {
        return;
    }
    iconOnly_ = on;
    updateGeometry();
    update();
}

void RibbonButton::setSmallIconSize(int pixels) {
    smallIcon_ = pixels;
    updateGeometry();
    update();
}

// Unlike a mouse click, which depends on the part that was hit, this opens the menu whenever there
// is one.
void RibbonButton::activate() {
    if (!isEnabled()) {
        return;
    }
    if (menu_) {
        showMenu();
    } else {
        click();
    }
}

void RibbonButton::showMenu() {
    if (!menu_ || menuOpen_) {
        return;
    }
    // exec() runs its own event loop, so another request can arrive while the menu is up; the flag
    // turns it away and also keeps the button lit.
    menuOpen_ = true;
    update();
    menu_->exec(mapToGlobal(rect().bottomLeft()));
    menuOpen_ = false;
    // The popup takes the mouse while it is open, so enter and leave events may have been missed;
    // the pointer's real position settles the hover state.
    hovered_ = rect().contains(mapFromGlobal(QCursor::pos()));
    update();
}

// A large caption shown on one line loses any " -" in it: "Foo - Bar" becomes "Foo Bar". Captions
// of buttons made small stay as they are.
QString RibbonButton::smallText() const {
    QString one = text();
    return size_ == Size::Large ? one.replace(QStringLiteral(" -"), QString()) : one;
}

QStringList RibbonButton::captionLines() const {
    // A large caption breaks at the space nearest its middle, as ribbons lay out two-word
    // captions.
    const QString text = this->text();
    // "Remove All Lists" has 16 characters and spaces at 6 and 10, both 2 away from the middle.
    // The strict comparison keeps the first, giving "Remove" and "All Lists". A caption without a
    // space stays on one line.
    qsizetype best = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(' ') &&
            (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2))) {
            best = i;
        }
    }
    if (best < 0) {
        return {text};
    }
    return {text.left(best), text.mid(best + 1)};
}

QSize RibbonButton::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    if (shownSize() == Size::Large) {
        return {largeWidth(), ribbon::contentHeight(fm)};
    }
    return {smallWidth(iconOnly_), ribbon::smallRowHeight(fm, smallIcon_)};
}

int RibbonButton::largeWidth() const {
    const QFontMetrics fm = fontMetrics();
    const QStringList lines = captionLines();
    // The icon sets the least width, so short captions do not make the button narrower than it.
    int width = ribbon::kLargeIcon;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        int line = fm.horizontalAdvance(lines.at(i));
        // A split button's arrow follows the second line of its caption, or makes one of its
        // own below a one-line caption.
        if (menu_ && lines.size() == 2 && i == 1) {
            line += kArrowWidth;
        }
        width = std::max(width, line);
    }
    return width + 2 * ribbon::kButtonPadding + 2;
}

// Takes the icon-only state as an argument, so a width can be worked out without switching the
// button. Without an icon the argument has no effect and the caption is always counted.
int RibbonButton::smallWidth(bool iconOnly) const {
    const QFontMetrics fm = fontMetrics();
    const int arrow = menu_ ? kArrowWidth : 0;
    const QString caption = smallText();
    if (icon().isNull()) {
        return 2 * ribbon::kButtonPadding + fm.horizontalAdvance(caption) + arrow;
    }
    int width = 2 * ribbon::kButtonPadding + smallIcon_ + arrow;
    if (!iconOnly && !caption.isEmpty()) {
        width += ribbon::kIconTextGap + fm.horizontalAdvance(caption);
    }
    return width;
}

int RibbonButton::captionLeft() const {
    return ribbon::kButtonPadding + (icon().isNull() ? 0 : smallIcon_ + ribbon::kIconTextGap);
}

// On a large button this is everything below the icon, caption included; on a small one it is the
// strip at the right edge, x 68 to 79 for a width of 80. Without a menu it is empty and contains
// no point.
QRect RibbonButton::menuArea() const {
    if (!menu_) {
        return {};
    }
    if (shownSize() == Size::Large) {
        const int top = ribbon::kButtonPadding + ribbon::kLargeIcon + 4;
        return QRect(0, top, width(), height() - top);
    }
    return QRect(width() - kArrowWidth, 0, kArrowWidth, height());
}

void RibbonButton::mousePressEvent(QMouseEvent* event) {
    if (menu_ && event->button() == Qt::LeftButton &&
        menuArea().contains(event->position().toPoint())) {
        showMenu();
        // The base class does not see this press, so the button does not go down and no click
        // triggers the command after the menu closes.
        return;
    }
    QAbstractButton::mousePressEvent(event);
}

void RibbonButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RibbonButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RibbonButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const bool enabled = isEnabled();
    const bool checked = action_ && action_->isCheckable() && action_->isChecked();
    const bool hot = enabled && (hovered_ || menuOpen_);
    // The half-pixel inset puts the one-pixel border on pixel centres, which keeps it sharp under
    // antialiasing.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    if (checked || hot || isDown()) {
        QColor fill = pal.color(QPalette::Highlight);
        // Being pressed or having the menu open outranks checked, which outranks mere hovering, so
        // a checked button still visibly reacts to a press.
        fill.setAlphaF(isDown() || menuOpen_ ? 0.35 : checked ? 0.28 : 0.16);
        QColor border = pal.color(QPalette::Highlight);
        border.setAlphaF(checked || isDown() ? 0.85 : 0.55);
        painter.setPen(border);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 3, 3);
        if (menu_ && hot && !menuOpen_) {
            // The line between a split button's two parts.
            const QRect area = menuArea();
            painter.setPen(border);
            if (shownSize() == Size::Large) {
                painter.drawLine(QPointF(box.left() + 2, area.top() - 0.5),
                                 QPointF(box.right() - 2, area.top() - 0.5));
            } else {
                painter.drawLine(QPointF(area.left() + 0.5, box.top() + 2),
                                 QPointF(area.left() + 0.5, box.bottom() - 2));
            }
        }
    }

    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = checked ? QIcon::On : QIcon::Off;
    const QColor textColor =
        pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    painter.setPen(textColor);
    const QFontMetrics fm = fontMetrics();
    const int pad = ribbon::kButtonPadding;

    // A downward triangle 7 wide and 4 high around the given centre; save and restore keep its pen
    // and brush from affecting later drawing.
    auto drawArrow = [&](QPointF centre) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(textColor);
        const QPointF points[] = {centre + QPointF(-3.5, -1.5), centre + QPointF(3.5, -1.5),
                                  centre + QPointF(0, 2.5)};
        painter.drawPolygon(points, 3);
        painter.restore();
    };

    if (shownSize() == Size::Large) {
        const QRect iconRect((width() - ribbon::kLargeIcon) / 2, pad + 2, ribbon::kLargeIcon,
                             ribbon::kLargeIcon);
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode, state);
        const QStringList lines = captionLines();
        int y = ribbon::kLargeCaptionTop;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool arrowFollows = menu_ && lines.size() == 2 && i == 1;
            const int lineWidth =
                fm.horizontalAdvance(lines.at(i)) + (arrowFollows ? kArrowWidth : 0);
            // The arrow counts as part of the second line, so text and arrow are centred together.
            const int x = (width() - lineWidth) / 2;
            painter.drawText(QRect(x, y, lineWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                             lines.at(i));
            if (arrowFollows) {
                drawArrow(QPointF(x + lineWidth - kArrowWidth / 2.0 + 1, y + fm.height() / 2.0));
            }
            y += fm.height();
        }
        // By now y has moved past the single caption line, so the arrow sits where a second line
        // would be.
        if (menu_ && lines.size() < 2) {
            drawArrow(QPointF(width() / 2.0, y + fm.height() / 2.0));
        }
        return;
    }

    if (!icon().isNull()) {
        const QRect iconRect(pad, (height() - smallIcon_) / 2, smallIcon_, smallIcon_);
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode, state);
    }
    const int x = captionLeft();
    if (!iconOnly_) {
        // The caption's space ends before the arrow if there is one, otherwise at the padding.
        const int right = menu_ ? width() - kArrowWidth : width() - pad;
        painter.drawText(QRect(x, 0, right - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         smallText());
    }
    if (menu_) {
        drawArrow(QPointF(width() - kArrowWidth / 2.0, height() / 2.0));
    }
}

}  // namespace zantry
