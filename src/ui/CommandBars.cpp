#include "ui/CommandBars.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/SettingsStore.h"
#include "commands/CommandTable.h"
#include "ui/CommandBarLayout.h"
#include "ui/CommandIcons.h"

namespace zantry {

namespace {

const QString kSettings = QStringLiteral("Settings");

// "Tooltip\nLabel": the long prompt before the line feed, the short label after it.
QString promptPart(const QString& tooltip) {
    return tooltip.section(QLatin1Char('\n'), 0, 0);
}
QString labelPart(const QString& tooltip) {
    return tooltip.contains(QLatin1Char('\n')) ? tooltip.section(QLatin1Char('\n'), 1) : QString();
}

}  // namespace

CommandBars::CommandBars(QMainWindow& window, SettingsStore& settings, Hooks hooks)
    : QObject(&window), window_(window), settings_(settings), hooks_(std::move(hooks)) {
    labels_ = settings_.getSettingInt(kSettings, QString::fromUtf16(kToolbarLabelsKey), 1) != 0;
    large_ = settings_.getSettingInt(kSettings, QString::fromUtf16(kLargeButtonsKey), 1) != 0;

    for (const MenuDef& def : mainMenu()) {
        auto* menu = new QMenu(QString::fromUtf16(def.caption), &window_);
        fillMenu(*menu, def.items);
        if (!menu->isEmpty()) {
            window_.menuBar()->addMenu(menu);
        }
        connect(menu, &QMenu::aboutToShow, this, &CommandBars::updateStates);
        menus_.insert(QString(menu->title()).remove(QLatin1Char('&')), menu);
    }

    standard_ = new QToolBar(QStringLiteral("Standard"), &window_);
    standard_->setObjectName(QStringLiteral("Standard"));
    fillToolbar(*standard_, standardToolbar());
    window_.addToolBar(Qt::TopToolBarArea, standard_);

    sidebar_ = new QToolBar(QStringLiteral("Sidebar"), &window_);
    sidebar_->setObjectName(QStringLiteral("Sidebar"));
    fillToolbar(*sidebar_, sidebarToolbar());
    window_.addToolBar(Qt::LeftToolBarArea, sidebar_);

    // "Import" also drops down the import options.
    if (QAction* import = action(cmd::kImport)) {
        auto* options = new QMenu(QStringLiteral("Options"), &window_);
        for (int id : importButtonMenu()) {
            if (QAction* a = hooks_.available(id) ? action(id) : nullptr) {
                options->addAction(a);
            }
        }
        connect(options, &QMenu::aboutToShow, this, &CommandBars::updateStates);
        if (auto* button = qobject_cast<QToolButton*>(standard_->widgetForAction(import))) {
            button->setMenu(options);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    for (QAction* toggle : std::as_const(pendingToggles_)) {
        QWidget* bar = window_.statusBar();
        if (toggle->text() == standard_->windowTitle()) {
            bar = standard_;
        } else if (toggle->text() == sidebar_->windowTitle()) {
            bar = sidebar_;
        }
        connect(toggle, &QAction::triggered, bar, &QWidget::setVisible);
        barToggles_.append({toggle, bar});
    }
    pendingToggles_.clear();
    applyBarStyle();
    updateStates();
}

QAction* CommandBars::makeAction(int id, const QString& menuText, const QString& tooltip) {
    auto* a = new QAction(&window_);
    const QString text = menuText.section(QLatin1Char('\t'), 0, 0);
    const QString keys = menuText.section(QLatin1Char('\t'), 1);
    a->setText(text.isEmpty() ? labelPart(tooltip) : text);
    if (!keys.isEmpty()) {
        a->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    const QString label = labelPart(tooltip);
    a->setIconText(label.isEmpty() ? QString(a->text()).remove(QLatin1Char('&')) : label);
    // The tooltip shows the long prompt; so does the status bar while the item is pointed at.
    const QString prompt = promptPart(tooltip);
    a->setToolTip(prompt.isEmpty() ? a->iconText() : prompt);
    a->setStatusTip(prompt);
    a->setIcon(commandIcon(id));
    a->setIconVisibleInMenu(true);
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, id] { hooks_.run(id); });
    window_.addAction(a);
    return a;
}

QAction* CommandBars::action(int id) {
    if (QAction* existing = actions_.value(id)) {
        return existing;
    }
    QAction* a = nullptr;
    if (const CommandInfo* info = findCommand(id)) {
        a = makeAction(id, QString::fromUtf16(info->menuText), QString::fromUtf16(info->tooltip));
        a->setCheckable(info->check != CheckRule::None);
    } else if (const ExtraCommandText* extra = findExtraCommand(id)) {
        a = makeAction(id, QString::fromUtf16(extra->menuText), QString::fromUtf16(extra->tooltip));
        a->setCheckable(id == framecmd::kToolbarLabels || id == framecmd::kLargeButtons);
    }
    if (a) {
        actions_.insert(id, a);
    }
    return a;
}

void CommandBars::fillMenu(QMenu& menu, std::span<const MenuEntry> items) {
    for (const MenuEntry& entry : items) {
        switch (entry.kind) {
            case MenuEntry::Separator:
                // Separators never lead, trail or double up; QMenu already hides those.
                menu.addSeparator();
                break;
            case MenuEntry::Command: {
                if (!hooks_.available(entry.id)) {
                    break;
                }
                QAction* a = action(entry.id);
                if (!a) {
                    break;
                }
                if (*entry.text) {
                    // A second item for the same command under its own text.
                    auto* alias = new QAction(QString::fromUtf16(entry.text), &menu);
                    alias->setStatusTip(a->statusTip());
                    alias->setIcon(a->icon());
                    alias->setData(entry.id);
                    connect(alias, &QAction::triggered, this,
                            [this, id = entry.id] { hooks_.run(id); });
                    connect(a, &QAction::changed, alias,
                            [alias, a] { alias->setEnabled(a->isEnabled()); });
                    menu.addAction(alias);
                } else {
                    menu.addAction(a);
                }
                break;
            }
            case MenuEntry::Submenu: {
                QMenu* sub = menu.addMenu(QString::fromUtf16(entry.text));
                fillMenu(*sub, entry.items);
                break;
            }
            case MenuEntry::RecentFiles:
                recentMenu_ = &menu;
                recentAnchor_ = menu.addSeparator();
                recentAnchor_->setVisible(false);
                break;
            case MenuEntry::ToggleBar: {
                // Tied to its bar once the bars exist.
                QAction* toggle = menu.addAction(QString::fromUtf16(entry.text));
                toggle->setCheckable(true);
                pendingToggles_.append(toggle);
                break;
            }
        }
    }
    menu.setSeparatorsCollapsible(true);
}

void CommandBars::fillToolbar(QToolBar& bar, std::span<const int> ids) {
    bool pendingSeparator = false;
    for (int id : ids) {
        if (id == 0) {
            pendingSeparator = !bar.actions().isEmpty();
            continue;
        }
        if (!hooks_.available(id)) {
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
    qDeleteAll(recentActions_);
    recentActions_.clear();
    QAction* before = nullptr;
    const QList<QAction*> items = recentMenu_->actions();
    const qsizetype anchor = items.indexOf(recentAnchor_);
    before = anchor + 1 < items.size() ? items.at(anchor + 1) : nullptr;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString shown = QStringLiteral("&%1 %2").arg(i + 1).arg(
            QDir::toNativeSeparators(paths.at(i)).replace(QLatin1Char('&'), QStringLiteral("&&")));
        auto* a = new QAction(shown, recentMenu_);
        a->setStatusTip(QStringLiteral("Open this document"));
        connect(a, &QAction::triggered, this,
                [this, path = paths.at(i)] { hooks_.openRecent(path); });
        recentMenu_->insertAction(before, a);
        recentActions_.append(a);
    }
    recentAnchor_->setVisible(!paths.isEmpty());
}

void CommandBars::updateStates() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        QAction* a = it.value();
        a->setEnabled(hooks_.enabled(it.key()));
        if (a->isCheckable()) {
            a->setChecked(hooks_.checked(it.key()));
        }
    }
    // The View menu's bar toggles follow the bars.
    for (const auto& [toggle, bar] : std::as_const(barToggles_)) {
        toggle->setChecked(bar->isVisible());
    }
}

void CommandBars::setToolbarLabels(bool on) {
    labels_ = on;
    settings_.writeSettingInt(kSettings, QString::fromUtf16(kToolbarLabelsKey), on ? 1 : 0);
    applyBarStyle();
}

void CommandBars::setLargeButtons(bool on) {
    large_ = on;
    settings_.writeSettingInt(kSettings, QString::fromUtf16(kLargeButtonsKey), on ? 1 : 0);
    applyBarStyle();
}

void CommandBars::applyBarStyle() {
    const Qt::ToolButtonStyle style =
        labels_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    const QSize size = large_ ? QSize(32, 32) : QSize(16, 16);
    for (QToolBar* bar : {standard_, sidebar_}) {
        bar->setToolButtonStyle(style);
        bar->setIconSize(size);
    }
}

void CommandBars::restoreState() {
    const QString stored =
        settings_.getSettingString(QString::fromUtf16(kCommandBarsSection),
                                   QString::fromUtf16(kCommandBarsStateKey), QString());
    if (!stored.isEmpty()) {
        window_.restoreState(QByteArray::fromBase64(stored.toLatin1()));
    }
}

void CommandBars::saveState() {
    settings_.writeSettingString(QString::fromUtf16(kCommandBarsSection),
                                 QString::fromUtf16(kCommandBarsStateKey),
                                 QString::fromLatin1(window_.saveState().toBase64()));
}

}  // namespace zantry
