/*
 * Cuts a text into lines at CR or LF and hands each non-empty one to ImportDomainToken with the
 * active list, counting those accepted. A progress window is open meanwhile, and a cancel request
 * ends the loop early but still runs the closing steps.
 */
#include "import/TypedImport.h"

#include <QStringView>

#include "commands/CommandLayer.h"
#include "commands/Progress.h"
#include "core/ZantryDoc.h"
#include "import/DomainRecognizer.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

constexpr int kRefreshInterval = 2000;

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

}  // namespace

int ImportTypedText(CommandLayer& layer, const QString& text) {
    layer.EnsureList();
    DomainList* list = layer.activeList();
    if (!list) {
        return 0;
    }
    const bool allowWords = layer.AllowWords();
    const bool allowIdn = layer.AllowIdn();

    std::unique_ptr<Progress> progress = layer.progressFactory().createProgress();
    progress->CreateProgress();
    progress->SetProgress(0);
    progress->SetProgressMessage(u"Extracting Data..."_s);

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
        // Nothing but line breaks was left, so the text is done; blank lines elsewhere are skipped
        // above, CR LF pairs included.
        if (pos == start) {
            break;
        }
        if (!ImportDomainToken(QStringView(text).sliced(start, pos - start), *list, allowWords,
                               allowIdn)) {
            continue;
        }
        // Rejected lines don't advance the count, so views, progress and cancel are handled at the
        // 2000th accepted line, the 4000th and so on.
        if (++count % kRefreshInterval == 0) {
            layer.RefreshViews();
            layer.UpdateStatusCounts();
            progress->SetProgress(int(qint64(start) * 100 / length));
            if (progress->TakeCancel()) {
                break;
            }
        }
    }

    // Reached after a cancel too; the refresh shows names accepted since the last multiple of
    // 2000.
    progress->CloseProgress();
    layer.RefreshViews();
    layer.UpdateStatusCounts();
    if (count > 0) {
        layer.document().setModified(true);
    }
    return count;
}

}  // namespace zantry
