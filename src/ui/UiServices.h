#pragma once

class QWidget;

namespace zantry {

class CommandLayer;
class DialogRunner;
struct FilterSettings;
struct PostFilterOptions;

// What the command handlers of a feature need from the main window: the command layer (with the
// document, settings, interaction and progress), the dialog runner, the window that parents the
// dialogs, and the filter values the window owns for the whole run.
struct UiServices {
    CommandLayer& layer;
    DialogRunner& dialogs;
    QWidget* window;
    FilterSettings& filterSettings;
    PostFilterOptions& postFilter;
};

}  // namespace zantry
