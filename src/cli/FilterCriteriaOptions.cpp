/*
 * Declares the filter flags on a parser and carries the typed ones over into filter values. Three
 * tables tie each flag name to a member of FilterSettings through a pointer to member, and --idn
 * is handled apart because it takes one of three words. Declaring, applying and searching for
 * criteria all walk the same tables, so a new row is picked up by all three. Flags are applied in
 * the order they were typed, which makes the last one win, and a setting without a flag keeps the
 * value the caller put there.
 */
#include "cli/FilterCriteriaOptions.h"

#include <QCommandLineParser>
#include <QHash>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

struct TextFlag {
    const char16_t* name;
    const char16_t* valueName;
    const char16_t* description;
    QString FilterSettings::*text;
    // The switch that has to be on for the text to count, or null when the text has none.
    qint32 FilterSettings::*use;
};

// The wanted and refused words of one position share a switch. Giving --ignore-start therefore
// turns on useWordAtStart, just as --word-start does, and leaves the text in wordAtStart as it
// was.
const TextFlag kTextFlags[] = {
    {u"unwanted", u"CHARS", u"Refuse names holding any of these characters.",
     &FilterSettings::unwantedCharacters, nullptr},
    {u"tlds", u"TEXT", u"Accept only these TLDs (empty: all).", &FilterSettings::wantedTlds,
     nullptr},
    {u"word-start", u"TEXT", u"Words wanted at the start (turns that position on).",
     &FilterSettings::wordAtStart, &FilterSettings::useWordAtStart},
    {u"word-anywhere", u"TEXT", u"Words wanted anywhere (turns that position on).",
     &FilterSettings::wordAnywhere, &FilterSettings::useWordAnywhere},
    {u"word-end", u"TEXT", u"Words wanted at the end (turns that position on).",
     &FilterSettings::wordAtEnd, &FilterSettings::useWordAtEnd},
    {u"ignore-start", u"TEXT", u"Words refused at the start (turns that position on).",
     &FilterSettings::ignoreAtStart, &FilterSettings::useWordAtStart},
    {u"ignore-anywhere", u"TEXT", u"Words refused anywhere (turns that position on).",
     &FilterSettings::ignoreAnywhere, &FilterSettings::useWordAnywhere},
    {u"ignore-end", u"TEXT", u"Words refused at the end (turns that position on).",
     &FilterSettings::ignoreAtEnd, &FilterSettings::useWordAtEnd},
};

struct NumberFlag {
    const char16_t* name;
    const char16_t* description;
    qint16 FilterSettings::*value;
};

// Both members are 16 bits wide, but the values accepted for them are held to 0 to 255 when the
// flags are applied.
const NumberFlag kNumberFlags[] = {
    {u"min", u"The shortest accepted length.", &FilterSettings::minLength},
    {u"max", u"The longest accepted length.", &FilterSettings::maxLength},
};

// A pair of flags turning one check on and off; null `flag` means the exclude-TLD-length switch,
// which the filter keeps beside its values.
struct SwitchFlag {
    const char16_t* on;
    const char16_t* off;
    const char16_t* description;
    qint32 FilterSettings::*flag;
};

const SwitchFlag kSwitches[] = {
    {u"exclude-tld-length", u"no-exclude-tld-length", u"measure only the part before the first dot",
     nullptr},
    {u"repeated", u"no-repeated", u"refuse names with two equal adjacent characters",
     &FilterSettings::repeatedCharCheck},
    {u"exact", u"no-exact", u"exact-match mode", &FilterSettings::exactMatch},
};

constexpr auto kIdn = u"idn";

// The words are matched exactly, so "All" gives no mode, and the caller turns that into an error.
std::optional<qint32> idnMode(const QString& v) {
    if (v == u"all") {
        return FilterSettings::ExtractAll;
    }
    if (v == u"only") {
        return FilterSettings::ExtractOnlyIdns;
    }
    if (v == u"none") {
        return FilterSettings::ExcludeIdns;
    }
    return std::nullopt;
}

}  // namespace

