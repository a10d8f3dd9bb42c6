#pragma once

class QSaveFile;

namespace zantry {

// Replaces the target of `file` only when every byte reached the disk. A write that fails only
// when the last buffered bytes are flushed (a full disk, with a small file) would otherwise go
// unnoticed by commit(), which then renames an empty file over the old one. On failure the
// temporary file is discarded and the old file stays as it was.
bool commitSafely(QSaveFile& file);

}  // namespace zantry
