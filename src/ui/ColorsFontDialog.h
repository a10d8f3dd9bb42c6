#pragma once

#include <QDialog>
#include <QString>

#include "app/FontSetting.h"
#include "commands/ListColors.h"
#include "core/Translation.h"

class QListWidget;

namespace zantry {

class DialogRunner;
class Interaction;
class SettingsStore;

inline constexpr const char* kColorsFontCaption = ZANTRY_TR_NOOP("Colors and Font");

// "Colors and Font": the six row colours and the font of a list, shown on a small preview.
// OK writes them to the list's section; the list then reloads them.
class ColorsFontDialog : public QDialog {
    Q_OBJECT
public:
    // `dialogs` shows the colour chooser; `ui` the font chooser.
    ColorsFontDialog(SettingsStore& settings, Interaction& ui, DialogRunner& dialogs,
                     const QString& section, QWidget* parent = nullptr);

    const ListColors& colors() const { return colors_; }
    const FontSetting& fontSetting() const { return font_; }

    void accept() override;

private:
    void chooseColor(quint32& color);
    void chooseFont();
    void updatePreview();

    SettingsStore& settings_;
    Interaction& ui_;
    DialogRunner& dialogs_;
    QString section_;
    ListColors colors_;
    FontSetting font_;
    QListWidget* preview_;
};

}  // namespace zantry
