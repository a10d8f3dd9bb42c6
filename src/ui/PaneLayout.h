#pragma once

class QDockWidget;
class QMainWindow;

namespace zantry {

class SettingsStore;

// The docking layout "NormalLayout": where a pane is docked, or where it floats, and its size.
// It is kept for the pane on its own, so that the toolbars' places ("CommandBars") and the panes'
// can each be left out at start-up.
void savePaneLayout(const QMainWindow& window, const QDockWidget& pane, SettingsStore& settings);
// Puts the pane where it was; nothing when no layout was saved.
void restorePaneLayout(QMainWindow& window, QDockWidget& pane, const SettingsStore& settings);

}  // namespace zantry
