#include "import/run/TypedImport.h"

#include <QStringView>

#include "app/Progress.h"
#include "commands/CommandLayer.h"
#include "import/DomainRecognizer.h"
#include "project/ProjectDocument.h"

namespace zantry {

namespace {

constexpr int kRefreshInterval = 2000;

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

int importTypedText(CommandLayer& layer, const QString& text) {
    layer.ensureList();
    DomainList* list = layer.activeList();
    if (!list) {
        return 0;
    }
    const bool allowWords = layer.allowWords();
    const bool allowIdn = layer.allowIdn();

    std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
    progress->createProgress();
    progress->setProgress(0);
    progress->setProgressMessage(translated(kExtractingData));

    int count = 0;
    const qsizetype length = text.size();
    qsizetype pos = 0;
    while (pos < length) {
        while (pos < length && isLineBreak(text[pos])) {
            ++pos;
        }
        const qsizetype start = pos;
        while (pos < length && !isLineBreak(text[pos])) {
            ++pos;
        }
        if (pos == start) {
            break;
        }
        if (!importDomainToken(QStringView(text).sliced(start, pos - start), *list, allowWords,
                               allowIdn)) {
            continue;
        }
        if (++count % kRefreshInterval == 0) {
            layer.refreshViews();
            layer.updateStatusCounts();
            progress->setProgress(int(qint64(start) * 100 / length));
            if (progress->takeCancel()) {
                break;
            }
        }
    }

    progress->closeProgress();
    layer.refreshViews();
    layer.updateStatusCounts();
    if (count > 0) {
        layer.document().setModified(true);
    }
    return count;
}

}  // namespace zantry
