#include "ui/WindowPlacement.h"

#include <QByteArray>
#include <QWidget>

#include "app/SettingsStore.h"

namespace zantry {

void restoreWindowPlacement(QWidget& window, const SettingsStore& settings,
                            const QString& section) {
    const QString stored =
        settings.getSettingString(section, QString::fromUtf16(kWindowPlacementKey), QString());
    if (stored.isEmpty()) {
        return;
    }
    // restoreGeometry keeps the window on a visible screen and rejects foreign data.
    window.restoreGeometry(QByteArray::fromBase64(stored.toLatin1()));
}

void saveWindowPlacement(const QWidget& window, SettingsStore& settings, const QString& section) {
    settings.writeSettingString(section, QString::fromUtf16(kWindowPlacementKey),
                                QString::fromLatin1(window.saveGeometry().toBase64()));
}

}  // namespace zantry
