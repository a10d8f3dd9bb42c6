/*
 * Shows letters over the ribbon's controls and lets the keyboard work them, in two levels: first
 * the application button, tabs and edge commands, then the controls of the chosen page. An event
 * filter on the whole application feeds keys to pressKey(), which looks the typed letter up in
 * tips_ and runs that tip's action; a tab's action leads on to showControls(). Each level deals
 * out its letters afresh and replaces the labels of the one before. Meanwhile the tab bar holds
 * the keyboard focus, and hide() hands it back to the widget kept in returnFocus_.
 */
#include "ui/ribbon/RibbonKeyTips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

#include "ui/ribbon/RibbonAppButton.h"
#include "ui/ribbon/RibbonBar.h"
#include "ui/ribbon/RibbonButton.h"
#include "ui/ribbon/RibbonEdgeStrip.h"
#include "ui/ribbon/RibbonMetrics.h"
#include "ui/ribbon/RibbonPage.h"
#include "ui/ribbon/RibbonTabBar.h"

namespace zantry {

namespace {

// Letters a control takes when none of its caption's is free.
const QString kSpareKeys = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The letter or digit of a key, as key tips show it; empty for any other key.
QString letterOf(int key) {
    // Qt's codes for these keys equal the Latin characters themselves, so the code converts
    // directly.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return QString(QChar(key));
    }
    return {};
}

}  // namespace

RibbonKeyTips::RibbonKeyTips(RibbonBar& ribbon) : QObject(&ribbon), ribbon_(ribbon) {
    qApp->installEventFilter(this);
}

RibbonKeyTips::~RibbonKeyTips() {
    // The labels are children of the window, not of this object, so they have to be deleted here.
    clearTips();
}

QStringList RibbonKeyTips::shownKeys() const {
    QStringList keys;
    for (const Tip& tip : tips_) {
        keys.append(tip.key);
    }
    return keys;
}

// Gives the target the first letter of its caption not yet in `used`, so the order of calls
// decides who gets which. After "Copy" has taken C, "Cut" gets U. A hidden target takes no letter,
// and captions without a free A to Z letter fall back on the spare keys, digits first.
void RibbonKeyTips::addTip(QWidget* target, const QString& caption, std::function<void()> activate,
                           QString& used) {
    if (!target || !target->isVisible()) {
        return;
    }
    QString key;
    for (const QChar c : caption.toUpper()) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && !used.contains(c)) {
            key = c;
            break;
        }
    }
    if (key.isEmpty()) {
        for (const QChar c : kSpareKeys) {
            if (!used.contains(c)) {
                key = c;
                break;
            }
        }
    }
    // With all the spare keys gone too, the control goes without a tip.
    if (key.isEmpty()) {
        return;
    }
    used += key;
    Tip tip{target, key, std::move(activate), nullptr};
    // place() stores the label in the tip, so it has to run before the list takes its copy.
    place(tip);
    tips_.append(tip);
}

void RibbonKeyTips::place(Tip& tip) {
    QWidget* window = ribbon_.window();
    // As a child of the window the label can reach beyond its target's edges, which several of the
    // positions below need.
    auto* label = new QLabel(tip.key, window);
    label->setObjectName(QStringLiteral("RibbonKeyTip"));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setFrameShape(QFrame::Box);
    label->setMargin(1);
    // A disabled control's letter shows dimmed and does nothing.
    label->setEnabled(tip.target->isEnabled());
    label->adjustSize();
    label->resize(std::max(label->width(), label->height()), label->height());
    const QWidget* target = tip.target;
    const auto* button = qobject_cast<const RibbonButton*>(target);
    // Under the middle of a tab, over the foot of a large button's icon, clear of its caption,
    // at the lower left of a small control.
    const bool centred =
        qobject_cast<const RibbonTabBar*>(target) || qobject_cast<const RibbonAppButton*>(target);
    QPoint at;
    // Goes by the size shown, so a large button standing compact gets its tip where small ones do.
    if (button && button->shownSize() == RibbonButton::Size::Large) {
        at = target->mapTo(window,
                           QPoint(target->width() / 2 - label->width() / 2,
                                  std::max(0, ribbon::kLargeCaptionTop - label->height() - 1)));
    } else if (centred) {
        at = target->mapTo(window, QPoint(target->width() / 2 - label->width() / 2,
                                          target->height() - label->height() / 2));
    } else {
        // Over the small control's icon or box, or just left of a caption without an icon,
        // leaving the caption readable.
        int textLeft = 0;
        if (button) {
            textLeft = button->captionLeft();
        } else if (const auto* box = qobject_cast<const QCheckBox*>(target)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            textLeft =
                box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
        }
        // A tip 13 wide on a check box whose text starts at 20 gets min(5, 6) = 5; one 17 wide
        // gets min(3, 2) = 2, pushed left to stay off the text. On a button without an icon the 13
        // wide tip starts at -10, so only 3 pixels of it overlap the button.
        const int x =
            button && button->icon().isNull()
                ? 3 - label->width()
                : std::min(std::max(0, 11 - label->width() / 2), textLeft - 1 - label->width());
        at = target->mapTo(window, QPoint(x, target->height() - label->height() + 2));
    }
    label->move(at);
    label->show();
    label->raise();
    tip.label = label;
}

void RibbonKeyTips::clearTips() {
    for (Tip& tip : tips_) {
        delete tip.label;
    }
    tips_.clear();
}

