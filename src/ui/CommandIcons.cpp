#include "ui/CommandIcons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "commands/CommandTable.h"

// Qt's resource initialiser must be called from the global namespace.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace zantry {

QIcon namedIcon(const QString& name) {
    static const bool loaded = (initIconResources(), true);
    Q_UNUSED(loaded);
    QIcon icon;
    for (const char* size : {"16", "32"}) {
        const QString path = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), name);
        if (QFile::exists(path)) {
            icon.addFile(path);
        }
    }
    return icon;
}

namespace {

// A switch's icon when it is on: the plain icon with a tick badge in its lower right corner, so
// a toolbar button shows its state as clearly as a menu's check mark does.
QPixmap withTickBadge(QPixmap pixmap) {
    const qreal side = pixmap.width();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF badge(side * 0.42, side * 0.42, side * 0.58, side * 0.58);
    painter.setPen(QPen(Qt::white, std::max(1.0, side / 16)));
    painter.setBrush(QColor(0x1E, 0x8E, 0x3E));
    painter.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));
    QPen tick(Qt::white, std::max(1.5, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(tick);
    const QPointF points[] = {
        badge.topLeft() + QPointF(badge.width() * 0.25, badge.height() * 0.52),
        badge.topLeft() + QPointF(badge.width() * 0.43, badge.height() * 0.70),
        badge.topLeft() + QPointF(badge.width() * 0.75, badge.height() * 0.32),
    };
    painter.drawPolyline(points, 3);
    return pixmap;
}

// A disabled command's picture: grey and faint, so that a pale icon, which Qt's own greying
// barely changes, still shows plainly that its command is unavailable.
QPixmap disabledPixmap(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int grey = qGray(p);
            line[x] = qRgba(grey, grey, grey, qAlpha(p) * 35 / 100);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon withDisabledPixmaps(const QIcon& icon) {
    QIcon out;
    for (const QSize& size : icon.availableSizes()) {
        const QPixmap normal = icon.pixmap(size);
        out.addPixmap(normal, QIcon::Normal);
        out.addPixmap(disabledPixmap(normal), QIcon::Disabled);
    }
    return out;
}

}  // namespace

QIcon commandIcon(CommandId id) {
    const CommandInfo& info = commandInfo(id);
    if (!*info.icon) {
        return QIcon();
    }
    QIcon icon = namedIcon(QString::fromLatin1(info.icon));
    if (!info.checkable()) {
        return withDisabledPixmaps(icon);
    }
    QIcon switchIcon;
    for (const QSize& size : icon.availableSizes()) {
        const QPixmap off = icon.pixmap(size);
        switchIcon.addPixmap(off, QIcon::Normal, QIcon::Off);
        switchIcon.addPixmap(withTickBadge(off), QIcon::Normal, QIcon::On);
        switchIcon.addPixmap(disabledPixmap(off), QIcon::Disabled, QIcon::Off);
        switchIcon.addPixmap(disabledPixmap(withTickBadge(off)), QIcon::Disabled, QIcon::On);
    }
    return switchIcon;
}

QIcon applicationIcon() {
    return namedIcon(QStringLiteral("app"));
}

}  // namespace zantry
