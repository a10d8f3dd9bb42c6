#include "cli/FilterCriteriaOptions.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

FilterCriteriaParse applyFilterCriteria(const QStringList& args, FilterSettings& values,
                                        bool& excludeTldLength) {
    FilterCriteriaParse result;
    struct TextFlag {
        QLatin1StringView flag;
        QString FilterSettings::*text;
        qint32 FilterSettings::*use;
    };
    static const TextFlag kTextFlags[] = {
        {"--unwanted"_L1, &FilterSettings::unwantedCharacters, nullptr},
        {"--tlds"_L1, &FilterSettings::wantedTlds, nullptr},
        {"--word-start"_L1, &FilterSettings::wordAtStart, &FilterSettings::useWordAtStart},
        {"--word-anywhere"_L1, &FilterSettings::wordAnywhere, &FilterSettings::useWordAnywhere},
        {"--word-end"_L1, &FilterSettings::wordAtEnd, &FilterSettings::useWordAtEnd},
        {"--ignore-start"_L1, &FilterSettings::ignoreAtStart, &FilterSettings::useWordAtStart},
        {"--ignore-anywhere"_L1, &FilterSettings::ignoreAnywhere, &FilterSettings::useWordAnywhere},
        {"--ignore-end"_L1, &FilterSettings::ignoreAtEnd, &FilterSettings::useWordAtEnd},
    };
    struct SwitchFlag {
        QLatin1StringView on;
        QLatin1StringView off;
        qint32 FilterSettings::*flag;
    };
    static const SwitchFlag kSwitches[] = {
        {"--repeated"_L1, "--no-repeated"_L1, &FilterSettings::repeatedCharCheck},
        {"--exact"_L1, "--no-exact"_L1, &FilterSettings::exactMatch},
    };

    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto needValue = [&]() -> const QString* {
            if (i + 1 >= args.size()) {
                result.error = u"Option %1 needs a value."_s.arg(a);
                return nullptr;
            }
            return &args[++i];
        };
        bool taken = true;
        if (a == "--min"_L1 || a == "--max"_L1) {
            const QString* v = needValue();
            if (!v) {
                return result;
            }
            bool ok = false;
            const qint16 n = v->toShort(&ok);
            if (!ok) {
                result.error = u"Option %1 needs a whole number, not '%2'."_s.arg(a, *v);
                return result;
            }
            (a == "--min"_L1 ? values.minLength : values.maxLength) = n;
        } else if (a == "--exclude-tld-length"_L1 || a == "--no-exclude-tld-length"_L1) {
            excludeTldLength = a == "--exclude-tld-length"_L1;
        } else if (a == "--idn"_L1) {
            const QString* v = needValue();
            if (!v) {
                return result;
            }
            if (*v == "all"_L1) {
                values.idnMode = FilterSettings::ExtractAll;
            } else if (*v == "only"_L1) {
                values.idnMode = FilterSettings::ExtractOnlyIdns;
            } else if (*v == "none"_L1) {
                values.idnMode = FilterSettings::ExcludeIdns;
            } else {
                result.error = u"Option --idn takes all, only or none, not '%1'."_s.arg(*v);
                return result;
            }
        } else {
            taken = false;
            for (const TextFlag& t : kTextFlags) {
                if (a == t.flag) {
                    const QString* v = needValue();
                    if (!v) {
                        return result;
                    }
                    values.*t.text = *v;
                    if (t.use) {
                        values.*t.use = 1;
                    }
                    taken = true;
                    break;
                }
            }
            for (const SwitchFlag& s : kSwitches) {
                if (!taken && (a == s.on || a == s.off)) {
                    values.*s.flag = a == s.on ? 1 : 0;
                    taken = true;
                }
            }
        }
        if (taken) {
            result.anyFlag = true;
        } else {
            result.rest.append(a);
        }
    }
    return result;
}

QString filterCriteriaUsage() {
    return QStringLiteral(
        "Filter criteria:\n"
        "  --min N, --max N             accepted length bounds\n"
        "  --exclude-tld-length, --no-exclude-tld-length\n"
        "                               measure only the part before the first dot\n"
        "  --unwanted CHARS             refuse names holding any of these characters\n"
        "  --tlds TEXT                  accept only these TLDs (empty: all)\n"
        "  --repeated, --no-repeated    refuse names with two equal adjacent characters\n"
        "  --word-start TEXT, --word-anywhere TEXT, --word-end TEXT\n"
        "                               words wanted (also turns that position on)\n"
        "  --ignore-start TEXT, --ignore-anywhere TEXT, --ignore-end TEXT\n"
        "                               words refused (also turns that position on)\n"
        "  --exact, --no-exact          exact-match mode\n"
        "  --idn all|only|none          extract all names, only IDNs, or no IDNs\n"
        "Lists are separated by CR, LF, TAB, ';', ',' or space.\n");
}

}  // namespace zantry::cli
