/*
 * Builds the whole ribbon from the static tab, group and control definitions and keeps its parts
 * in step. The constructor makes one page and one tab for each definition, in the same order, so a
 * tab index is also a page index. buildGroup() and buildControl() turn command ids into widgets
 * bound to the shared actions and leave out commands without one. A change of tab switches the
 * page stack and announces the new view. The small icon size is shared by all ribbons through a
 * file-level list that each one joins on construction and leaves on destruction.
 */
#include "ui/ribbon/RibbonBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "commands/CommandTable.h"
#include "core/Translation.h"
#include "ui/ribbon/RibbonAppButton.h"
#include "ui/ribbon/RibbonButton.h"
#include "ui/ribbon/RibbonCheckBox.h"
#include "ui/ribbon/RibbonEdgeStrip.h"
#include "ui/ribbon/RibbonGroup.h"
#include "ui/ribbon/RibbonKeyTips.h"
#include "ui/ribbon/RibbonMetrics.h"
#include "ui/ribbon/RibbonPage.h"
#include "ui/ribbon/RibbonTabBar.h"

namespace zantry {

namespace {

// One value for all ribbons: setSmallIconSize() pushes it to those that exist, and a ribbon built
// later reads it at the end of its constructor.
int gSmallIconSize = 16;
QList<RibbonBar*> gRibbons;

// The caption list may be shorter than the id list or hold null entries; in both cases the
// command's own short label is used.
QString captionOf(const RibbonControl& control, std::size_t index) {
    if (index < control.captions.size() && control.captions[index]) {
        return translated(control.captions[index]);
    }
    return shortLabel(commandInfo(control.ids[index]));
}

}  // namespace

// The members are initialised in the order the header declares them, so actionOf_ is ready when
// app_ asks it for the extra command. The parameter has been moved from by then, so the body must
// use the member.
RibbonBar::RibbonBar(std::function<QAction*(CommandId)> actionOf, QMenu* fileMenu,
                     QList<QMenu*> moreMenus, QWidget* parent)
    : QWidget(parent),
      actionOf_(std::move(actionOf)),
      app_(new RibbonAppButton(tr("File"), fileMenu, actionOf_(ribbonAppMenuExtra()),
                               std::move(moreMenus), this)),
      tabs_(new RibbonTabBar(this)),
      edge_(new RibbonEdgeStrip(this)),
      pages_(new QStackedWidget(this)),
      keyTips_(nullptr) {
    setObjectName(QStringLiteral("Ribbon"));
    setAccessibleName(tr("The Ribbon"));
    gRibbons.append(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(app_);
    top->addSpacing(2);
    top->addWidget(tabs_, 0, Qt::AlignBottom);
    top->addStretch(1);
    top->addWidget(edge_);
    column->addLayout(top);
    column->addWidget(pages_);

    for (const RibbonTabDef& tab : ribbonTabs()) {
        auto* page = new RibbonPage(translated(tab.caption), tab.view, pages_);
        for (const RibbonGroupDef& def : tab.groups) {
            RibbonGroup* group = buildGroup(def);
            // A group whose commands all lack an action would show as a bare caption, so it is
            // dropped before it reaches the page.
            if (group->isEmpty()) {
                delete group;
            } else {
                page->addGroup(group);
            }
        }
        // Page and tab are added together: currentIndex(), page() and the tab change handler below
        // all use one index for both.
        pages_->addWidget(page);
        tabs_->addTab(page->caption());
    }
    for (CommandId id : ribbonEdgeCommands()) {
        if (QAction* action = actionOf_(id)) {
            edge_->addCommand(action, shortLabel(commandInfo(id)));
        }
    }
    // The height is the same for every tab, so switching tabs does not move what lies below the
    // ribbon: the controls' height, one line of text and 12 pixels.
    const int pageHeight = ribbon::contentHeight(fontMetrics()) + fontMetrics().height() + 12;
    pages_->setFixedHeight(pageHeight);

    // Connected after the tabs are in, because adding the first tab to an empty bar already
    // changes its current index and would announce a view during construction.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        Q_EMIT currentViewChanged(currentView());
    });
    connect(tabs_, &RibbonTabBar::tabClicked, this, [this] {
        if (minimized_) {
            setMinimized(false);
        }
    });
    connect(tabs_, &RibbonTabBar::doubleClicked, this, [this] { setMinimized(!minimized_); });
    auto* fold = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), this);
    // Window context lets the key work wherever the focus is in the window, not just inside the
    // ribbon.
    fold->setContext(Qt::WindowShortcut);
    connect(fold, &QShortcut::activated, this, [this] { setMinimized(!minimized_); });
    keyTips_ = new RibbonKeyTips(*this);
    // Needs the finished tabs and pages, since it walks both the buttons and every page.
    applySmallIconSize();
}

RibbonBar::~RibbonBar() {
    // Without this, the next setSmallIconSize() would call into a destroyed ribbon.
    gRibbons.removeAll(this);
}

