/*
 * Checks the Punycode encoder and decoder, and the two label functions, first against fixed
 * samples and hand-picked failures, then against libidn2 on random data. The encode and decode
 * helpers lend output buffers of a chosen capacity and hand back the status with the trimmed
 * result, which is empty unless the call succeeded. In the random label test one label goes
 * through both encoders, and the text they agree on is then fed to the decoders and serves as the
 * expected body of an ACE label. The generators start from fixed seeds, so a failing input comes
 * back on the next run.
 */
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <idn2.h>

#include "import/DomainRecognizer.h"
#include "import/Punycode.h"

// libidn2 exports its Bootstring routines only under a versioned name, without a declaration.
extern "C" {
// outputLength goes in as the capacity of output and comes back as the length written, so it has
// to be set before the call, and the buffer is trimmed to it afterwards.
int idn2PunycodeEncode(size_t inputLength, const uint32_t* input, size_t* outputLength,
                       char* output);
int idn2PunycodeDecode(size_t inputLength, const char* input, size_t* outputLength,
                       uint32_t* output);
}
// Binds the declared name to one exact symbol version in the shared library. The declarations need
// C linkage for this: a mangled C++ name would not match the one in the directive.
__asm__(".symver idn2PunycodeEncode,_idn2_punycode_encode@IDN2_0.0.0");
__asm__(".symver idn2PunycodeDecode,_idn2_punycode_decode@IDN2_0.0.0");

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

struct Encoded {
    PunycodeStatus status;
    std::string text;
};

// A small capacity provokes BigOutput. The flags are either empty, meaning no case information, or
// hold one entry per code point of the input.
Encoded encode(const std::u32string& input, std::vector<unsigned char> flags = {},
               std::size_t capacity = 1024) {
    std::string out(capacity, '\0');
    std::size_t length = 0;
    const PunycodeStatus status = punycodeEncode(input, flags, out, length);
    // After a failure the text is emptied, so half-written output can't slip into a comparison.
    out.resize(status == PunycodeStatus::Success ? length : 0);
    return {status, out};
}

// The flags run parallel to the points: entry i is the upper-case mark of code point i.
struct Decoded {
    PunycodeStatus status;
    std::u32string points;
    std::vector<unsigned char> flags;
};

Decoded decode(std::string_view input, std::size_t capacity = 1024) {
    std::u32string out(capacity, U'\0');
    // Points and flags get the same capacity here and are cut to the same length below, which
    // keeps their indexes in step.
    std::vector<unsigned char> flags(capacity);
    std::size_t length = 0;
    const PunycodeStatus status = punycodeDecode(input, out, length, flags);
    const std::size_t kept = status == PunycodeStatus::Success ? length : 0;
    out.resize(kept);
    flags.resize(kept);
    return {status, out, flags};
}

// The name ends up in the name of the generated test, so it has to be unique and made of ASCII
// letters and digits.
struct RfcSample {
    const char* name;
    std::u32string points;
    const char* punycode;
    // The one sample whose first (non-basic) character is marked upper case.
    bool firstUpper = false;
};

