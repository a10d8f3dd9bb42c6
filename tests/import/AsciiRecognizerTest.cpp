/*
 * Holds the byte-level token recognizer to the verdict and name given by the reference recognizer,
 * which works on QString. One helper runs a token through both under the four flag combinations
 * and two memory layouts, and puts the token and flags into the failure message. Two tests feed
 * it: a fixed table aimed at length and separator edges, and 20000 tokens joined from short pieces
 * by a seeded generator. The tests share no state, so a failing token can be tried alone.
 */
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "import/AsciiRecognizer.h"
#include "import/DomainRecognizer.h"

namespace zantry {
namespace {

// The byte form must give the reference's verdict and name; "Unsure" hands the token to the
// reference, so it is always right. Checked with the token at the very end of its memory (an
// over-read shows under AddressSanitizer) and with bytes behind it that would change the
// verdict if they were looked at.
void expectSameAsReference(const QByteArray& token) {
    for (const bool allowWords : {false, true}) {
        for (const bool allowIdn : {false, true}) {
            QStringView reference;
            // Latin-1 turns each byte, NUL and control bytes included, into one UTF-16 unit, so
            // both recognizers get tokens of the same length.
            const bool accepted =
                recognizeDomainToken(QString::fromLatin1(token), allowWords, allowIdn, reference);
            const std::string label = "token \"" + token.toStdString() + "\" words " +
                                      std::to_string(allowWords) + " idn " +
                                      std::to_string(allowIdn);
            const auto exact = std::make_unique<char[]>(size_t(token.size()) + 1);
            std::memcpy(exact.get(), token.constData(), size_t(token.size()));
            // Three of the 64 semicolons are overwritten rather than added to, so the padding
            // still matches the slack of 64 given below.
            QByteArray padded = token + QByteArray(64, ';');
            padded.replace(token.size(), 3, ",\n/");
            const struct {
                const char* data;
                qsizetype slack;
            } placings[] = {{exact.get(), 0}, {padded.constData(), 64}};
            for (const auto& at : placings) {
                char out[256];
                qsizetype length = -1;
                const AsciiVerdict verdict =
                    recognizeAsciiToken(QByteArrayView(at.data, token.size()), allowWords, allowIdn,
                                        out, length, at.slack);
                // Unsure is tolerated only with allowIdn set. With it off the byte form has to
                // decide by itself, so a recognizer that answered Unsure to everything would fail
                // here.
                if (verdict == AsciiVerdict::Unsure) {
                    EXPECT_TRUE(allowIdn) << label;
                    continue;
                }
                // A failed ASSERT leaves this helper but not the calling loop, so later tokens are
                // still checked.
                ASSERT_EQ(verdict == AsciiVerdict::Accepted, accepted) << label;
                if (accepted) {
                    ASSERT_EQ(QString::fromLatin1(out, length), reference) << label;
                }
            }
        }
    }
}

// The four bytes of ".com" turn 251, 252 and 253 letters into 255, 256 and 257 bytes. Other rows
// are long only because of what surrounds the name: 240 letters, ".com" and 20 dots make 264
// bytes, but 244 without the dots. The row with a NUL inside passes its length, 9, because a plain
// C string would end at the NUL.
TEST(AsciiRecognizerTest, GivesTheReferenceVerdictAtEveryEdgeOfTheOnePass) {
    // Names that end just before, at and after a 16-byte block and the name length limit,
    // and each byte the pass cuts, trims, splits or refuses at, at both ends and inside.
    const QByteArray tokens[] = {
        "",
        "shop.com",
        "SHOP.COM",
        "a.b",
        "Big-Site.CO.UK",
        "fifteen-bytes.c",
        "sixteen-bytes.co",
        "seventeen-byte.co",
        "thirty-one-bytes-long-name-x.co",
        "thirty-two-bytes-long-name-xy.co",
        QByteArray(251, 'a') + ".com",
        QByteArray(252, 'a') + ".com",
        QByteArray(253, 'a') + ".com",
        QByteArray(252, 'a') + ".com....",
        QByteArray(240, 'a') + ".com" + QByteArray(20, '.'),
        QByteArray(300, 'a') + ".com,x",
        "  shop.com  ",
        "..shop.com..",
        " . shop.com",
        ".\r.shop.com",
        "shop.com\r",
        "shop.com.\r\r",
        "shop\r.com",
        "shop.com,2026-12-14,10,USD",
        "shop.com\t12",
        "shop.com 12",
        ",shop.com",
        "\"shop.com\"",
        "\"\"shop.com\"\",x",
        "\"shop.com\".",
        "\".shop.com.\"",
        "\"\"",
        "\"",
        "shop.com;12",
        ";shop.com",
        "12;shop.com",
        "12;;shop.com",
        "web;shop",
        "web;",
        "http://shop.com",
        "shop.com/",
        "sh\x01op.com",
        QByteArray("shop\0.com", 9),
        "shop.com\x7F",
        "sh\\op.com",
        "xn--mnchen-3ya.de",
        "XN--MNCHEN-3YA.DE",
        "shop.xn--p1ai",
        "taxn--free.com",
        "x-n--a.com",
        "-shop-.com-",
        "--",
        "shop",
        "SHOP",
        "shop.",
        ".",
        "....",
        "a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q",
        "UPPER-lower-0123456789-@#$%^&*()_+=[]{}|:'<>?~`!.com",
    };
    for (const QByteArray& token : tokens) {
        expectSameAsReference(token);
    }
}

TEST(AsciiRecognizerTest, GivesTheReferenceVerdictOnRandomTokens) {
    // Neighbouring pieces can form a prefix or separator run that no single piece holds, such as
    // "xn" followed by "--".
    const QByteArray pieces[] = {"a",
                                 "Z",
                                 "q7",
                                 "-",
                                 "--",
                                 ".",
                                 "..",
                                 ",",
                                 "\t",
                                 " ",
                                 ";",
                                 "\"",
                                 "/",
                                 "\r",
                                 "\n",
                                 "\\",
                                 "xn",
                                 "XN--",
                                 "@",
                                 "_",
                                 "\x01",
                                 "\x7F",
                                 QByteArray("\0", 1),
                                 "shop",
                                 "COM",
                                 "abcdefghijklmnop"};
    // The fixed seed makes a failure repeatable with the same standard library; another library
    // may map the same generator output to other tokens.
    std::mt19937 rng(33);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    for (int round = 0; round < 20000; ++round) {
        QByteArray token;
        const int count = std::uniform_int_distribution<int>(0, 12)(rng);
        for (int k = 0; k < count; ++k) {
            token += pieces[pick(rng)];
        }
        // Twelve pieces of at most 16 bytes give 192 bytes at most, so the length limit is out of
        // reach without help. Every 50th round, 400 in all, therefore gets 230 to 270 letters in
        // front.
        if (round % 50 == 0) {
            token.insert(0, QByteArray(std::uniform_int_distribution<int>(230, 270)(rng), 'w'));
        }
        expectSameAsReference(token);
    }
}

}  // namespace
}  // namespace zantry
