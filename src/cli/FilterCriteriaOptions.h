#pragma once

#include <QString>
#include <QStringList>

#include "filter/FilterSettings.h"

namespace zantry::cli {

struct FilterCriteriaParse {
    // The arguments that are not criteria flags, in their order.
    QStringList rest;
    // A usage complaint (unknown --idn value, missing or bad number); empty when the flags parse.
    QString error;
    // Whether any criteria flag was given.
    bool anyFlag = false;
};

// Takes the filter criteria flags (--min N, --max N, --[no-]exclude-tld-length, --unwanted CHARS,
// --tlds TEXT, --[no-]repeated, --word-start/--word-anywhere/--word-end TEXT,
// --ignore-start/--ignore-anywhere/--ignore-end TEXT, --[no-]exact, --idn all|only|none) out of
// `args` and applies them, in order, over `values` and `excludeTldLength`. Each word or ignore
// list also turns on the use flag of its position. Other arguments are returned untouched.
FilterCriteriaParse applyFilterCriteria(const QStringList& args, FilterSettings& values,
                                        bool& excludeTldLength);

// The help lines describing the flags, for a command's usage text.
QString filterCriteriaUsage();

}  // namespace zantry::cli
