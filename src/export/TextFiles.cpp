/*
 * Writes text as UTF-8, either to an open device or through a SafeSaveFile that takes the place of
 * the target at the final commit. The text is converted block by block; a short write cancels the
 * save, and a failed open, write or commit ends in the same error path.
 */
#include "export/TextFiles.h"

#include "core/FileErrors.h"
#include "core/SafeSave.h"

namespace zantry {

namespace {

// Characters converted per write, so a long export never holds a second full copy in UTF-8.
constexpr qsizetype kBlockChars = 256 * 1024;

// Converts and writes the text in blocks that never split a surrogate pair.
bool writeUtf8Blocks(QIODevice& out, QStringView text, bool crlf) {
    while (!text.isEmpty()) {
        qsizetype take = std::min(text.size(), kBlockChars);
        // Without the step back, a pair across the block limit would be converted as two lone
        // halves and lost; its first half now starts the next block.
        if (take < text.size() && text[take - 1].isHighSurrogate()) {
            --take;
        }
        QByteArray bytes = text.first(take).toUtf8();
        if (crlf) {
            // The text must come with bare LFs: a CR LF in it would be written as CR CR LF.
            bytes.replace("\n", "\r\n");
        }
        if (out.write(bytes) != bytes.size()) {
            return false;
        }
        text = text.sliced(take);
    }
    return true;
}

bool saveUtf8(const QString& path, QStringView text, bool textFile, QString* error) {
    SafeSaveFile file(path);
    const auto fail = [&] {
        if (error) {
            *error = fileOpenErrorText(path, true);
        }
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) {
        return fail();
    }
    const bool written = textFile ? writeUtf8Text(file, text) : writeUtf8Blocks(file, text, false);
    if (!written) {
        file.cancelWriting();
        return fail();
    }
    return commitSafely(file) || fail();
}

}  // namespace

bool writeUtf8Text(QIODevice& out, QStringView text) {
    return out.write("\xEF\xBB\xBF", 3) == 3 && writeUtf8Blocks(out, text, true);
}

bool writeUtf8File(const QString& path, QStringView text, QString* error) {
    return saveUtf8(path, text, false, error);
}

bool writeUtf8TextFile(const QString& path, QStringView text) {
    return saveUtf8(path, text, true, nullptr);
}

}  // namespace zantry
