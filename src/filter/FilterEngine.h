#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

#include "app/Progress.h"
#include "core/Translation.h"
#include "filter/FilterSettings.h"
#include "filter/TokenMatcher.h"
#include "import/DomainRecognizer.h"

namespace zantry {

class DomainList;
struct PostFilterOptions;

inline constexpr const char* kInputOutputSame = ZANTRY_TR_NOOP(
    "Input and output lists are same!\n(All entries match the specified filter settings)");

// Separators of the word and TLD lists.
inline constexpr QStringView kFilterListSeparators = u"\r\n\t;, ";

// Removes the spaces from the six word texts, so that "big deal" is the one word "bigdeal".
// Run Filter does this to the current settings, which keep the change.
void removeWordSpaces(FilterSettings& values);

// The token lists of a filter as Run Filter builds them.
QStringList filterWordTokens(QStringView text);
QStringList filterTldTokens(QStringView text);

// A filter made ready for many names: the criteria of FilterSettings with every list split and
// folded once.
class CompiledFilter {
public:
    static CompiledFilter compile(const FilterSettings& values, bool excludeTldLength);

    // The eight tests, in order; false at the first one the entry fails.
    bool accepts(QStringView entry) const;
    // The same for an entry of ASCII bytes (each below 0x80), decided on the bytes.
    bool acceptsAscii(QByteArrayView entry) const;

private:
    bool unwanted(char16_t c) const { return (unwanted_[c >> 6] >> (c & 63)) & 1; }
    bool isIdn(QStringView entry) const;
    // The TLD and word tests, on a folded UTF-16 name or on ASCII bytes as they stand; `dot`
    // is the first dot's index or -1, `nameSize` the size before it.
    template <typename Unit>
    bool wordsMatch(const Unit* name, qsizetype n, qsizetype dot, qsizetype nameSize) const;

    int minLength_ = 0;
    int maxLength_ = 0;
    bool excludeTldLength_ = false;
    int idnMode_ = 0;
    bool repeatedCheck_ = false;
    bool hasUnwanted_ = false;
    std::vector<uint64_t> unwanted_;
    TokenMatcher tlds_;
    TokenMatcher start_;
    TokenMatcher ignoreStart_;
    TokenMatcher anywhere_;
    TokenMatcher ignoreAnywhere_;
    // Exact match or words at end (never both): tokens with a dot meet the whole entry, the
    // others its first label.
    TokenMatcher dotted_;
    TokenMatcher plain_;
    bool needsFolding_ = false;
    enum class WordMode { Off, Want, Refuse };
    WordMode startMode_ = WordMode::Off;
    WordMode anywhereMode_ = WordMode::Off;
    WordMode exactMode_ = WordMode::Off;
    WordMode endMode_ = WordMode::Off;
};

// Filters `input` in order, post-processing each accepted entry, and reports to `progress` (an
// open window) at entry k as k × 100 / n. A cancel request ends the loop; what was accepted so
// far is returned. `cancelled` tells whether that happened.
DomainList filterEntries(const DomainList& input, const CompiledFilter& filter,
                         const PostFilterOptions& post, Progress& progress,
                         ReportRhythm rhythm = {}, bool* cancelled = nullptr);

// What Run Filter says of a result that makes no new list: every entry accepted and nothing
// rewritten ("Input and output lists are same!..."), or nothing accepted ("Output is empty.").
// Empty when the result is worth a list.
QString filterOutcomeMessage(qsizetype inputCount, qsizetype outputCount,
                             const PostFilterOptions& post);

}  // namespace zantry
