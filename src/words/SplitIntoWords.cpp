/*
 * Turns domain entries into display rows of capitalised words and orders the finished rows. An
 * entry goes through splitRow to formatRow, a template so that both splitter types share the same
 * filtering, capitals and marks. The entry loop collects the rows that were not dropped and sorts
 * them last, reading the word count back from the spaces in the row text.
 */
#include "words/SplitIntoWords.h"

#include <algorithm>
#include <memory>

#include "core/DomainList.h"
#include "words/Dictionary.h"
#include "words/NameSplitter.h"
#include "words/WordSplitter.h"

namespace zantry {

namespace {

template <typename Splitter>
std::optional<QString> formatRow(QStringView entry, Splitter& splitter,
                                 const Dictionary& dictionary, const SplitOptions& options) {
    const QStringView text = namePart(entry);
    // The first dot ends the name: "shop.co.uk" gives "shop" and "co.uk". Without a dot the TLD
    // stays empty.
    const qsizetype dot = text.indexOf(u'.');
    const QStringView name = dot >= 0 ? text.left(dot) : text;
    const QStringView tld = dot >= 0 ? text.mid(dot + 1) : QStringView();
    const QStringList pieces = splitter.splitDomainName(name);

    // One piece that is neither a digit run nor a dictionary word makes the whole entry unsplit.
    // An empty list leaves this false for the limits below to judge.
    bool unsplit = false;
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        if (!isDigitRun(pieces.at(i)) && !dictionary.isWord(pieces.at(i))) {
            unsplit = true;
            break;
        }
    }
    if (unsplit && options.hideUnsplit) {
        return std::nullopt;
    }
    const qsizetype count = pieces.size();
    // With limits of 1 and 3, four dictionary words still count as unsplit and are dropped or
    // marked like a failed split.
    if ((options.minWords != 0 && count < options.minWords) ||
        (options.maxWords != 0 && count > options.maxWords)) {
        if (options.hideUnsplit) {
            return std::nullopt;
        }
        unsplit = true;
    }

    QString row;
    bool singleLetter = false;
    for (const QString& piece : pieces) {
        // The space before the first piece is trimmed after the loop. Without spaces the capitals
        // show the joins: "red" and "car" give "RedCar".
        if (options.showAsKeywords) {
            row += u' ';
        }
        if (dictionary.isAcronym(piece)) {
            row += piece.toUpper();
        } else if (!piece.isEmpty()) {
            row += piece.left(1).toUpper();
            row += piece.mid(1).toLower();
        }
        if (isSingleLetter(piece) && count > 3) {
            singleLetter = true;
        }
    }
    row = row.trimmed();
    if (options.showTlds && !tld.isEmpty()) {
        if (options.showAsKeywords) {
            row += u' ';
        }
        row += u'.';
        row += tld;
    }
    if (options.highlightUnsplit) {
        // The unsplit mark wins. A one-letter mark takes over three pieces, which a maxWords of 3
        // has already made unsplit, so it can appear only with a maximum of 0 or at least 4.
        if (unsplit) {
            row += kUnsplitMark;
        } else if (singleLetter) {
            row += kSingleLetterMark;
        }
    }
    return row;
}

}  // namespace

std::optional<QString> splitRow(QStringView entry, WordSplitter& splitter,
                                const Dictionary& dictionary, const SplitOptions& options) {
    return formatRow(entry, splitter, dictionary, options);
}

std::optional<QString> splitRow(QStringView entry, NameSplitter& splitter,
                                const Dictionary& dictionary, const SplitOptions& options) {
    return formatRow(entry, splitter, dictionary, options);
}

DomainList splitEntries(const DomainList& input, const Dictionary& dictionary,
                        const SplitOptions& options, Progress& progress, ReportRhythm rhythm,
                        bool* cancelled) {
    const qsizetype n = input.count();
    ReportClock clock(rhythm);
    if (cancelled) {
        *cancelled = false;
    }
    NameSplitter splitter(dictionary, options.mode());
    DomainList output;
    EntryBuffer buffer;
    for (qsizetype k = 0; k < n; ++k) {
        if (clock.due(k)) {
            progress.setProgress(int(qint64(k) * 100 / n));
            if (progress.takeCancel()) {
                if (cancelled) {
                    *cancelled = true;
                }
                break;
            }
        }
        if (const std::optional<QString> row =
                splitRow(input.at(k, buffer), splitter, dictionary, options)) {
            output.append(*row);
        }
    }
    // Reached after a cancel too, so a partial result is sorted as well.
    sortByWordCount(output, options.sortAfterSplit);
    return output;
}

int splitWordCount(QStringView row) {
    const QStringView text = row.left(256);
    if (text.isEmpty()) {
        return 0;
    }
    int count = 1;
    // Stopping at size - 2 keeps text[p + 1] in range. "Red Car" has its one space at 3 and gives
    // 2.
    for (qsizetype p = 1; p <= text.size() - 2; ++p) {
        if (text[p] == u' ' && text[p + 1] != u' ') {
            ++count;
        }
    }
    return count;
}

void sortByWordCount(DomainList& rows, int sort) {
    if (sort == SplitOptions::AscendingWordCount) {
        rows.sort(
            [](QStringView a, QStringView b) { return splitWordCount(a) < splitWordCount(b); });
    } else if (sort == SplitOptions::DescendingWordCount) {
        rows.sort(
            [](QStringView a, QStringView b) { return splitWordCount(a) > splitWordCount(b); });
    }
}

}  // namespace zantry
