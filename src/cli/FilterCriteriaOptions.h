#pragma once

#include <QString>

#include "filter/FilterSettings.h"

class QCommandLineParser;

namespace zantry::cli {

// Declares the filter criteria flags on a command's parser: --min N, --max N,
// --[no-]exclude-tld-length, --unwanted CHARS, --tlds TEXT, --[no-]repeated,
// --word-start/--word-anywhere/--word-end TEXT, --ignore-start/--ignore-anywhere/--ignore-end
// TEXT, --[no-]exact and --idn all|only|none.
void addFilterCriteriaOptions(QCommandLineParser& parser);

// For a command's description: how the list-valued criteria are written.
inline constexpr auto kFilterListsNote =
    u"The lists of --tlds, --word-* and --ignore-* are separated by CR, LF, TAB, ';', ',' or "
    u"space.";

// Applies the criteria flags the parser found, in the order given, over `values` and
// `excludeTldLength`. Each word or ignore list also turns on the use flag of its position.
// Returns a usage complaint (a bad number or --idn value), or "" when every flag applied.
QString applyFilterCriteria(const QCommandLineParser& parser, FilterSettings& values,
                            bool& excludeTldLength);

// The first criteria flag the parser found, as typed ("--min"); "" when there is none.
QString firstFilterCriterion(const QCommandLineParser& parser);

}  // namespace zantry::cli
