#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zantry {

// Reads a DNS master file (the text form of a zone) and yields its delegated names: the owners
// of NS records exactly one label below the zone's origin, in lower case, without the final
// dot. Glue, DS and deeper owners are not names anyone registers, and the origin's own NS
// records are the zone's. The whole master-file syntax is understood ($ORIGIN, $TTL, relative
// and absolute owners, a blank owner meaning the previous one, parentheses across lines,
// comments, quoted strings, \DDD and \X escapes, class and TTL in either order); the usual
// published form (one record a line, owners fully qualified) takes a faster road.
//
// A line that is not a record is skipped and counted, never fatal. $INCLUDE is not followed:
// a file named by the input is not ours to open.
class ZoneReader {
public:
    // Gets each delegated name as it is met (the same name comes once per NS record); returns
    // false to stop the read.
    using NameSink = std::function<bool(std::string_view name)>;

    // Lines longer than this are skipped whole: no record that names a delegation comes near.
    static constexpr qsizetype kMaxLine = 64 * 1024;

    // `origin` names the zone when the file has no SOA record or $ORIGIN before its first NS
    // record ("com" or "com."; "." is the root).
    explicit ZoneReader(NameSink sink, const QString& origin = {});

    // With this set, an owner's name is given once for the NS records that follow one another
    // under it, not once per record (a reader that keeps each name once needs no more).
    void setRepeatsDropped(bool dropped) { repeatsDropped_ = dropped; }

    // Takes the next bytes of the file, cut anywhere. False once the read has failed or the
    // sink stopped it.
    bool feed(QByteArrayView bytes);
    // Ends the input. False when the read failed.
    bool finish();

    // Why the read failed ("" while it has not).
    QString error() const { return error_; }
    qint64 records() const { return records_; }
    qint64 skippedLines() const { return skipped_; }
    // The first line (1-based) with an $INCLUDE, 0 when there was none.
    qint64 includeLine() const { return includeLine_; }
    // The zone's origin as it was settled (lower case, no final dot), empty while unknown.
    std::string origin() const { return apex_.value_or(std::string()); }

    // The note for a file with $INCLUDE lines, said once.
    static QString includeNotFollowedText(qint64 line);

private:
    // Whether a line holds a byte only the full reader handles, when the scan for its end
    // has told.
    enum class Specials { Unknown, None, Some };
    void takeLine(std::string_view line, Specials specials);
    bool fastLine(std::string_view line, Specials specials);
    bool fastOwner(std::string_view token);
    bool sameRecordAgain(std::string_view line);
    void giveOwner();
    void endRecord();
    void interpret(const std::string_view* tokens, int count, bool blankOwner);
    bool absoluteName(std::string_view token, std::string& out, bool& usable) const;
    void skip() { ++skipped_; }
    void fail(const QString& text);

    NameSink sink_;
    std::optional<std::string> apex_;
    std::optional<std::string> firstOrigin_;
    std::optional<std::string> origin_;  // the current $ORIGIN
    std::string previousOwner_;
    bool previousOwnerUsable_ = false;
    bool havePreviousOwner_ = false;
    // The owner token the previous owner was read from, while the same token would read the
    // same again (no $ORIGIN since): a zone lists an owner's records one after another.
    std::string previousOwnerToken_;
    bool previousOwnerTokenValid_ = false;
    bool previousOwnerGiven_ = false;
    bool repeatsDropped_ = false;
    // The start of the last line fastLine read as a record, up to its type and the blank after
    // it, while a line that starts the same is the same record again; empty when there is none.
    std::string samePrefix_;
    int lastType_ = -1;  // where interpret found the type among the tokens, -1 when nowhere
    bool samePrefixNs_ = false;

    // The line being gathered across feeds.
    std::string carry_;
    bool overlong_ = false;

    // The record being gathered across lines inside parentheses.
    static constexpr int kKeptTokens = 6;
    static constexpr std::size_t kMaxToken = 1024;
    std::string tokens_[kKeptTokens];
    int tokenCount_ = 0;
    bool recordBlankOwner_ = false;
    bool recordBad_ = false;
    int depth_ = 0;

    qint64 line_ = 0;
    qint64 records_ = 0;
    qint64 skipped_ = 0;
    qint64 includeLine_ = 0;
    bool stopped_ = false;
    QString error_;
};

// Whether the start of a text looks like a master file rather than a list of names: a
// directive, or a record with a type, among its first lines.
bool looksLikeZone(QByteArrayView head);

}  // namespace zantry
