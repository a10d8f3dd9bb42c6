#pragma once

#include <QIcon>
#include <QString>

#include "commands/CommandId.h"

namespace zantry {

// The program's icons, bundled as resources in 16 and 32 pixel sizes. Names are those of
// resources/icons ("mark-unsplit", "list-tab", "status-total"...).
QIcon namedIcon(const QString& name);
// The icon of a command, or a null icon when it has none.
QIcon commandIcon(CommandId id);
// The application's own icon.
QIcon applicationIcon();

}  // namespace zantry
