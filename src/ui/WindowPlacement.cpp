/*
 * Keeps a widget's geometry as Base64 text in the settings section the caller names, saving and
 * restoring through one shared key so that each save can be read back.
 */
#include "ui/WindowPlacement.h"

#include <QByteArray>
#include <QWidget>

#include "app/Setting.h"

namespace zantry {

namespace {

constexpr Setting<QString> kPlacementSetting{nullptr, u"WindowPlacement"};

}  // namespace

void restoreWindowPlacement(QWidget& window, const SettingsStore& settings,
                            const QString& section) {
    const QString stored = kPlacementSetting.getIn(settings, section);
    // With nothing stored, as on a first run, the window keeps the geometry it already has.
    if (stored.isEmpty()) {
        return;
    }
    // restoreGeometry keeps the window on a visible screen and rejects foreign data.
    window.restoreGeometry(QByteArray::fromBase64(stored.toLatin1()));
}

void saveWindowPlacement(const QWidget& window, SettingsStore& settings, const QString& section) {
    kPlacementSetting.setIn(settings, section,
                            QString::fromLatin1(window.saveGeometry().toBase64()));
}

}  // namespace zantry
