#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "app/Progress.h"
#include "core/Translation.h"
#include "words/SplitOptions.h"

namespace zantry {

class Dictionary;
class DomainList;
class NameSplitter;
class WordSplitter;

inline constexpr const char* kExtractingWords = ZANTRY_TR_NOOP("Extracting Words...");

// The marks a split leaves after a line feed: a name that did not split or missed the word-count
// range, and a split of more than three words holding a one-letter word.
inline constexpr QStringView kUnsplitMark = u"\n!";
inline constexpr QStringView kSingleLetterMark = u"\n*";

// The output row for one entry, or nothing when the options drop it.
std::optional<QString> splitRow(QStringView entry, WordSplitter& splitter,
                                const Dictionary& dictionary, const SplitOptions& options);
// The same with the splitter of the options' split mode.
std::optional<QString> splitRow(QStringView entry, NameSplitter& splitter,
                                const Dictionary& dictionary, const SplitOptions& options);

// Splits every entry in order, reporting to `progress` (an open window) at entry k as
// k × 100 / n; a cancel request ends the loop and the rows done so far are returned. Sorts the
// result by word count when the options ask for it.
DomainList splitEntries(const DomainList& input, const Dictionary& dictionary,
                        const SplitOptions& options, Progress& progress, ReportRhythm rhythm = {},
                        bool* cancelled = nullptr);

// A row's word count for the sort: over its first 256 characters, 1 for a non-empty text plus 1
// for every space (not at the first or last position) followed by something other than a space.
int splitWordCount(QStringView row);
// Orders rows by ascending (AscendingWordCount) or descending word count.
void sortByWordCount(DomainList& rows, int sort);

}  // namespace zantry
