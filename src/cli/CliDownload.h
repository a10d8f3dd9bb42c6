#pragma once

#include <QString>

#include "core/Translation.h"

namespace zantry {
class CommandLayer;
}

namespace zantry::cli {

class CliContext;

inline constexpr const char* kNoSuchEntry = ZANTRY_TR_NOOP("The catalog has no entry named '%1'.");

// Fetches `url` (http, https or ftp) into `path`, drawing a progress bar when the terminal
// wants one. Returns the client's error text, empty on success; `path` is replaced only by a
// complete download.
QString downloadToFile(CliContext& ctx, const QString& url, const QString& path, int timeoutMs);

// Downloads the catalog entry called `name` (ignoring case) into the data directory, unless
// `reuse` is set and it was imported within the last hours, then imports it into the active
// list. Returns the exit status, having printed why on failure; an import that found no name
// says so and still succeeds.
int importCatalogEntry(CliContext& ctx, CommandLayer& layer, const QString& name, bool reuse);

}  // namespace zantry::cli
