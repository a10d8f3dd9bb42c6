#include "core/SafeSave.h"

#include <QSaveFile>

namespace zantry {

bool commitSafely(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();  // the temporary file goes with the QSaveFile
        return false;
    }
    return file.commit();
}

}  // namespace zantry
