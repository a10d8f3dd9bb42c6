/*
 * Saves and restores where one dock pane sits, through settings of one section. Saving writes
 * nothing unless the window has the pane in one of its four dock areas, so an earlier layout
 * survives. Restoring first docks the pane in the saved area, then either floats it at the saved
 * geometry or sizes it along one direction.
 */
#include "ui/PaneLayout.h"

#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>

#include "app/Setting.h"

namespace zantry {

namespace {

constexpr const char16_t* kSection = u"NormalLayout";
// 0 means no layout was saved.
constexpr Setting<qint32> kAreaSetting{kSection, u"Area", 0};
constexpr Setting<bool> kFloatingSetting{kSection, u"Floating", false};
constexpr Setting<qint32> kXSetting{kSection, u"X", 0};
constexpr Setting<qint32> kYSetting{kSection, u"Y", 0};
constexpr Setting<qint32> kWidthSetting{kSection, u"Width", 250};
constexpr Setting<qint32> kHeightSetting{kSection, u"Height", 120};

// Exactly one edge must match. The default 0 fails, and so does a stored value that combines
// edges, so the cast in restorePaneLayout gets a single area.
bool isDockArea(int area) {
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ||
           area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
}

}  // namespace

void savePaneLayout(const QMainWindow& window, const QDockWidget& pane, SettingsStore& settings) {
    const Qt::DockWidgetArea area = window.dockWidgetArea(const_cast<QDockWidget*>(&pane));
    if (!isDockArea(area)) {
        return;
    }
    kAreaSetting.set(settings, area);
    kFloatingSetting.set(settings, pane.isFloating());
    kXSetting.set(settings, pane.x());
    kYSetting.set(settings, pane.y());
    kWidthSetting.set(settings, pane.width());
    kHeightSetting.set(settings, pane.height());
}

void restorePaneLayout(QMainWindow& window, QDockWidget& pane, const SettingsStore& settings) {
    const int area = kAreaSetting.get(settings);
    if (!isDockArea(area)) {
        return;
    }
    const auto dockArea = static_cast<Qt::DockWidgetArea>(area);
    if (window.dockWidgetArea(&pane) != dockArea) {
        // Moving the pane to another area must not change whether it is shown, so that state is
        // read before and put back after.
        const bool shown = !pane.isHidden();
        window.addDockWidget(dockArea, &pane);
        pane.setVisible(shown);
    }
    // A hand-edited store cannot make the pane vanish or swamp the screen.
    const int width = std::clamp(kWidthSetting.get(settings), 40, 10000);
    const int height = std::clamp(kHeightSetting.get(settings), 40, 10000);
    if (kFloatingSetting.get(settings)) {
        pane.setFloating(true);
        pane.setGeometry(kXSetting.get(settings), kYSetting.get(settings), width, height);
        return;
    }
    pane.setFloating(false);
    const bool sideways = dockArea == Qt::LeftDockWidgetArea || dockArea == Qt::RightDockWidgetArea;
    // A docked pane is sized across its edge only: with 250 by 120 stored, a left pane gets width
    // 250 and a top pane height 120.
    window.resizeDocks({&pane}, {sideways ? width : height},
                       sideways ? Qt::Horizontal : Qt::Vertical);
}

}  // namespace zantry