// RFC 3492, section 7.1. Upper-case basic letters carry an upper-case flag.
const RfcSample kRfcSamples[] = {
    {"Arabic",
     U"\u0644\u064A\u0647\u0645\u0627\u0628\u062A\u0643\u0644\u0645\u0648\u0634\u0639\u0631\u0628"
     U"\u064A\u061F",
     "egbpdaj6bu4bxfgehfvwxn"},
    {"ChineseSimplified", U"\u4ED6\u4EEC\u4E3A\u4EC0\u4E48\u4E0D\u8BF4\u4E2D\u6587",
     "ihqwcrb4cv8a8dqg056pqjye"},
    {"ChineseTraditional", U"\u4ED6\u5011\u7232\u4EC0\u9EBD\u4E0D\u8AAA\u4E2D\u6587",
     "ihqwctvzc91f659drss3x8bo0yb"},
    {"Czech", U"Pro\u010Dprost\u011Bnemluv\u00ED\u010Desky", "Proprostnemluvesky-uyb24dma41a"},
    {"Hebrew",
     U"\u05DC\u05DE\u05D4\u05D4\u05DD\u05E4\u05E9\u05D5\u05D8\u05DC\u05D0\u05DE\u05D3\u05D1\u05E8"
     U"\u05D9\u05DD\u05E2\u05D1\u05E8\u05D9\u05EA",
     "4dbcagdahymbxekheh6e0a7fei0b"},
    {"Hindi",
     U"\u092F\u0939\u0932\u094B\u0917\u0939\u093F\u0928\u094D\u0926\u0940\u0915\u094D\u092F\u094B"
     U"\u0902\u0928\u0939\u0940\u0902\u092C\u094B\u0932\u0938\u0915\u0924\u0947\u0939\u0948\u0902",
     "i1baa7eci9glrd9b2ae1bj0hfcgg6iyaf8o0a1dig0cd"},
    {"Japanese",
     U"\u306A\u305C\u307F\u3093\u306A\u65E5\u672C\u8A9E\u3092\u8A71\u3057\u3066\u304F\u308C\u306A"
     U"\u3044\u306E\u304B",
     "n8jok5ay5dzabd5bym9f0cm5685rrjetr6pdxa"},
    {"Korean",
     U"\uC138\uACC4\uC758\uBAA8\uB4E0\uC0AC\uB78C\uB4E4\uC774\uD55C\uAD6D\uC5B4\uB97C\uC774\uD574"
     U"\uD55C\uB2E4\uBA74\uC5BC\uB9C8\uB098\uC88B\uC744\uAE4C",
     "989aomsvi5e83db1d2a355cv1e0vak1dwrv93d5xbh15a0dt30a5jpsd879ccm6fea98c"},
    {"Russian",
     U"\u043F\u043E\u0447\u0435\u043C\u0443\u0436\u0435\u043E\u043D\u0438\u043D\u0435\u0433\u043E"
     U"\u0432\u043E\u0440\u044F\u0442\u043F\u043E\u0440\u0443\u0441\u0441\u043A\u0438",
     "b1abfaaepdrnnbgefbaDotcwatmq2g4l", true},
    {"Spanish", U"Porqu\u00E9nopuedensimplementehablarenEspa\u00F1ol",
     "PorqunopuedensimplementehablarenEspaol-fmd56a"},
    {"Vietnamese", U"T\u1EA1isaoh\u1ECDkh\u00F4ngth\u1EC3ch\u1EC9n\u00F3iti\u1EBFngVi\u1EC7t",
     "TisaohkhngthchnitingVit-kjcr8268qyxafd2f1b9g"},
    {"SannenBgumi", U"3\u5E74B\u7D44\u91D1\u516B\u5148\u751F", "3B-ww4c5e180e575a65lsy2b"},
    {"AmuroNamie", U"\u5B89\u5BA4\u5948\u7F8E\u6075-with-SUPER-MONKEYS",
     "-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n"},
    {"HelloAnotherWay", U"Hello-Another-Way-\u305D\u308C\u305E\u308C\u306E\u5834\u6240",
     "Hello-Another-Way--fc4qua05auwb3674vfr0b"},
    {"HitotsuYane", U"\u3072\u3068\u3064\u5C4B\u6839\u306E\u4E0B2", "2-u9tlzr9756bt3uc0v"},
    {"MajiDeKoi", U"Maji\u3067Koi\u3059\u308B5\u79D2\u524D", "MajiKoi5-783gue6qz075azm5e"},
    {"PafiiDeRunba", U"\u30D1\u30D5\u30A3\u30FCde\u30EB\u30F3\u30D0", "de-jg4avhby1noc0d"},
    {"SonoSupiido", U"\u305D\u306E\u30B9\u30D4\u30FC\u30C9\u3067", "d9juau41awczczp"},
    {"AsciiOnly", U"-> $1.00 <-", "-> $1.00 <--"},
};

// Rebuilds the flags a sample should carry, exactly 1 for the letters A to Z and 0 otherwise,
// because the vector is compared with the decoder's flags element by element.
std::vector<unsigned char> upperFlags(const RfcSample& s) {
    std::vector<unsigned char> flags;
    for (char32_t c : s.points) {
        flags.push_back(c >= U'A' && c <= U'Z');
    }
    // Needs a sample with at least one code point. For the Russian one the flag on U+043F is what
    // shows as the capital D in the encoded text.
    flags[0] = flags[0] || s.firstUpper;
    return flags;
}

class RfcSamples : public ::testing::TestWithParam<RfcSample> {};

TEST_P(RfcSamples, EncodeAndDecode) {
    const RfcSample& s = GetParam();
    // The flags matter for the basic capitals too: an all-zero vector would lower the M and K of
    // the MajiDeKoi sample, and the text would no longer match.
    const Encoded withFlags = encode(s.points, upperFlags(s));
    ASSERT_EQ(withFlags.status, PunycodeStatus::Success);
    EXPECT_EQ(withFlags.text, s.punycode);

    const Decoded d = decode(s.punycode);
    ASSERT_EQ(d.status, PunycodeStatus::Success);
    EXPECT_EQ(d.points, s.points);
    EXPECT_EQ(d.flags, upperFlags(s));
}