void RibbonKeyTips::showTabs() {
    clearTips();
    level_ = Level::Tabs;
    QString used;
    if (RibbonAppButton* app = ribbon_.appButton()) {
        addTip(
            app, app->text(), [app] { app->showMenu(); }, used);
    }
    RibbonTabBar* tabs = ribbon_.tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        addTip(
            tabs, tabs->tabText(i),
            [this, i] {
                // The page has to be switched first, as showControls() reads the current one.
                ribbon_.setCurrentIndex(i);
                showControls();
            },
            used);
        // Each tab's tip stands under that tab's caption.
        Tip& tip = tips_.last();
        // place() only knows the whole tab bar, so the tip is moved under its own tab here. With
        // the tab's top at 0, a height of 28 and a font height of 16, the text ends at 2 + (26 +
        // 16) / 2 = 23 and the tip starts at 24.
        const QRect r = tabs->tabRect(i);
        const int textBottom = r.top() + 2 + (r.height() - 2 + tabs->fontMetrics().height()) / 2;
        tip.label->move(tabs->mapTo(
            ribbon_.window(), QPoint(r.center().x() - tip.label->width() / 2, textBottom + 1)));
    }
    for (RibbonButton* button : ribbon_.edgeStrip()->buttons()) {
        // These have no caption to draw on, so they take spare keys, starting with the digits.
        addTip(
            button, QString(), [button] { button->activate(); }, used);
    }
    // Coming back from the controls by Escape, the tab bar usually still has the focus; the widget
    // remembered at the start must not be overwritten then.
    if (!tabs->hasFocus()) {
        returnFocus_ = QApplication::focusWidget();
        tabs->setFocus(Qt::ShortcutFocusReason);
    }
}

void RibbonKeyTips::showControls() {
    clearTips();
    level_ = Level::Controls;
    // A minimized ribbon is opened before the tips are made, because addTip() passes over controls
    // that aren't visible.
    if (ribbon_.isMinimized()) {
        ribbon_.setMinimized(false);
    }
    QString used;
    const RibbonPage* page = ribbon_.currentPage();
    if (!page) {
        return;
    }
    for (QWidget* control : page->controls()) {
        // RibbonButton is itself a QAbstractButton, so it is tested first; otherwise a split
        // button would be clicked instead of going through activate().
        if (auto* button = qobject_cast<RibbonButton*>(control)) {
            addTip(
                button, button->caption(), [button] { button->activate(); }, used);
        } else if (auto* box = qobject_cast<QAbstractButton*>(control)) {
            addTip(
                box, box->text(), [box] { box->click(); }, used);
        }
    }
}

void RibbonKeyTips::hide() {
    clearTips();
    level_ = Level::Off;
    // The keys go back to where the user was typing, unless a command moved the focus on.
    if (returnFocus_ && ribbon_.tabBar()->hasFocus()) {
        returnFocus_->setFocus(Qt::ShortcutFocusReason);
    }
    returnFocus_ = nullptr;
}

bool RibbonKeyTips::pressKey(int key, const QString& text) {
    if (key == Qt::Key_Escape) {
        // Escape goes back one level at a time: from the controls to the tabs, and from there out.
        if (level_ == Level::Controls) {
            showTabs();
        } else {
            hide();
        }
        return true;
    }
    // The Alt path in eventFilter() passes no text, so the letter then comes from the key code.
    const QString typed = text.isEmpty() ? letterOf(key) : text.toUpper();
    for (const Tip& tip : std::as_const(tips_)) {
        if (!typed.isEmpty() && tip.key == typed) {
            // Copied because both hide() and a tab's own action clear tips_, which would destroy
            // the function while it is needed. For the same reason the loop is left right after
            // the call.
            const auto activate = tip.activate;
            // A tab's tip moves on to its controls itself; anything else ends the tips first,
            // as a command may open a dialog.
            if (level_ == Level::Controls || tip.target != ribbon_.tabBar()) {
                hide();
            }
            activate();
            return true;
        }
    }
    return false;
}

bool RibbonKeyTips::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sees the events of the whole application, so keys bound for other windows,
        // such as dialogs, pass through untouched.
        if (!widget || widget->window() != ribbon_.window() || !ribbon_.isVisible()) {
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress) {
            if (key->key() == Qt::Key_Alt) {
                // A repeat keeps the flag as it was. After Alt, X and a further repeat of Alt it
                // is still false, so letting go of Alt shows no tips.
                altAlone_ = !key->isAutoRepeat() || altAlone_;
                return false;
            }
            // This also keeps the release of Alt after Alt with a letter from closing the tips
            // that the letter has just opened.
            altAlone_ = false;
            // Alt with a tab's letter goes straight to that tab's letters, as menu bars open a
            // menu on Alt with its access key.
            if (level_ == Level::Off && key->modifiers() == Qt::AltModifier &&
                !letterOf(key->key()).isEmpty()) {
                // The letters are dealt out in showTabs(), so the tips must exist before
                // pressKey() can look for a match. Without one they go again and the key carries
                // on to whatever else handles it.
                showTabs();
                if (!pressKey(key->key(), QString())) {
                    hide();
                    return false;
                }
                return true;
            }
            if (level_ != Level::Off) {
                // While tips show, a key without a match ends them and is swallowed, so it doesn't
                // end up as typing in the document.
                if (!pressKey(key->key(), key->text())) {
                    hide();
                }
                return true;
            }
            return false;
        }
        if (key->key() == Qt::Key_Alt && altAlone_) {
            altAlone_ = false;
            if (level_ == Level::Off) {
                showTabs();
            } else {
                hide();
            }
            return true;
        }
        return false;
    }
    // A mouse press in any of the application's windows ends the tips but still reaches its
    // target, as the event isn't consumed.
    if (level_ != Level::Off &&
        (type == QEvent::MouseButtonPress ||
         (type == QEvent::WindowDeactivate && watched == ribbon_.window()))) {
        hide();
    }
    return false;
}

}  // namespace zantry
