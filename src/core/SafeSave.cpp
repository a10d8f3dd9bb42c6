#include "core/SafeSave.h"

#include <QSaveFile>

namespace zantry {

bool commitSafely(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();  // discards the temporary file
        return false;
    }
    return file.commit();
}

}  // namespace zantry
