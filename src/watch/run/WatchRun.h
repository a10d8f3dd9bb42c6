#pragma once

#include <QString>

#include <array>
#include <memory>

#include "app/Progress.h"
#include "app/Setting.h"
#include "core/Translation.h"
#include "watch/WatchIndex.h"

namespace zantry {

class CommandLayer;

// What the desktop's watch remembers between runs: where the brands come from (the text typed
// into the dialog, or a brand list file) and the kinds to report.
inline constexpr const char16_t* kWatchSection = u"Look-alike Watch";
inline constexpr Setting<QString> kWatchBrandTextSetting{kWatchSection, u"Brands"};
inline constexpr Setting<QString> kWatchBrandFileSetting{kWatchSection, u"Brand File"};
inline constexpr Setting<bool> kWatchFromFileSetting{kWatchSection, u"Brands From File", false};
// One switch per kind, in WatchKind order, starting as WatchOptions does.
inline constexpr std::array<Setting<bool>, kWatchKindCount> kWatchKindSettings{{
    {kWatchSection, u"Other TLDs", false},
    {kWatchSection, u"Homographs", true},
    {kWatchSection, u"Typos", true},
    {kWatchSection, u"Edits", true},
    {kWatchSection, u"Splits", true},
    {kWatchSection, u"Combos", true},
}};

inline constexpr const char* kWatchNoKind =
    ZANTRY_TR_NOOP("Tick at least one kind of look-alike to watch for.");
inline constexpr const char* kWatchNoBrandText =
    ZANTRY_TR_NOOP("Type the brands to watch for, one a line.");
inline constexpr const char* kWatchNoBrandFile =
    ZANTRY_TR_NOOP("Choose the file that lists the brands to watch for.");
inline constexpr const char* kWatchTextHoldsNoBrand =
    ZANTRY_TR_NOOP("The brand list holds no brand.");
inline constexpr const char* kWatchFileHoldsNoBrand =
    ZANTRY_TR_NOOP("The brand list %1 holds no brand.");
inline constexpr const char* kWatchFoundNothing =
    ZANTRY_TR_NOOP("No name of the list imitates the brands.");

struct WatchRequest {
    bool fromFile = false;
    QString brandText;
    QString brandFile;
    WatchOptions options;
};

WatchRequest loadWatchRequest(const SettingsStore& settings);
void saveWatchRequest(SettingsStore& settings, const WatchRequest& request);

// Reads the brands the request names (a file a line at a time, so that its size never decides
// the memory used; repeats cost nothing) and indexes them. Nothing, with `error` set to the
// message to show, when no kind is ticked or the brands can't be read or are refused.
std::unique_ptr<WatchIndex> prepareWatch(const WatchRequest& request, QString& error);

// Watch for Look-alikes on the active list behind a progress window. The rows always go to a
// new list, whatever the New-list-on-run switch says: they are a report on the list, not a
// cleaner form of it. A cancel keeps the rows of the names done.
void runWatch(CommandLayer& layer, WatchIndex& index, ReportRhythm rhythm = {});

}  // namespace zantry