void addFilterCriteriaOptions(QCommandLineParser& parser) {
    for (const NumberFlag& n : kNumberFlags) {
        parser.addOption({QString::fromUtf16(n.name), QString::fromUtf16(n.description), u"N"_s});
    }
    for (const TextFlag& t : kTextFlags) {
        parser.addOption({QString::fromUtf16(t.name), QString::fromUtf16(t.description),
                          QString::fromUtf16(t.valueName)});
    }
    for (const SwitchFlag& s : kSwitches) {
        const QString what = QString::fromUtf16(s.description);
        parser.addOption({QString::fromUtf16(s.on), u"Turn on: %1."_s.arg(what)});
        parser.addOption({QString::fromUtf16(s.off), u"Turn off: %1."_s.arg(what)});
    }
    parser.addOption({QString::fromUtf16(kIdn), u"Extract all names, only IDNs, or no IDNs."_s,
                      u"all|only|none"_s});
}

// Returns an empty string when all flags were applied, or the complaint about the first bad one.
// On an error the flags before it have already changed the values, so a caller should not go on to
// use them.
QString applyFilterCriteria(const QCommandLineParser& parser, FilterSettings& values,
                            bool& excludeTldLength) {
    // optionNames() keeps the order the flags were typed in; values() keeps each flag's values in
    // order, so the n-th sighting of a name takes its n-th value.
    QHash<QString, qsizetype> seen;
    for (const QString& name : parser.optionNames()) {
        // A new name starts at 0 and is counted up after use. For "--min 3 --max 9 --min 5" the
        // first --min takes value 0 of its list, 3, and the second takes value 1, so minLength
        // ends as 5.
        const qsizetype nth = seen[name]++;
        // Meant for flags that take a value; the on and off switches below do not call it.
        const auto value = [&] { return parser.values(name).value(nth); };
        if (name == kIdn) {
            const std::optional<qint32> mode = idnMode(value());
            if (!mode) {
                return u"Option --idn takes all, only or none, not '%1'."_s.arg(value());
            }
            values.idnMode = *mode;
            continue;
        }
        for (const NumberFlag& n : kNumberFlags) {
            if (name == n.name) {
                bool ok = false;
                const qint16 v = value().toShort(&ok);
                // A filter set keeps a length in one byte.
                if (!ok || v < 0 || v > 255) {
                    return u"Option --%1 needs a whole number from 0 to 255, not '%2'."_s.arg(
                        name, value());
                }
                values.*n.value = v;
            }
        }
        for (const TextFlag& t : kTextFlags) {
            if (name == t.name) {
                values.*t.text = value();
                // An empty text turns the position on as well, since the flag was given. Without a
                // switch, as for --unwanted and --tlds, only the text changes.
                if (t.use) {
                    values.*t.use = 1;
                }
            }
        }
        for (const SwitchFlag& s : kSwitches) {
            if (name == s.on || name == s.off) {
                // The name has matched one of the pair, so anything but the on name means off.
                // With "--exact --no-exact" the second flag is applied last and exactMatch ends as
                // 0.
                const bool on = name == s.on;
                if (s.flag) {
                    values.*s.flag = on ? 1 : 0;
                } else {
                    // The null entry in the table has no member to set, so its result goes to the
                    // caller's separate bool.
                    excludeTldLength = on;
                }
            }
        }
    }
    return {};
}

// Gives the criterion typed first, with its dashes, or an empty string if there is none. Other
// options are passed over: "--set A --min 3" gives "--min". Values are not looked at, so a flag
// with a bad value is found too.
QString firstFilterCriterion(const QCommandLineParser& parser) {
    for (const QString& name : parser.optionNames()) {
        // --idn stands in none of the tables, so it has to be tested by name.
        bool criterion = name == kIdn;
        for (const NumberFlag& n : kNumberFlags) {
            criterion = criterion || name == n.name;
        }
        for (const TextFlag& t : kTextFlags) {
            criterion = criterion || name == t.name;
        }
        for (const SwitchFlag& s : kSwitches) {
            criterion = criterion || name == s.on || name == s.off;
        }
        if (criterion) {
            return u"--"_s + name;
        }
    }
    return {};
}

}  // namespace zantry::cli