INSTANTIATE_TEST_SUITE_P(Punycode, RfcSamples, ::testing::ValuesIn(kRfcSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Punycode, AllZeroCaseFlagsLowerCaseEverything) {
    // Without flags basic characters go through as they are; with all flags 0 they are lowered.
    EXPECT_EQ(encode(U"B\u00FCcher").text, "Bcher-kva");
    // Six entries, one per code point, U+00FC included.
    EXPECT_EQ(encode(U"B\u00FCcher", std::vector<unsigned char>(6, 0)).text, "bcher-kva");
}

TEST(Punycode, Statuses) {
    // A byte at or above 0x80 before the last '-', a non-digit after it, a number cut short.
    EXPECT_EQ(decode("b\xE4-kva").status, PunycodeStatus::BadInput);
    EXPECT_EQ(decode("bcher-kv!").status, PunycodeStatus::BadInput);
    EXPECT_EQ(decode("bcher-k\xE4").status, PunycodeStatus::BadInput);
    // 'b' is the digit 1, and the first threshold is 1 as well. A digit that reaches its threshold
    // announces another one, but the input ends here.
    EXPECT_EQ(decode("bcher-b").status, PunycodeStatus::BadInput);

    // '9' is the digit 35, above the highest threshold of 26, so the number never ends. The
    // weights run 1, 35, 1225, 12250 and then grow tenfold, which takes the sum past 32 bits at
    // the eighth digit.
    EXPECT_EQ(decode("99999999999").status, PunycodeStatus::Overflow);
    // Once 0x80 is handled, the gap of almost 2^32 to the next code point is multiplied by 2, the
    // number of points handled plus one, and that doesn't fit in 32 bits.
    EXPECT_EQ(encode({0x80, 0xFFFFFFFF}).status, PunycodeStatus::Overflow);

    // "bcher-kva" needs 6 code points; "Bcher-kva" 9 characters.
    EXPECT_EQ(decode("bcher-kva", 5).status, PunycodeStatus::BigOutput);
    // Two different places to run out of room: with 5 the basic letters fit but the inserted
    // U+00FC doesn't, with 4 the basic letters alone are too many.
    EXPECT_EQ(decode("bcher-kva", 4).status, PunycodeStatus::BigOutput);
    EXPECT_EQ(decode("bcher-kva", 6).status, PunycodeStatus::Success);
    EXPECT_EQ(encode(U"B\u00FCcher", {}, 8).status, PunycodeStatus::BigOutput);
    // An exact fit is enough; no room for a terminating null is asked for.
    EXPECT_EQ(encode(U"B\u00FCcher", {}, 9).status, PunycodeStatus::Success);
    // A label of basic characters still gets the delimiter: "abc" becomes "abc-", four characters.
    EXPECT_EQ(encode(U"abc", {}, 3).status, PunycodeStatus::BigOutput);
}

// Puts libidn2's codes on the scale of PunycodeStatus, since the decoder comparison casts our
// status to int. The numbers here have to follow that enum's values. A code not listed becomes -1,
// which can't pass for success.
int idn2Status(int rc) {
    switch (rc) {
        case IDN2_OK:
            return 0;
        case IDN2_PUNYCODE_BAD_INPUT:
            return 1;
        case IDN2_PUNYCODE_BIG_OUTPUT:
            return 2;
        case IDN2_PUNYCODE_OVERFLOW:
            return 3;
        default:
            return -1;
    }
}

// Gives 1 to 24 code points. No range touches the surrogates (Hangul stops at U+D7A3), so a label
// survives the trip through QString, and none contains '-', so a final '-' in the encoded text
// means that the label was all basic.
std::u32string randomLabel(std::mt19937& rng) {
    struct Range {
        char32_t first;
        char32_t last;
    };
    static const Range kScripts[] = {
        {U'a', U'z'},     {U'0', U'9'},       {0x00C0, 0x024F},  // Latin
        {0x0370, 0x03FF}, {0x0400, 0x04FF},   {0x0590, 0x06FF},  // Greek, Cyrillic, Hebrew, Arabic
        {0x0900, 0x097F}, {0x3040, 0x30FF},   {0x4E00, 0x9FFF},  // Devanagari, kana, CJK
        {0xAC00, 0xD7A3}, {0x1F300, 0x1F64F}, {0x20000, 0x2A6DF},  // Hangul, emoji, CJK ext. B
    };
    std::uniform_int_distribution<int> length(1, 24);
    std::uniform_int_distribution<size_t> script(0, std::size(kScripts) - 1);
    // Two ranges per label, possibly the same one twice, so that labels mix scripts. Two draws
    // from the first two entries make a pure ASCII label.
    const Range a = kScripts[script(rng)];
    const Range b = kScripts[script(rng)];
    std::u32string label;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        const Range r = (rng() & 1) ? a : b;
        // The standard doesn't allow char32_t as the type of this distribution, hence uint32_t and
        // the cast. Both ends of the range can be drawn.
        label += char32_t(std::uniform_int_distribution<uint32_t>(r.first, r.last)(rng));
    }
    return label;
}

