/*
 * Builds the menu bar, the two toolbars and their drop-downs from the layout tables, and swaps
 * them for the ribbon and back. The items come from the ActionManager, so menus, buttons and
 * ribbon share one action per command, and a command without an action is left out. Menus are
 * filled before the toolbars exist, so the bar toggles wait in a list until the constructor can
 * tie them. The toolbar places of the menu mode live in menuModeState_, which restoreState()
 * fills, setRibbonMode() refreshes and saveState() writes while the ribbon is up.
 */
#include "ui/CommandBars.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/Setting.h"
#include "commands/CommandTable.h"
#include "core/Translation.h"
#include "ui/ActionManager.h"
#include "ui/CommandBarLayout.h"
#include "ui/ribbon/RibbonBar.h"

namespace zantry {

namespace {

constexpr Setting<bool> kToolbarLabelsSetting{kSettingsSection, u"Toolbar Labels", true};
constexpr Setting<bool> kLargeButtonsSetting{kSettingsSection, u"Large Toolbar Buttons", true};
// The toolbars' places and visibility, as QMainWindow::saveState gives them.
constexpr Setting<QString> kBarsStateSetting{u"CommandBars", u"State"};
constexpr Setting<bool> kRibbonFoldedSetting{u"CommandBars", u"Ribbon Minimized", false};

}  // namespace

CommandBars::CommandBars(QMainWindow& window, SettingsStore& settings, ActionManager& actions)
    : QObject(&window), window_(window), settings_(settings), actions_(actions) {
    // Both flags are read before any bar is made, because applyBarStyle() at the end of the
    // constructor works from them.
    labels_ = kToolbarLabelsSetting.get(settings_);
    large_ = kLargeButtonsSetting.get(settings_);

    for (const MenuDef& def : mainMenu()) {
        auto* menu = new QMenu(translated(def.caption), &window_);
        fillMenu(*menu, def.items);
        // QMenu counts neither separators nor hidden items here, so a menu whose commands are all
        // unavailable stays out of the menu bar. It is still entered in menus_ below.
        if (!menu->isEmpty()) {
            window_.menuBar()->addMenu(menu);
            // Kept in menu bar order, because setRibbonMode() builds a new menu bar from this list
            // when the ribbon goes.
            topMenus_.append(menu);
        }
        menus_.insert(QString(menu->title()).remove(QLatin1Char('&')), menu);
    }
    // Commands that no menu carries, such as switching lists, still answer their keys.
    for (const CommandInfo& info : commandTable()) {
        // The action is made on first use, so asking for it is enough and the result is not
        // needed.
        if (*info.shortcut) {
            action(info.id);
        }
    }

    // Translated like the View menu's toggles, which find their bars by these titles.
    standard_ = new QToolBar(translated(ZANTRY_TR_NOOP("Standard")), &window_);
    // QMainWindow::saveState() and restoreState() recognise a toolbar by its object name. It is
    // therefore not translated, and changing it would lose the place stored for the bar.
    standard_->setObjectName(QStringLiteral("Standard"));
    fillToolbar(*standard_, standardToolbar());
    window_.addToolBar(Qt::TopToolBarArea, standard_);

    sidebar_ = new QToolBar(translated(ZANTRY_TR_NOOP("Sidebar")), &window_);
    sidebar_->setObjectName(QStringLiteral("Sidebar"));
    fillToolbar(*sidebar_, sidebarToolbar());
    window_.addToolBar(Qt::LeftToolBarArea, sidebar_);

    // "Import" also drops down the import options.
    if (QAction* import = action(CommandId::Import)) {
        auto* options = new QMenu(tr("Options"), &window_);
        for (CommandId id : importButtonMenu()) {
            if (QAction* a = action(id)) {
                options->addAction(a);
            }
        }
        // The toolbar makes the button itself, so it has to be looked up by its action. With
        // MenuButtonPopup a click on the button still runs the command, and only the arrow beside
        // it opens the menu.
        if (auto* button = qobject_cast<QToolButton*>(standard_->widgetForAction(import))) {
            button->setMenu(options);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    // "Export" also drops down the other ways out, CSV among them.
    if (QAction* exportList = action(CommandId::ExportList)) {
        auto* ways = new QMenu(tr("Export"), &window_);
        for (CommandId id : exportButtonMenu()) {
            if (QAction* a = action(id)) {
                ways->addAction(a);
            }
        }
        if (auto* button = qobject_cast<QToolButton*>(standard_->widgetForAction(exportList))) {
            button->setMenu(ways);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    // "Dictionary" drops down the Dictionary menu.
    if (QAction* dictionary = action(CommandId::Dictionary)) {
        auto* menu = new QMenu(tr("Dictionary"), &window_);
        // Runs before the loop over pendingToggles_, so a bar toggle in this table would be tied
        // as well. A RecentFiles entry must not appear in it, as fillMenu() would then move the
        // recent files from the File menu to this one.
        fillMenu(*menu, dictionaryButtonMenu());
        if (auto* button = qobject_cast<QToolButton*>(standard_->widgetForAction(dictionary))) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    for (QAction* toggle : std::as_const(pendingToggles_)) {
        QWidget* bar = window_.statusBar();
        const QString title = QString(toggle->text()).remove(QLatin1Char('&'));
        if (title == standard_->windowTitle()) {
            bar = standard_;
        } else if (title == sidebar_->windowTitle()) {
            bar = sidebar_;
        }
        // triggered comes from the user's choice and not from setChecked(), so the check marks
        // that syncBarToggles() sets do not show or hide a bar in turn.
        connect(toggle, &QAction::triggered, bar, &QWidget::setVisible);
        // A bar can also be shown or hidden by other means than its toggle; the filter sees that
        // and corrects the check mark.
        bar->installEventFilter(this);
        barToggles_.append({toggle, bar});
    }
    pendingToggles_.clear();
    // The toolbar gives its overflow button the style's arrow again when it turns.
    for (QToolBar* bar : {standard_, sidebar_}) {
        connect(bar, &QToolBar::orientationChanged, this, &CommandBars::applyOverflowIcons);
    }
    applyBarStyle();
    syncBarToggles();
}

QAction* CommandBars::action(CommandId id) {
    return actions_.action(id);
}

// Fills the menu in table order and calls itself for submenus. Two kinds of entry are only
// prepared here: the recent-file slot is filled by setRecentFiles(), and the toggles are tied to
// their bars by the constructor.
void CommandBars::fillMenu(QMenu& menu, std::span<const MenuEntry> items) {
    for (const MenuEntry& entry : items) {
        switch (entry.kind) {
            case MenuEntry::Separator:
                // Separators never lead, trail or double up; QMenu already hides those.
                menu.addSeparator();
                break;
            case MenuEntry::Command: {
                QAction* a = action(entry.id);
                if (!a) {
                    break;
                }
                if (*entry.text) {
                    // A second item for the same command under its own text.
                    // It shows the command's key but leaves the key to the command's own action.
                    QString text = translated(entry.text);
                    // QMenu shows the text after a tab in the shortcut column. Giving the alias
                    // the shortcut itself would make the key ambiguous between two actions, and Qt
                    // would then run neither.
                    if (!a->shortcut().isEmpty()) {
                        text +=
                            QLatin1Char('\t') + a->shortcut().toString(QKeySequence::NativeText);
                    }
                    auto* alias = new QAction(text, &menu);
                    alias->setStatusTip(a->statusTip());
                    alias->setIcon(a->icon());
                    alias->setData(a->data());
                    alias->setEnabled(a->isEnabled());
                    connect(alias, &QAction::triggered, a, &QAction::trigger);
                    // The signal reports any change of the shared action, but only the enabled
                    // state is carried over, so the alias greys out with it. With the alias as
                    // context, the connection ends when the alias is deleted.
                    connect(a, &QAction::changed, alias,
                            [alias, a] { alias->setEnabled(a->isEnabled()); });
                    menu.addAction(alias);
                } else {
                    menu.addAction(a);
                }
                break;
            }
            case MenuEntry::Submenu: {
                QMenu* sub = menu.addMenu(translated(entry.text));
                fillMenu(*sub, entry.items);
                break;
            }
            case MenuEntry::RecentFiles:
                recentMenu_ = &menu;
                // A hidden separator holds the place of the recent files, so that setRecentFiles()
                // can find it again however the rest of the menu is made up.
                recentAnchor_ = menu.addSeparator();
                recentAnchor_->setVisible(false);
                break;
            case MenuEntry::ToggleBar: {
                // Tied to its bar once the bars exist.
                QAction* toggle = menu.addAction(translated(entry.text));
                toggle->setCheckable(true);
                pendingToggles_.append(toggle);
                break;
            }
        }
    }
    menu.setSeparatorsCollapsible(true);
}

// A toolbar does not merge its separators, so None is only remembered and drawn once another
// button follows. A None at the start or end leaves nothing, and two with only unavailable
// commands between them give one separator.
void CommandBars::fillToolbar(QToolBar& bar, std::span<const CommandId> ids) {
    bool pendingSeparator = false;
    for (CommandId id : ids) {
        if (id == CommandId::None) {
            pendingSeparator = !bar.actions().isEmpty();
            continue;
        }
        if (QAction* a = action(id)) {
            if (pendingSeparator) {
                bar.addSeparator();
                pendingSeparator = false;
            }
            bar.addAction(a);
        }
    }
}

QMenu* CommandBars::menu(const QString& caption) const {
    return menus_.value(caption);
}

void CommandBars::setRecentFiles(const QStringList& paths) {
    if (!recentMenu_) {
        return;
    }
    // Deleting an action also takes it out of the menu. This has to come before the item list is
    // read, or the position found below would point at an old entry.
    qDeleteAll(recentActions_);
    recentActions_.clear();
    QAction* before = nullptr;
    const QList<QAction*> items = recentMenu_->actions();
    const qsizetype anchor = items.indexOf(recentAnchor_);
    // A null action makes insertAction() append, which covers an anchor at the end of the menu.
    // Inserting each file before this same item keeps the files in the order of the paths.
    before = anchor + 1 < items.size() ? items.at(anchor + 1) : nullptr;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // The number becomes the access key, and ampersands in the path are doubled so that they
        // show as written: "R&D" goes in as "R&&D". The path is filled in last, so a "%1" in a
        // file name is not taken for a placeholder.
        const QString shown = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(paths.at(i)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        auto* a = new QAction(shown, recentMenu_);
        a->setStatusTip(tr("Open this document"));
        connect(a, &QAction::triggered, this,
                [this, path = paths.at(i)] { Q_EMIT recentFileChosen(path); });
        recentMenu_->insertAction(before, a);
        recentActions_.append(a);
    }
    recentAnchor_->setVisible(!paths.isEmpty());
}

void CommandBars::syncBarToggles() {
    for (const auto& [toggle, bar] : std::as_const(barToggles_)) {
        // isHidden() tells whether the bar itself was hidden. isVisible() would be false for a bar
        // in a window not yet shown, and would clear the marks.
        toggle->setChecked(!bar->isHidden());
    }
}

bool CommandBars::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        syncBarToggles();
    }
    return QObject::eventFilter(watched, event);
}

void CommandBars::setToolbarLabels(bool on) {
    labels_ = on;
    kToolbarLabelsSetting.set(settings_, on);
    applyBarStyle();
    actions_.updateStates();
}

void CommandBars::setLargeButtons(bool on) {
    large_ = on;
    kLargeButtonsSetting.set(settings_, on);
    applyBarStyle();
    actions_.updateStates();
}

// Takes effect only while large buttons are off; unlike the two choices above it is not written to
// the settings.
void CommandBars::setSmallIconSize(int size) {
    smallIconSize_ = size;
    applyBarStyle();
}

void CommandBars::setOverflowColor(const QColor& color) {
    overflowColor_ = color;
    applyOverflowIcons();
}

void CommandBars::applyOverflowIcons() {
    if (!overflowColor_.isValid()) {
        return;
    }
    for (QToolBar* bar : {standard_, sidebar_}) {
        // Qt's own object name for the button that opens the hidden rest of a toolbar; when no
        // such button is found, the bar is passed over.
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"),
                                                  Qt::FindDirectChildrenOnly);
        if (!more) {
            continue;
        }
        // A double chevron, pointing along the bar, as the style draws it.
        QPixmap pixmap(QSize(16, 16) * bar->devicePixelRatio());
        // At a ratio of 2 the pixmap has 32 by 32 device pixels but is still drawn in 16 by 16
        // units. The ratio must be set before the painter starts.
        pixmap.setDevicePixelRatio(bar->devicePixelRatio());
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(overflowColor_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (bar->orientation() == Qt::Vertical) {
            // Turns the drawing a quarter clockwise within the square: a point (x, y) lands at (16
            // - y, x), so the first tip at (7.5, 8) moves to (8, 7.5) and points down.
            painter.translate(16, 0);
            painter.rotate(90);
        }
        for (const qreal x : {4.0, 9.0}) {
            const QPointF chevron[] = {{x, 4.0}, {x + 3.5, 8.0}, {x, 12.0}};
            painter.drawPolyline(chevron, 3);
        }
        painter.end();
        more->setIcon(QIcon(pixmap));
    }
}

void CommandBars::applyBarStyle() {
    const Qt::ToolButtonStyle style =
        labels_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    const QSize size = large_ ? QSize(32, 32) : QSize(smallIconSize_, smallIconSize_);
    for (QToolBar* bar : {standard_, sidebar_}) {
        bar->setToolButtonStyle(style);
        bar->setIconSize(size);
    }
}

void CommandBars::setRibbonMode(bool on) {
    if (on == ribbonMode()) {
        return;
    }
    if (on) {
        // Before the window is first shown the stored places are still the ones to keep.
        if (window_.isVisible() || menuModeState_.isEmpty()) {
            menuModeState_ = window_.saveState();
        }
        barPlaces_.clear();
        for (QToolBar* toolbar : {standard_, sidebar_}) {
            // Place and visibility are read before removeToolBar(), which hides the bar. The
            // order, standard before sidebar, is the one the way back relies on.
            barPlaces_.append({window_.toolBarArea(toolbar), toolbar->isHidden()});
            window_.removeToolBar(toolbar);
        }
        // The menus whose commands no ribbon tab carries stay reachable from the application
        // menu; Styles among them leads back to the menu bar.
        QList<QMenu*> more;
        for (const char* caption : {"Edit", "List", "Options", "Styles", "Dictionary", "Help"}) {
            if (QMenu* m = menu(QString::fromLatin1(caption))) {
                more.append(m);
            }
        }
        ribbon_ = new RibbonBar([this](CommandId id) { return action(id); },
                                menu(QStringLiteral("File")), more, &window_);
        // Set before the signal is connected, so only later folding reaches ribbonFolded_, which
        // outlives the ribbon.
        ribbon_->setMinimized(ribbonFolded_);
        connect(ribbon_, &RibbonBar::minimizedChanged, this,
                [this](bool folded) { ribbonFolded_ = folded; });
        // The window lets the menu bar go (it deletes it later); the menus stay its children.
        window_.setMenuWidget(ribbon_);
        return;
    }
    auto* bar = new QMenuBar(&window_);
    for (QMenu* m : std::as_const(topMenus_)) {
        bar->addMenu(m);
    }
    // The window lets the ribbon go in the same way.
    window_.setMenuBar(bar);
    // The window deletes the old ribbon, so the pointer must go; restoreState() and saveState()
    // also read a set pointer as the ribbon being up.
    ribbon_ = nullptr;
    // Each toolbar goes back to its side as it was shown or hidden. The window's whole stored
    // state is not restored here, as it would move the panes back as well.
    QToolBar* const toolbars[] = {standard_, sidebar_};
    for (qsizetype i = 0; i < barPlaces_.size() && i < 2; ++i) {
        window_.addToolBar(barPlaces_[i].first, toolbars[i]);
        // Removing the bar hid it, and adding it back does not show it, so the remembered state is
        // applied here.
        toolbars[i]->setVisible(!barPlaces_[i].second);
    }
    syncBarToggles();
}

void CommandBars::restoreState() {
    const QString stored = kBarsStateSetting.get(settings_);
    if (!stored.isEmpty()) {
        // Kept as well as applied, so that switching to the ribbon before the window is first
        // shown does not replace the stored places.
        menuModeState_ = QByteArray::fromBase64(stored.toLatin1());
        window_.restoreState(menuModeState_);
    }
    ribbonFolded_ = kRibbonFoldedSetting.get(settings_);
    if (ribbon_) {
        ribbon_->setMinimized(ribbonFolded_);
    }
}

void CommandBars::saveState() {
    // While the ribbon stands in, the toolbars keep the places they had in the menu mode.
    const QByteArray state = ribbon_ ? menuModeState_ : window_.saveState();
    // An empty state is not written, so the places stored earlier remain.
    if (!state.isEmpty()) {
        kBarsStateSetting.set(settings_, QString::fromLatin1(state.toBase64()));
    }
    kRibbonFoldedSetting.set(settings_, ribbonFolded_);
}

}  // namespace zantry
