#include "import/run/DownloadedFileImportRun.h"

#include <QFileInfo>

#include "app/Interaction.h"
#include "commands/CommandLayer.h"
#include "import/DownloadReuse.h"
#include "import/DownloadedFileImport.h"
#include "import/TextImport.h"
#include "import/run/TextImportRun.h"

namespace zantry {

bool importDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime,
                          const QDateTime& now) {
    const QString path = downloadTarget(layer.dataDirectory(), fileName);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    const int count =
        isZipPath(path) ? importLargestZipMember(layer, path) : importTextFile(layer, path);
    if (count <= 0) {
        return false;
    }
    if (recordTime) {
        recordDownloadTime(layer.settings(), path, now);
    }
    return true;
}

bool importDownloadedFile(CommandLayer& layer, const QString& fileName, bool recordTime) {
    return importDownloadedFile(layer, fileName, recordTime, QDateTime::currentDateTime());
}

DownloadStart offerRecentDownload(CommandLayer& layer, const QString& fileName,
                                  const QDateTime& now) {
    const QString path = downloadTarget(layer.dataDirectory(), fileName);
    if (path.isEmpty()) {
        layer.interaction().showMessage(translated(kNotPlainFileName));
        return DownloadStart::Stop;
    }
    switch (askToReuseDownload(layer.settings(), layer.interaction(), path, now)) {
        case ReuseChoice::Download:
            return DownloadStart::Download;
        case ReuseChoice::Stop:
            return DownloadStart::Stop;
        case ReuseChoice::UseExisting:
            break;
    }
    if (importDownloadedFile(layer, fileName, false, now)) {
        return DownloadStart::Imported;
    }
    layer.interaction().showMessage(translated(kNothingFoundInFile));
    return DownloadStart::Stop;
}

}  // namespace zantry