TEST(Punycode, AgreesWithLibidn2) {
    std::mt19937 rng(3492);
    for (int round = 0; round < 4000; ++round) {
        const std::u32string label = randomLabel(rng);
        SCOPED_TRACE(QString::fromUcs4(label.data(), qsizetype(label.size())).toStdString());
        const std::vector<uint32_t> units(label.begin(), label.end());

        std::string theirs(256, '\0');
        size_t theirLength = theirs.size();
        const int theirStatus =
            idn2Status(idn2PunycodeEncode(units.size(), units.data(), &theirLength, theirs.data()));
        ASSERT_EQ(theirStatus, 0);
        theirs.resize(theirLength);
        const Encoded ours = encode(label, {}, 256);
        ASSERT_EQ(ours.status, PunycodeStatus::Success);
        ASSERT_EQ(ours.text, theirs);

        const Decoded decoded = decode(theirs, 256);
        ASSERT_EQ(decoded.status, PunycodeStatus::Success);
        ASSERT_EQ(decoded.points, label);
        // libidn2 refuses to decode its own output for all-basic labels ("abc-").
        if (theirs.back() != '-') {
            std::vector<uint32_t> back(256);
            size_t backLength = back.size();
            // backLength holds the capacity of 256 before the call and the number of code points
            // after it.
            ASSERT_EQ(idn2PunycodeDecode(theirs.size(), theirs.data(), &backLength, back.data()),
                      IDN2_OK);
            back.resize(backLength);
            ASSERT_EQ(std::vector<uint32_t>(decoded.points.begin(), decoded.points.end()), back);
        }

        // Whole labels: beyond the BMP a code point is one surrogate pair in both directions.
        const QString text = QString::fromUcs4(label.data(), qsizetype(label.size()));
        QString ascii;
        const bool nonAscii = labelToAscii(text, ascii);
        if (nonAscii) {
            // The expected text encodes the code points as drawn, capitals such as U+00C0
            // included, so a lowering or normalising step inside labelToAscii would fail here.
            ASSERT_EQ(ascii, u"xn--"_s + QString::fromLatin1(theirs));
        } else {
            ASSERT_EQ(ascii, text);
        }
        // An all-ASCII ACE label ("xn--abc-") is not one an encoder makes, and libidn2 refuses
        // it too: it stays as it stands.
        const QString ace = u"xn--"_s + QString::fromLatin1(theirs);
        QString unicode;
        labelToUnicode(ace, unicode);
        ASSERT_EQ(unicode, nonAscii ? text : ace);
    }
}

TEST(Punycode, DecodeStatusesAgreeWithLibidn2) {
    // Random digit strings: the two decoders fail in the same places, except that libidn2
    // also refuses surrogates, code points above U+10FFFF and input ending in the delimiter,
    // all of which the RFC's routine accepts.
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789-";
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> length(1, 16);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 4000; ++round) {
        std::string input;
        for (int i = length(rng); i > 0; --i) {
            input += alphabet[pick(rng)];
        }
        SCOPED_TRACE(input);
        // 64 is ample for at most 16 characters, because a decoded code point uses up at least one
        // of them. BigOutput therefore doesn't come into play.
        std::vector<uint32_t> theirs(64);
        size_t theirLength = theirs.size();
        const int theirStatus =
            idn2Status(idn2PunycodeDecode(input.size(), input.data(), &theirLength, theirs.data()));
        const Decoded ours = decode(input, 64);
        // Stays false when our decoder failed, because the helper then returns no points.
        bool notScalar = false;
        for (char32_t c : ours.points) {
            notScalar = notScalar || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF);
        }
        // The deliberate differences are taken out first. The input has at least one character, so
        // back() is valid.
        if (ours.status == PunycodeStatus::Success && (notScalar || input.back() == '-')) {
            EXPECT_EQ(theirStatus, 1);
            continue;
        }
        ASSERT_EQ(int(ours.status), theirStatus);
        if (theirStatus == 0) {
            theirs.resize(theirLength);
            EXPECT_EQ(std::vector<uint32_t>(ours.points.begin(), ours.points.end()), theirs);
        }
    }
}

}  // namespace
}  // namespace zantry
