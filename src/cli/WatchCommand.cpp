/*
 * Reports which names in the given lists imitate one of a set of brands. run checks the options,
 * reads the brand list, builds one index from it and lets a ListStream drive the scan. Names reach
 * the index by two routes: runs of plain ASCII lines go to the rule given to setAsciiRule, which
 * may share a run between two threads, and the remaining entries go one by one to the callback
 * given to stream.run. Both routes end in the same write lambda, which formats the hits. The
 * threads share the index, but each has its own buffers.
 */
#include "cli/WatchCommand.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <thread>

#include "cli/CliContext.h"
#include "cli/ListStream.h"
#include "project/ProjectFile.h"
#include "watch/WatchIndex.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

enum class Format { Text, Csv, Json };

// Quotes a field only when a comma, a quote or a line break in it would upset the columns, and
// doubles the quotes inside: a"b becomes "a""b". Other fields come back unchanged.
QString csvField(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r')) {
        return field;
    }
    return u'"' + QString(field).replace(u"\""_s, u"\"\""_s) + u'"';
}

// Writes to out even when it returns false: toInt gives 0 for text that is no number, and a number
// out of range is stored as it is. The caller must give up on false rather than go on with out.
bool parseDistance(const QString& text, int& out) {
    bool ok = false;
    out = text.toInt(&ok);
    return ok && out >= 0 && out <= WatchIndex::kMaxDistance;
}

}  // namespace

QString WatchCommand::summary() const {
    return QStringLiteral("the names of lists that imitate a set of brands");
}

void WatchCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Indexes the brands once and streams the lists through the index. For every name\n"
        "that imitates a brand it prints one line per brand:\n"
        "  NAME<TAB>BRAND<TAB>KIND<TAB>DISTANCE\n"
        "strongest kind first. The first label decides (xn-- labels decoded); the brand's own\n"
        "domain is never reported. Kinds, strongest first:\n"
        "  tld        the brand's label under another TLD (off unless asked for)\n"
        "  homograph  the same confusable skeleton (Unicode UTS #39, with i/l, cl/d, vv/w\n"
        "             made one), or one edit from it (for a brand of up to 5 characters,\n"
        "             only when the name holds a character other than a-z and hyphens)\n"
        "  typo       a typing error the misspell command makes (all its kinds)\n"
        "  edit       Damerau-Levenshtein distance up to 1 (brands of up to 5 characters)\n"
        "             or 2 (longer brands)\n"
        "  split      the brand cut by hyphens or dots, or run into its TLD (paypalcom-...)\n"
        "  combo      the brand inside a longer label; a brand of under 5 characters only\n"
        "             between hyphens or beside one other word, a brand that is a common\n"
        "             word (mail, office) only beside one other word\n"
        "A brand that is a common word counts only under its own TLD (split aside). A name\n"
        "that is a word is no homograph of a brand, one that is a common word no edit.\n"
        "DISTANCE is the edit distance for typo and edit, the skeletons' distance for\n"
        "homograph, the separators put in for split, the characters added for combo.\n"
        "The brand list holds one label or domain per line; # starts a comment."_s);
    parser.addOption({u"brands"_s, u"The brand list."_s, u"FILE"_s});
    parser.addOption({u"kinds"_s,
                      u"The kinds to report, separated by commas, or all (default: every kind "
                      "but tld)."_s,
                      u"LIST"_s});
    parser.addOption({u"format"_s,
                      u"text (tab-separated, the default), csv, or json (JSON lines)."_s,
                      u"text|csv|json"_s});
    // The range 0-3 is written out in the two help texts, while the check and its error message
    // use WatchIndex::kMaxDistance, so a change to one needs a change to the other.
    parser.addOption({u"short-distance"_s,
                      u"The edit distance for brands of up to 5 characters (0-3, default 1)."_s,
                      u"N"_s});
    parser.addOption(
        {u"long-distance"_s, u"The edit distance for longer brands (0-3, default 2)."_s, u"N"_s});
    parser.addPositionalArgument(u"lists"_s, u"The lists to scan; - or none reads stdin."_s,
                                 u"[LIST|-]..."_s);
}

int WatchCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    if (!args.isSet(u"brands"_s)) {
        return ctx.usageError(u"watch: --brands FILE is required."_s);
    }
    WatchOptions options;
    if (args.isSet(u"kinds"_s)) {
        const QString kinds = args.value(u"kinds"_s);
        if (kinds.compare(u"all"_s, Qt::CaseInsensitive) == 0) {
            // Turns on tld too, which the default leaves out. The word counts only as the whole
            // value; inside a comma list it is looked up as a kind name.
            options.kinds.fill(true);
        } else {
            // A list replaces the defaults instead of adding to them, so they are cleared first:
            // "typo,, edit" leaves just typo and edit on, as empty parts are skipped and spaces
            // trimmed.
            options.kinds.fill(false);
            for (const QString& k : kinds.split(u',', Qt::SkipEmptyParts)) {
                const std::optional<WatchKind> kind = watchKindFromName(k.trimmed());
                if (!kind) {
                    return ctx.usageError(
                        u"watch: unknown kind \"%1\"; the kinds are tld, homograph, typo, edit, "
                        "split and combo."_s.arg(k));
                }
                options.set(*kind, true);
            }
        }
    }
    Format format = Format::Text;
    if (args.isSet(u"format"_s)) {
        const QString f = args.value(u"format"_s);
        if (f == u"csv") {
            format = Format::Csv;
        } else if (f == u"json") {
            format = Format::Json;
        } else if (f != u"text") {
            return ctx.usageError(u"watch: --format must be text, csv or json."_s);
        }
    }
    // Each option is paired with a pointer to its field, so parseDistance writes straight into
    // options. A bad value ends the command, so the overwritten field is never used.
    for (const auto& [option, value] : {std::pair{u"short-distance"_s, &options.shortDistance},
                                        std::pair{u"long-distance"_s, &options.longDistance}}) {
        if (args.isSet(option) && !parseDistance(args.value(option), *value)) {
            return ctx.usageError(u"watch: --%1 takes a number from 0 to %2."_s.arg(option).arg(
                WatchIndex::kMaxDistance));
        }
    }

    const QString brandPath = args.value(u"brands"_s);
    QFile brandFile(brandPath);
    if (!brandFile.open(QIODevice::ReadOnly)) {
        ctx.message(fileOpenErrorText(brandPath, false));
        return kExitFileError;
    }
    QString error;
    QList<Brand> brands = readBrandList(brandFile, error);
    if (!error.isEmpty()) {
        ctx.message(error);
        return kExitFileError;
    }
    // A list can be read without an error and still hold no brand. It stops here, as a scan would
    // have nothing to look for.
    if (brands.isEmpty()) {
        ctx.message(u"The brand list %1 holds no brand."_s.arg(brandPath));
        return kExitFileError;
    }
    const std::unique_ptr<WatchIndex> index = WatchIndex::build(std::move(brands), options, error);
    if (!index) {
        ctx.message(error);
        return kExitFileError;
    }

    // The brands were moved into the index, so their names are taken from there. WatchHit::brand
    // is used as a position in this list, which must keep the order of index->brands().
    QStringList brandNames;
    for (const Brand& b : index->brands()) {
        brandNames.append(b.domain());
    }
    QStringList paths = args.positionalArguments();
    if (paths.isEmpty()) {
        paths.append(u"-"_s);
    }
    ListStream stream(ctx, translated(kWatchingForLookalikes));
    // Each run of plain lines is split over both cores, a thread started for it: with runs of a
    // megabyte the starts and the waits at their ends left the second core idle often enough
    // to slow some whole scans by half. Runs of a few megabytes cost a few megabytes more.
    stream.setChunkBytes(4 << 20);
    QString line;
    // Reuses line between calls, so it must not run on two threads at once; the ASCII rule calls
    // it only after the second thread has been joined.
    const auto write = [&](QStringView name, const std::vector<WatchHit>& hits, ListEncoder& out) {
        for (const WatchHit& h : hits) {
            const QString& brand = brandNames[h.brand];
            switch (format) {
                case Format::Text:
                    line = name.toString() + u'\t' + brand + u'\t' + watchKindName(h.kind) + u'\t' +
                           QString::number(h.distance);
                    out.appendEntry(line);
                    break;
                case Format::Csv:
                    line = csvField(name.toString()) + u',' + csvField(brand) + u',' +
                           watchKindName(h.kind) + u',' + QString::number(h.distance);
                    out.appendLine(line);
                    break;
                case Format::Json:
                    // QJsonDocument escapes the texts, and its compact form has no line breaks,
                    // which keeps one object to a line. QJsonObject sorts its keys, so brand comes
                    // first and name last.
                    out.appendLine(QString::fromUtf8(
                        QJsonDocument(QJsonObject{{u"name"_s, name.toString()},
                                                  {u"brand"_s, brand},
                                                  {u"kind"_s, watchKindName(h.kind)},
                                                  {u"distance"_s, h.distance}})
                            .toJson(QJsonDocument::Compact)));
                    break;
            }
        }
    };
    if (format == Format::Csv) {
        stream.setPrologue("name,brand,kind,distance\n");
    }

    // Runs of plain ASCII lines, nearly every list, are scanned on both cores, half a run each;
    // the hits are written in the lines' order.
    struct Half {
        // Each thread works in its own Half. The halves outlive a run, so the vectors can reuse
        // their storage for the next one.
        WatchIndex::Scratch scratch;
        std::u16string name;
        std::vector<WatchHit> hits;
        // Each line with hits: where it starts and ends in the run, and its hits in `found`.
        std::vector<std::pair<qsizetype, qsizetype>> lines;
        std::vector<std::pair<size_t, size_t>> spans;
        std::vector<WatchHit> found;

        // Scans the lines in [from, to) and records those with hits as offsets, leaving the
        // writing to the caller. from must be the start of a line. The result vectors are emptied
        // first, as they still hold the previous run.
        void scan(const WatchIndex& index, QByteArrayView run, qsizetype from, qsizetype to) {
            lines.clear();
            spans.clear();
            found.clear();
            for (qsizetype at = from; at < to;) {
                qsizetype lf = run.sliced(at, to - at).indexOf('\n');
                // indexOf counts from at, so at is added back. A last line without a line feed
                // ends at to.
                lf = lf < 0 ? to : at + lf;
                // Each byte is widened to one UTF-16 unit, which is right for ASCII only; other
                // bytes would need decoding.
                name.assign(run.begin() + at, run.begin() + lf);
                index.scan(QStringView(name.data(), qsizetype(name.size())), hits, scratch);
                if (!hits.empty()) {
                    lines.emplace_back(at, lf);
                    // Taken before the insert, so its first number is where this line's hits will
                    // start: with 5 hits in found and 2 new ones the span is (5, 2), and found
                    // then holds 7.
                    spans.emplace_back(found.size(), hits.size());
                    found.insert(found.end(), hits.begin(), hits.end());
                }
                at = lf + 1;
            }
        }
    };
    const bool twoCores = QThread::idealThreadCount() > 1;
    Half halves[2];
    std::vector<WatchHit> hits;
    QString name;
    stream.setAsciiRule([&](QByteArrayView run, qsizetype lineCount, ListEncoder& out) {
        qsizetype middle = 0;
        if (twoCores && lineCount > 1) {
            // Cuts just after the last line feed in the first half, so no line is split. In
            // "aaa\nbbb\nccc\n", 12 bytes, the last line feed among the first 6 is at 3, which
            // gives [0, 4) and [4, 12). With no line feed there, -1 + 1 gives 0, which means no
            // split.
            middle = run.first(run.size() / 2).lastIndexOf('\n') + 1;
        }
        std::thread second;
        if (middle > 0) {
            second = std::thread([&] { halves[1].scan(*index, run, middle, run.size()); });
        }
        halves[0].scan(*index, run, 0, middle > 0 ? middle : run.size());
        if (second.joinable()) {
            // The results in halves[1] may be read only once the second thread has ended.
            second.join();
        }
        for (Half& half : halves) {
            for (size_t i = 0; i < half.lines.size(); ++i) {
                const auto [from, to] = half.lines[i];
                name = QString::fromLatin1(run.sliced(from, to - from));
                hits.assign(
                    half.found.begin() + qsizetype(half.spans[i].first),
                    half.found.begin() + qsizetype(half.spans[i].first + half.spans[i].second));
                write(name, hits, out);
            }
            // Without a split halves[1] was not scanned and may still hold an earlier run's hits,
            // whose offsets do not belong to this run.
            if (middle == 0) {
                break;
            }
        }
    });
    // The lambdas refer to local variables of this function, so the stream must do its work within
    // this call.
    return stream.run(paths, [&](QStringView entry, ListEncoder& out) {
        index->scan(entry, hits);
        write(entry, hits, out);
    });
}

}  // namespace zantry::cli
