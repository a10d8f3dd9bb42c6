#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;

namespace zantry {

class CommandBars;
class Interaction;
class SettingsStore;
class SkinManager;

// "Select Color Scheme": the skin package, its colour scheme and the command bars' look. Every
// change takes effect at once; "Close" only closes.
class ColorSchemeDialog : public QDialog {
    Q_OBJECT
public:
    struct Services {
        SkinManager& skin;
        CommandBars& bars;
        SettingsStore& settings;
        Interaction& interaction;
        // Whether the ribbon is in use, and what switches the bars between it and the menus.
        bool ribbon = false;
        std::function<void(bool)> setRibbonMode;
    };

    ColorSchemeDialog(Services services, QWidget* parent);

    QComboBox* schemes() const { return schemes_; }

private:
    void fillSchemes();
    void loadStyleFromFile();

    Services s_;
    QComboBox* schemes_;
    QCheckBox* labels_;
    QCheckBox* large_;
    QCheckBox* ribbon_;
};

}  // namespace zantry