// Large controls join the group one by one as they are built. Stack and Checks controls gather in
// `stack` and join it together once all ids of the control have been seen.
RibbonGroup* RibbonBar::buildGroup(const RibbonGroupDef& def) {
    auto* group = new RibbonGroup(translated(def.caption), this);
    for (const RibbonControl& control : def.controls) {
        QList<QWidget*> stack;
        for (std::size_t i = 0; i < control.ids.size(); ++i) {
            QWidget* widget = buildControl(control, i, stack);
            if (widget) {
                group->addControl(widget);
            }
            // A split control handles all its ids in the first call; going on would build the same
            // button again for each further id.
            if (control.kind == RibbonControl::Split) {
                break;
            }
        }
        if (!stack.isEmpty()) {
            group->addStack(stack);
        }
    }
    return group;
}

// A null result does not always mean a missing command: the stacked kinds return nullptr as well
// and hand their widget over through `stack`.
QWidget* RibbonBar::buildControl(const RibbonControl& control, std::size_t index,
                                 QList<QWidget*>& stack) {
    const CommandId id = control.ids[index];
    QAction* action = actionOf_(id);
    switch (control.kind) {
        case RibbonControl::Large:
            return action ? new RibbonButton(action, captionOf(control, index),
                                             RibbonButton::Size::Large, this)
                          : nullptr;
        case RibbonControl::Split: {
            // The first command is the button; the others drop down from it. With the first
            // missing, the next one that exists takes its place.
            QList<QAction*> rest;
            QAction* main = nullptr;
            QString caption;
            for (std::size_t i = 0; i < control.ids.size(); ++i) {
                QAction* a = actionOf_(control.ids[i]);
                if (!a) {
                    continue;
                }
                if (!main) {
                    main = a;
                    caption = captionOf(control, i);
                } else {
                    rest.append(a);
                }
            }
            if (!main) {
                return nullptr;
            }
            auto* button = new RibbonButton(main, caption, RibbonButton::Size::Large, this);
            // The main command is repeated at the top of its own menu. With ids A, B and C and no
            // action for A, B becomes the button and the menu lists B and C. If only one command
            // exists, the button stays plain, without a menu.
            if (!rest.isEmpty()) {
                auto* menu = new QMenu(button);
                menu->addAction(main);
                menu->addActions(rest);
                button->setMenu(menu);
            }
            return button;
        }
        case RibbonControl::Stack:
            if (action) {
                stack.append(new RibbonButton(action, captionOf(control, index),
                                              RibbonButton::Size::Small, this));
            }
            return nullptr;
        case RibbonControl::Checks:
            if (action) {
                stack.append(new RibbonCheckBox(action, captionOf(control, index), this));
            }
            return nullptr;
    }
    return nullptr;
}

int RibbonBar::count() const {
    return tabs_->count();
}

int RibbonBar::currentIndex() const {
    return tabs_->currentIndex();
}

void RibbonBar::setCurrentIndex(int index) {
    tabs_->setCurrentIndex(index);
}

QString RibbonBar::tabText(int index) const {
    return tabs_->tabText(index);
}

RibbonPage* RibbonBar::page(int index) const {
    // An index out of range, such as -1 with no tabs, gives nullptr.
    return qobject_cast<RibbonPage*>(pages_->widget(index));
}

RibbonPage* RibbonBar::currentPage() const {
    return page(currentIndex());
}

RibbonTabView RibbonBar::currentView() const {
    const RibbonPage* p = currentPage();
    return p ? p->view() : RibbonTabView::DomainLists;
}

void RibbonBar::setMinimized(bool minimized) {
    // An unchanged state returns early, so minimizedChanged is sent for real changes only.
    if (minimized_ == minimized) {
        return;
    }
    minimized_ = minimized;
    pages_->setVisible(!minimized);
    Q_EMIT minimizedChanged(minimized);
}

void RibbonBar::setSmallIconSize(int pixels) {
    gSmallIconSize = pixels;
    for (RibbonBar* ribbon : std::as_const(gRibbons)) {
        ribbon->applySmallIconSize();
    }
}

int RibbonBar::smallIconSize() {
    return gSmallIconSize;
}

void RibbonBar::applySmallIconSize() {
    for (RibbonButton* button : findChildren<RibbonButton*>()) {
        button->setSmallIconSize(gSmallIconSize);
    }
    // The pages refit after all buttons have the new size, because the icon size changes the
    // widths they have to fit.
    for (int i = 0; i < count(); ++i) {
        page(i)->refit();
    }
}

void RibbonBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    if (pages_->isVisible()) {
        const QRect body = pages_->geometry();
        painter.fillRect(body, pal.color(QPalette::Button));
        painter.setPen(pal.color(QPalette::Mid));
        // The upper line lies one pixel above the pages, which would otherwise paint over it.
        painter.drawLine(body.topLeft() - QPoint(0, 1), body.topRight() - QPoint(0, 1));
        painter.drawLine(body.bottomLeft(), body.bottomRight());
    } else {
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
    }
}

}  // namespace zantry
