#include "cli/MisspellCommand.h"

#include <QCommandLineParser>
#include <QFile>

#include "cli/CliContext.h"
#include "cli/ListText.h"
#include "cli/ResultWriter.h"
#include "cli/TerminalProgress.h"
#include "commands/CommandLayer.h"
#include "core/DomainList.h"
#include "import/LineReader.h"
#include "misspell/MisspellCommand.h"
#include "misspell/Misspeller.h"
#include "project/ProjectFile.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry::cli {

namespace {

// One kind of variant as the command line shows it: the two option names without their dashes, the
// MisspellKinds switch they set, and words that complete "Make variants with ..." in the help. A
// kind without a row gets no option and keeps its stored setting.
struct KindFlag {
    const char16_t* on;
    const char16_t* off;
    bool MisspellKinds::*kind;
    const char16_t* help;
};

constexpr KindFlag kKindFlags[] = {
    {u"missing", u"no-missing", &MisspellKinds::missing, u"a character left out"},
    {u"swapped", u"no-swapped", &MisspellKinds::swapped, u"two neighbouring characters exchanged"},
    {u"duplicate", u"no-duplicate", &MisspellKinds::duplicate, u"a character typed twice"},
    {u"qwerty", u"no-qwerty", &MisspellKinds::qwerty,
     u"a letter replaced by a neighbouring QWERTY key"},
    {u"vowel-swap", u"no-vowel-swap", &MisspellKinds::vowelSwap,
     u"a vowel replaced by another vowel"},
    {u"bit-flip", u"no-bit-flip", &MisspellKinds::bitFlip,
     u"one bit of a character flipped, where that gives a host character"},
    {u"addition", u"no-addition", &MisspellKinds::addition,
     u"a letter or digit added at the end of the label"},
    {u"hyphen", u"no-hyphen", &MisspellKinds::hyphen, u"a hyphen put between two characters"},
    {u"lookalike", u"no-lookalike", &MisspellKinds::lookalike,
     u"look-alike characters (rn/m, vv/w, cl/d, l/1/i, o/0, Cyrillic a c e o p x y)"},
};

// Entries gathered before they are written: large enough that writing costs little per entry,
// small enough that memory stays flat however long the input is.
constexpr qsizetype kBatchEntries = 1 << 16;

// Collects what the misspeller emits, across input lines, until run() writes the batch and clears
// it.
class BatchSink : public VariantSink {
public:
    void take(QStringView text) override { batch.append(text); }
    DomainList batch;
};

}  // namespace

QString MisspellCommand::summary() const {
    return QStringLiteral("typing-error variants of every name of a list");
}

void MisspellCommand::declare(QCommandLineParser& parser) const {
    parser.setApplicationDescription(
        u"Prints every entry that has a first label (the text before its first dot), each\n"
        "followed by the variants of that label with the rest of the entry kept. Without\n"
        "flags the kinds stored in the settings apply (the first four are on by default, the\n"
        "others off); each flag turns its kind on or off for this call only."_s);
    for (const KindFlag& f : kKindFlags) {
        parser.addOption({QString::fromUtf16(f.on),
                          u"Make variants with "_s + QString::fromUtf16(f.help) + u'.'});
        parser.addOption({QString::fromUtf16(f.off),
                          u"No variants with "_s + QString::fromUtf16(f.help) + u'.'});
    }
    parser.addPositionalArgument(u"file"_s, u"The list; - or none reads stdin."_s, u"[FILE|-]"_s);
}

int MisspellCommand::run(CliContext& ctx, const QCommandLineParser& args) {
    const QStringList files = args.positionalArguments();
    if (files.size() > 1) {
        return ctx.usageError(u"misspell: give at most one list file."_s);
    }
    MisspellKinds kinds = loadMisspellKinds(ctx.settings());
    for (const KindFlag& f : kKindFlags) {
        const bool on = args.isSet(QString::fromUtf16(f.on));
        const bool off = args.isSet(QString::fromUtf16(f.off));
        if (on && off) {
            return ctx.usageError(u"misspell: --%1 and --%2 contradict each other."_s.arg(
                QString::fromUtf16(f.on), QString::fromUtf16(f.off)));
        }
        // With neither flag the stored value stays. Otherwise `on` alone decides: --no-missing
        // leaves it false, so missing becomes false in this local copy of the settings.
        if (on || off) {
            kinds.*f.kind = on;
        }
    }

    const QString path = files.value(0, u"-"_s);
    QFile file;
    QIODevice* input = &ctx.in();
    if (path != u"-") {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ctx.message(fileOpenErrorText(path, false));
            return kExitFileError;
        }
        input = &file;
    }
    ResultWriter writer(ctx);
    if (!writer.open()) {
        return kExitFileError;
    }

    TerminalProgress progress(ctx.err(), ctx.progressWanted());
    progress.createProgress();
    progress.setProgress(0);
    progress.setProgressMessage(translated(kCreatingMisspelledWords));
    // 0 marks an input without a known length, such as a pipe. It switches off the percentage
    // below, which an empty file would otherwise turn into a division by zero.
    const qint64 size = input->isSequential() ? 0 : input->size();
    ReportClock clock;
    Misspeller misspeller(kinds);
    BatchSink sink;
    LineReader reader(*input);
    QStringView line;
    bool writing = true;
    bool any = false;
    for (qsizetype k = 0; writing && reader.readLine(line); ++k) {
        if (line.contains(u'\\')) {
            // The call stands left of || so that it runs for every line; the other way round, the
            // first true would skip all later entries.
            any = misspeller.misspellEntry(unescapeEntry(line), sink) || any;
        } else {
            any = misspeller.misspellEntry(line, sink) || any;
        }
        // Tested once per input line, so a batch can pass 65536 by the variants of the line that
        // filled it.
        if (sink.batch.count() >= kBatchEntries) {
            writing = writer.writeList(sink.batch);
            sink.batch.clear();
        }
        if (size > 0 && clock.due(k)) {
            // Position 300 of 1200 gives 25. The cap holds the value at 100 should the file grow
            // while it is read.
            progress.setProgress(int(std::min(reader.position(), size) * 100 / size));
        }
    }
    // Writes what the last full batch left over. After a failed write this does nothing, as the
    // writer keeps its failure.
    writer.writeList(sink.batch);
    progress.closeProgress();
    // The empty result is printed all the same; the desktop's word on it goes to stderr.
    if (!any) {
        ctx.message(QString::fromUtf16(kOutputIsEmpty));
    }
    return writer.finish();
}

}  // namespace zantry::cli
