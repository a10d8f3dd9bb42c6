// Chooses the ranked splitter's costs on half of the hand-labelled names and scores them on the
// other half, so that a constant that only fits the names it was chosen on shows up as a drop on
// the half it never saw. Each half is tuned in turn (two folds); the costs are searched one at a
// time over a few values each, for the most exact splits, until none improves.
// Usage: zantry_split_tune bench/data/split-labels.tsv

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <array>
#include <cstdio>
#include <vector>

#include "app/MemorySettingsStore.h"
#include "words/Dictionary.h"
#include "words/DictionarySettings.h"
#include "words/RankedSplitter.h"

using namespace zantry;

namespace {

// The position in this list is the category number used in Label and Score, so a new category also
// needs the arrays of six and the loop in print to grow.
const QStringList kCategories = {QStringLiteral("compound"), QStringLiteral("brand"),
                                 QStringLiteral("hard"),     QStringLiteral("single"),
                                 QStringLiteral("hyphen"),   QStringLiteral("digits")};

// A hand-made answer for one name. The readings are compared with lower-cased words joined by
// single spaces, so a reading written in any other form can never match.
struct Label {
    QString name;
    QSet<QString> readings;
    qsizetype category = 0;
};

struct Score {
    std::array<int, 6> hits{};
    std::array<int, 6> counts{};
    int total() const {
        int t = 0;
        for (const int h : hits) {
            t += h;
        }
        return t;
    }
    int count() const {
        int t = 0;
        for (const int c : counts) {
            t += c;
        }
        return t;
    }
};

// Builds one splitter for the given costs and counts a hit only when the whole split equals one of
// the label's readings; a partly right split earns nothing.
Score score(const Dictionary& dictionary, const RankedCosts& costs,
            const std::vector<const Label*>& labels) {
    RankedSplitter splitter(dictionary, costs);
    Score s;
    for (const Label* label : labels) {
        const QString got = splitter.splitDomainName(label->name).join(u' ').toLower();
        ++s.counts[size_t(label->category)];
        s.hits[size_t(label->category)] += label->readings.contains(got) ? 1 : 0;
    }
    return s;
}

// Prints the hit rate of each category under the first four letters of its name; a category
// without labels shows 0.0 instead of dividing by zero.
void print(const char* title, const Score& s) {
    std::printf("  %-22s", title);
    for (size_t c = 0; c < 6; ++c) {
        std::printf(" %s %5.1f%%", qPrintable(kCategories[qsizetype(c)].left(4)),
                    s.counts[c] != 0 ? 100.0 * s.hits[c] / s.counts[c] : 0.0);
    }
    std::printf("  all %5.1f%% (%d/%d)\n", 100.0 * s.total() / s.count(), s.total(), s.count());
}

void printCosts(const RankedCosts& c) {
    std::printf(
        "  costs: word %.1f, digit run %.1f, unknown %.1f + %.2f a letter, lone letter "
        "%.1f, ending %.1f\n",
        c.word, c.digitRun, c.unknown, c.unknownLetter, c.loneLetter, c.ending);
}

// A pointer to member lets one search loop vary any of the costs.
struct Knob {
    double RankedCosts::*field;
    std::vector<double> values;
};

// Climbs from the default costs, changing one cost at a time and keeping each gain at once, so
// later knobs are tried on top of it. The result never scores below the defaults on these labels,
// but it can miss a gain that needs two costs to move together. The digit run cost has no knob and
// keeps its default. A round tries 35 values, so six rounds and the starting score make at most
// 211 passes over the labels.
RankedCosts tune(const Dictionary& dictionary, const std::vector<const Label*>& labels) {
    const std::vector<Knob> knobs = {
        {&RankedCosts::word, {2, 3, 4, 5, 6, 7, 8, 10}},
        {&RankedCosts::unknown, {0, 5, 10, 15, 20, 25, 30}},
        {&RankedCosts::unknownLetter, {1.5, 2, 2.5, 3, 3.5, 4, 5, 6}},
        {&RankedCosts::loneLetter, {0, 5, 10, 20}},
        {&RankedCosts::ending, {-1, 0, 1, 2, 3, 4, 6, 8}},
    };
    RankedCosts best;
    int bestHits = score(dictionary, best, labels).total();
    for (int round = 0; round < 6; ++round) {
        bool better = false;
        for (const Knob& knob : knobs) {
            for (const double value : knob.values) {
                RankedCosts trial = best;
                trial.*knob.field = value;
                // Only a strict gain replaces the best, so on a tie the value found earlier stays.
                if (const int hits = score(dictionary, trial, labels).total(); hits > bestHits) {
                    best = trial;
                    bestHits = hits;
                    better = true;
                }
            }
        }
        // A round without a gain tried every value against the same best costs, so another would
        // only repeat it.
        if (!better) {
            break;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: zantry_split_tune LABELS.tsv\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 3;
    }
    std::vector<Label> labels;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        const QStringList fields = line.split(u'\t');
        // A blank line has a single field, so it is skipped here along with the comment lines.
        if (line.startsWith(u'#') || fields.size() < 3) {
            continue;
        }
        Label label;
        label.name = fields[0];
        // A name may have several accepted splits, parted by a bar: "a b|ab" accepts both "a b"
        // and "ab".
        for (const QString& reading : fields[1].split(u'|')) {
            label.readings.insert(reading);
        }
        label.category = kCategories.indexOf(fields[2]);
        // Stops here because the category later indexes the score arrays, where -1 would fall
        // outside them.
        if (label.category < 0) {
            std::fprintf(stderr, "unknown category in: %s\n", qPrintable(line));
            return 3;
        }
        labels.push_back(label);
    }
    Dictionary dictionary;
    loadDictionaries(dictionary, MemorySettingsStore());

    // These hold pointers into labels, so labels must not grow or be reordered from here on.
    std::vector<const Label*> all;
    std::array<std::vector<const Label*>, 2> halves;
    for (size_t i = 0; i < labels.size(); ++i) {
        all.push_back(&labels[i]);
        // Alternate rows go to alternate halves, so neighbouring rows are parted; five labels give
        // three and two.
        halves[i % 2].push_back(&labels[i]);
    }
    std::printf("the costs as built:\n");
    printCosts(RankedCosts{});
    print("all names", score(dictionary, RankedCosts{}, all));
    for (size_t fold = 0; fold < 2; ++fold) {
        const RankedCosts tuned = tune(dictionary, halves[fold]);
        std::printf("tuned on half %zu:\n", fold + 1);
        printCosts(tuned);
        print("half tuned on, before", score(dictionary, RankedCosts{}, halves[fold]));
        print("half tuned on, after", score(dictionary, tuned, halves[fold]));
        // The other half had no part in choosing the costs, so a gain here, unlike one on the
        // tuned half, suggests that they carry over to new names.
        print("other half, before", score(dictionary, RankedCosts{}, halves[1 - fold]));
        print("other half, after", score(dictionary, tuned, halves[1 - fold]));
    }
    // Any second argument turns the grid on; its text is not read. The other costs stay at their
    // defaults for all 24 pairs.
    if (argc > 2) {
        // A grid of two costs, each half scored apart: a value that is good on one half only
        // is a fit to those names.
        std::printf("ending x lone letter, exact splits of half 1 / half 2:\n");
        for (const double ending : {-1.0, 2.0, 4.0, 5.0, 6.0, 7.0, 8.0, 10.0}) {
            for (const double lone : {0.0, 5.0, 10.0}) {
                RankedCosts c;
                c.ending = ending;
                c.loneLetter = lone;
                std::printf("  %5.1f %5.1f  %d / %d\n", ending, lone,
                            score(dictionary, c, halves[0]).total(),
                            score(dictionary, c, halves[1]).total());
            }
        }
    }
    // These costs are scored on the very names that chose them, so compare this figure with the
    // tuned halves, not with the held-out ones.
    const RankedCosts tuned = tune(dictionary, all);
    std::printf("tuned on all names:\n");
    printCosts(tuned);
    print("all names", score(dictionary, tuned, all));
    return 0;
}
