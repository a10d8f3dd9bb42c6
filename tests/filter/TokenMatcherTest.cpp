#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "filter/TokenMatcher.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

using Kind = TokenMatcher::Kind;

std::u16string folded(const QString& s) {
    std::u16string out(size_t(s.size()), u'\0');
    foldCase(s, out.data());
    return out;
}

bool naiveMatch(const std::vector<std::u16string>& tokens, Kind kind, const QString& name) {
    const std::u16string n = folded(name);
    for (const std::u16string& t : tokens) {
        const bool hit = kind == Kind::Prefix   ? n.starts_with(t)
                         : kind == Kind::Suffix ? n.ends_with(t)
                         : kind == Kind::Whole  ? n == t
                                                : n.find(t) != std::u16string::npos;
        if (hit) {
            return true;
        }
    }
    return false;
}

// Words over a small alphabet (many shared prefixes and overlaps) or a wide one (CJK, where
// the states nearest the root outgrow their complete rows and are searched by their edges).
QString randomWord(std::mt19937& rng, bool wide, int maxLength) {
    std::uniform_int_distribution<int> length(1, maxLength);
    std::uniform_int_distribution<int> narrowUnit(0, 5);
    std::uniform_int_distribution<int> wideUnit(0x4E00, 0x4E00 + 20000);
    QString w;
    for (int i = length(rng); i > 0; --i) {
        w += wide ? QChar(char16_t(wideUnit(rng))) : QChar(u"abAB-\u00E9"[narrowUnit(rng)]);
    }
    return w;
}

TEST(TokenMatcher, AgreesWithAPlainSearchForEveryKind) {
    std::mt19937 rng(2026);
    for (const bool wide : {false, true}) {
        QStringList tokens;
        for (int i = 0; i < (wide ? 12000 : 40); ++i) {
            tokens.append(randomWord(rng, wide, wide ? 2 : 4));
        }
        std::vector<std::u16string> plain;
        for (const QString& t : tokens) {
            plain.push_back(folded(t));
        }
        for (const Kind kind : {Kind::Prefix, Kind::Suffix, Kind::Whole, Kind::Anywhere}) {
            const TokenMatcher matcher(tokens, kind);
            int hits = 0;
            for (int i = 0; i < 1000; ++i) {
                QString name = randomWord(rng, wide, 6);
                if (i % 3 == 0) {
                    // Names built around a token, so that every kind sees matches.
                    name = randomWord(rng, wide, 2) + tokens[i % tokens.size()] +
                           (kind == Kind::Prefix ? u""_s : randomWord(rng, wide, 2));
                }
                const std::u16string f = folded(name);
                const bool expected = naiveMatch(plain, kind, name);
                hits += expected;
                ASSERT_EQ(matcher.matches(f.data(), qsizetype(f.size())), expected)
                    << "wide " << wide << " kind " << int(kind) << " name " << name.toStdString();
            }
            EXPECT_GT(hits, 0);
        }
    }
}

// 100,000 words of two CJK characters used to need a table of states × distinct characters
// (gigabytes); the matcher must stay within tens of megabytes for any script.
TEST(TokenMatcher, MemoryFollowsTheTokensNotTheirAlphabet) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> unit(0x4E00, 0x9FFF);
    QStringList tokens;
    for (int i = 0; i < 100000; ++i) {
        tokens.append(QString(QChar(char16_t(unit(rng)))) + QChar(char16_t(unit(rng))));
    }
    for (const Kind kind : {Kind::Prefix, Kind::Anywhere}) {
        const TokenMatcher matcher(tokens, kind);
        EXPECT_LT(matcher.memoryUsage(), size_t(32) << 20) << int(kind);
        const std::u16string hit = folded(u"x"_s + tokens[500] + u"y"_s);
        EXPECT_EQ(matcher.matches(hit.data(), qsizetype(hit.size())), kind == Kind::Anywhere);
    }
}

}  // namespace
}  // namespace zantry
