/*
 * Feeds small zone texts to ZoneReader and checks which names come out, how many lines were
 * skipped, where an include was met and what error was left. Most tests go through readZone, which
 * cuts the text into pieces, collects the names from the reader's callback, finishes the read and
 * returns the outcome as a Read. Tables of cases then compare that outcome with the expected one,
 * partly with several piece sizes, so a record split between two feeds must read the same as a
 * whole one. The last test covers looksLikeZone, which judges a head of bytes without a reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zone/ZoneReader.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// The outcome of one pass, copied out because the reader lives no longer than the readZone call.
struct Read {
    std::vector<std::string> names;
    qint64 skipped = 0;
    qint64 includeLine = 0;
    QString error;
};

// Feeds `text` in pieces of `piece` bytes (0: whole), so that every case also shows that
// where the input is cut changes nothing.
Read readZone(const QByteArray& text, const QString& origin = {}, qsizetype piece = 0,
              bool repeatsDropped = false) {
    Read r;
    ZoneReader reader(
        [&](std::string_view name) {
            // The name arrives as a view, so it is copied into a string here. Returning true asks
            // for more names.
            r.names.emplace_back(name);
            return true;
        },
        origin);
    // Set before the first feed, so the choice holds for the whole text.
    reader.setRepeatsDropped(repeatsDropped);
    // The lower bound of 1 keeps the step positive for an empty text. The last piece may be
    // shorter: 10 bytes in pieces of 7 are fed as 7 and 3.
    const qsizetype step = piece > 0 ? piece : std::max<qsizetype>(text.size(), 1);
    for (qsizetype at = 0; at < text.size(); at += step) {
        if (!reader.feed(QByteArrayView(text).sliced(at, std::min(step, text.size() - at)))) {
            break;
        }
    }
    // Called after an early stop too. A parenthesis still open at the end of the text can be
    // judged only once no more bytes can come, so the counts are read after this.
    reader.finish();
    r.skipped = reader.skippedLines();
    r.includeLine = reader.includeLine();
    r.error = reader.error();
    return r;
}

using Names = std::vector<std::string>;

TEST(ZoneReader, YieldsTheOwnersOfDelegationsOneLabelBelowTheOrigin) {
    struct Case {
        const char* what;
        QByteArray text;
        QString origin;
        Names names;
        qint64 skipped;
    };
    // Names that read well but do not qualify, such as sub.deep (two labels down) or elsewhere
    // under another origin, are left out without counting as skipped. Escapes are resolved and
    // capitals lowered: \097 is the letter a, so q\097z and Q\Az both give qaz.example. An owner
    // with two NS records appears twice, because repeats are not dropped here.
    const Case cases[] = {
        {"published form: glue, DS and the apex's own NS are not delegations",
         "com.\t900\tin\tsoa\ta.gtld-servers.net. nstld.verisign-grs.com. 1 1800 900 604800 "
         "86400\n"
         "com.\t172800\tin\tns\ta.gtld-servers.net.\n"
         "example.com.\t172800\tin\tns\tns1.host.net.\n"
         "example.com.\t172800\tin\tns\tns2.host.net.\n"
         "ns1.example.com.\t172800\tin\ta\t192.0.2.1\n"
         "example.com.\t86400\tin\tds\t12345 8 2 ABCDEF\n"
         "xn--bcher-kva.com.\t172800\tin\tns\tns1.host.net.\n",
         {},
         {"example.com", "example.com", "xn--bcher-kva.com"},
         0},
        {"written by hand: $ORIGIN, @, parentheses, comments, blank owners, escapes",
         "$ORIGIN example.\n"
         "$TTL 3600\n"
         "@   IN  SOA ns.example. admin.example. ( 1 ; serial ( in a comment\n"
         "        7200 3600 1209600 3600 )\n"
         "    IN  NS  ns.example.\n"
         "Foo  IN NS ns1.foo   ; relative owner in capitals\n"
         "     NS ns2.foo\n"
         "bar 300 IN NS x.\n"
         "baz IN 1h30m NS y.\n"
         "text IN TXT \"a ( b ; c\"\n"
         "sub.deep IN NS z.\n"
         "q\\097z IN NS n.\n"
         "Q\\Az IN NS n.\n"
         "dot\\.ted IN NS n.\n"
         "multi IN (\n NS\n n. )\n"
         "$ORIGIN other.\n"
         "elsewhere IN NS n.\n",
         {},
         {"foo.example", "foo.example", "bar.example", "baz.example", "qaz.example", "qaz.example",
          "multi.example"},
         0},
        {"the origin given when the file names none; the root zone's are the TLDs",
         "com. 172800 IN NS a.root-servers.net.\norg IN NS b.\n. IN NS a.root.\n",
         u"."_s,
         {"com"},
         1},
        {"an origin given overrides the SOA",
         "net. IN SOA a. b. 1 2 3 4 5\nexample.net. IN NS a.\nexample.org. IN NS a.\n",
         u"ORG."_s,
         {"example.org"},
         0},
        {"lines that are not records are skipped and counted",
         "com. IN SOA a. b. 1 2 3 4 5\n"
         "this line is no record\n"
         "example.com. IN\n"
         ") example.com. IN NS a.\n"
         "ok.com.\tIN\tNS\ta.\n"
         "bad..com. IN NS a.\n"
         "$BOGUS x\n"
         "   ; only a comment\n\n"
         "tail.com. IN NS (\n",
         {},
         {"ok.com"},
         6},
        {"an origin with bytes no name has taints @ and the relative owners under it",
         "$ORIGIN com.\n@ IN SOA a. b. 1 2 3 4 5\n$ORIGIN b\x7f"
         "d\n@ IN NS a.\n    IN NS b.\n"
         "x IN NS a.\n$ORIGIN com.\ngood IN NS a.\n",
         {},
         {"good.com"},
         0},
        {"CR LF line ends and NUL bytes",
         QByteArray("com. IN SOA a. b. 1 2 3 4 5\r\nnu") + QByteArray(1, '\0') +
             "l.com. IN NS a.\r\nfine.com. IN NS a.\r\n",
         {},
         {"fine.com"},
         0},
    };
    for (const Case& c : cases) {
        const Read whole = readZone(c.text, c.origin);
        EXPECT_EQ(whole.names, c.names) << c.what;
        EXPECT_EQ(whole.skipped, c.skipped) << c.what;
        EXPECT_TRUE(whole.error.isEmpty()) << c.what;
        // Pieces of 1 split each CR LF pair and spread an escape such as \097 over four feeds; 3
        // and 7 put the cuts at shifting places inside tokens.
        for (qsizetype piece : {1, 3, 7}) {
            const Read cut = readZone(c.text, c.origin, piece);
            EXPECT_EQ(cut.names, c.names) << c.what << " in pieces of " << piece;
            EXPECT_EQ(cut.skipped, c.skipped) << c.what << " in pieces of " << piece;
        }
    }
}

TEST(ZoneReader, AnOwnerRepeatedLineAfterLineReadsTheSameUnlessTheOriginMoved) {
    // The same owner token on the lines that follow one another is read once; a $ORIGIN
    // between gives a relative token a new meaning. With repeats dropped, a name comes once
    // for its run of NS records, and again only after another owner.
    const QByteArray text =
        "$ORIGIN example.\n@ IN SOA a. b. 1 2 3 4 5\n"
        "foo IN NS a.\nfoo IN DS 1 2 3 AB\nfoo IN NS b.\n    IN NS c.\n"
        "$ORIGIN sub.example.\nfoo IN NS a.\n"
        "$ORIGIN example.\nfoo IN NS a.\nbar.example.\t1\tin\tns\ta.\n"
        "bar.example.\t1\tin\tns\tb.\nBar.example.\t1\tin\tns\tc.\nfoo IN NS a.\n";
    // Four times foo.example: three records before the origin moves and one after it moves back.
    // The foo between them is foo.sub.example, two labels below the zone, so it is not yielded.
    const Names each = {"foo.example", "foo.example", "foo.example", "foo.example",
                        "bar.example", "bar.example", "bar.example", "foo.example"};
    // bar.example still comes twice, because its third record spells the owner Bar.example and
    // that starts a new run. foo.example returns after foo.sub.example and again after
    // bar.example.
    const Names once = {"foo.example", "foo.example", "bar.example", "bar.example", "foo.example"};
    for (qsizetype piece : {0, 1, 5}) {
        EXPECT_EQ(readZone(text, {}, piece).names, each) << piece;
        EXPECT_EQ(readZone(text, {}, piece, true).names, once) << piece;
    }
}

TEST(ZoneReader, AnNsRecordBeforeAnyOriginIsAnErrorThatNamesTheLine) {
    const Read r = readZone("; no SOA here\nexample.com. IN NS a.\n");
    // With no SOA, $ORIGIN or given origin, the reader cannot tell which names lie one label below
    // the zone, so it yields none.
    EXPECT_TRUE(r.names.empty());
    EXPECT_TRUE(r.error.contains(u"line 2"_s)) << r.error.toStdString();
    // A relative owner before any $ORIGIN has nothing to complete it: skipped, not an error.
    const Read relative = readZone("example IN A 192.0.2.1\n", u"com"_s);
    // The origin passed in says which zone to read, but does not complete relative owners in the
    // text; only a $ORIGIN line does that.
    EXPECT_EQ(relative.skipped, 1);
    EXPECT_TRUE(relative.error.isEmpty());
}

TEST(ZoneReader, IncludeIsNotFollowedAndItsFirstLineIsKept) {
    const Read r = readZone(
        "$ORIGIN com.\n@ IN SOA a. b. 1 2 3 4 5\n$INCLUDE /etc/passwd\n$INCLUDE other.zone\n"
        "x IN NS a.\n");
    EXPECT_EQ(r.names, Names{"x.com"});
    EXPECT_EQ(r.includeLine, 3);
    EXPECT_EQ(r.skipped, 0);
}

TEST(ZoneReader, HostileInputStaysBoundedAndTheRecordsAroundItAreRead) {
    const QByteArray head = "com. IN SOA a. b. 1 2 3 4 5\nbefore.com. IN NS a.\n";
    const QByteArray tail = "after.com. IN NS a.\n";
    QByteArray manyLabels;
    // Gives 600 bytes of one-letter labels, well past the 255 bytes that DNS allows a name.
    for (int i = 0; i < 300; ++i) {
        manyLabels += "a.";
    }
    struct Case {
        const char* what;
        QByteArray middle;
        Names names;
        qint64 skipped;
    };
    // Each bad stretch costs one skipped record, however long it is, and the reader must find its
    // place again at after.com. The unclosed parenthesis is the exception: line ends inside it do
    // not end the record, so after.com is swallowed with it.
    const Case cases[] = {
        {"a line of 4 MB",
         QByteArray(4 << 20, 'x') + " IN NS a.\n",
         {"before.com", "after.com"},
         1},
        {"an owner of 300 labels", manyLabels + "com. IN NS a.\n", {"before.com", "after.com"}, 1},
        {"a quoted token longer than any name",
         "x.com. IN TXT \"" + QByteArray(5000, 'y') + "\"\n",
         {"before.com", "after.com"},
         1},
        {"parentheses never closed swallow the rest as one record",
         "open.com. IN NS (\n" + QByteArray("((((((\n").repeated(20000),
         {"before.com"},
         1},
        {"a hundred thousand $ORIGIN lines",
         QByteArray("$ORIGIN x.com.\n").repeated(100000) + "$ORIGIN com.\n",
         {"before.com", "after.com"},
         0},
    };
    for (const Case& c : cases) {
        // Pieces of 65536 bytes make the 4 MB line span more than 64 feeds, so its end arrives
        // long after its start.
        const Read r = readZone(head + c.middle + tail, {}, 1 << 16);
        EXPECT_EQ(r.names, c.names) << c.what;
        EXPECT_EQ(r.skipped, c.skipped) << c.what;
    }
}

TEST(ZoneReader, TellsAZoneFromAList) {
    // A directive, a record with its type, or a record with a blank owner marks a zone, even
    // behind comments and empty lines. Bare names, comma-separated rows, free text and empty input
    // do not.
    const std::pair<QByteArray, bool> cases[] = {
        {"$ORIGIN com.\n", true},
        {"; comment\n\ncom.\t900\tin\tsoa\ta. b. 1 2 3 4 5\n", true},
        {"example.com. 172800 IN NS a.\n", true},
        {"   IN NS a.\n", true},
        {"example.com\nother.com\n", false},
        {"example.com,2026-12-01,69,USD\n", false},
        {"Big Web Site\\n!\n", false},
        {"", false},
    };
    for (const auto& [head, zone] : cases) {
        EXPECT_EQ(looksLikeZone(head), zone) << head.toStdString();
    }
}

}  // namespace
}  // namespace zantry
