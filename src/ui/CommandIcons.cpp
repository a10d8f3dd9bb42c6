#include "ui/CommandIcons.h"

#include <QFile>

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

QIcon commandIcon(CommandId id) {
    const char* name = commandInfo(id).icon;
    return *name ? namedIcon(QString::fromLatin1(name)) : QIcon();
}

QIcon applicationIcon() {
    return namedIcon(QStringLiteral("app"));
}

}  // namespace zantry
