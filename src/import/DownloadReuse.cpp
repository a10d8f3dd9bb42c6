/*
 * Remembers when a downloaded file was last imported and uses that to decide whether to fetch it
 * again. The time is kept as text in the settings under a key derived from the file's path, so
 * recording and asking must be given the same path. Asking needs both the file on disk and a
 * readable, recent time before the user is bothered with a question; anything else leads to a
 * fresh download.
 */
#include "import/DownloadReuse.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "app/Interaction.h"
#include "app/Setting.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

constexpr int kFirstYear = 1971;
constexpr int kLastYear = 2299;
constexpr qint64 kSecondsPerHour = 3600;

}  // namespace

// Encoding '%' as well keeps the mapping one-to-one: "a/b" becomes "a%2Fb", while a path that
// already reads "a%2Fb" becomes "a%252Fb".
QString downloadTimeKey(const QString& path) {
    QString key;
    key.reserve(path.size() + 16);
    for (QChar c : path) {
        switch (c.unicode()) {
            case u'%':
                key += u"%25"_s;
                break;
            case u'/':
                key += u"%2F"_s;
                break;
            case u'\\':
                key += u"%5C"_s;
                break;
            default:
                key += c;
        }
    }
    return key;
}

QString formatDownloadTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return u"%1-%2-%3 %4:%5:%6"_s.arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

// One or two digits are taken for each part after the year, so unpadded text such as "2024-3-5
// 9:7:2" reads back. An empty string, as when nothing is stored, fails the pattern and gives
// nothing.
std::optional<QDateTime> parseDownloadTime(QStringView text) {
    static const QRegularExpression pattern(
        u"^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,2})\\s+(\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"_s);
    const QRegularExpressionMatch m = pattern.match(text.toString());
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const auto field = [&](int i) { return m.capturedView(i).toInt(); };
    const QDate date(field(1), field(2), field(3));
    const QTime time(field(4), field(5), field(6));
    if (!date.isValid() || !time.isValid() || date.year() < kFirstYear || date.year() > kLastYear) {
        return std::nullopt;
    }
    const QDateTime local(date, time);
    if (!local.isValid()) {
        return std::nullopt;
    }
    return local;
}

void recordDownloadTime(SettingsStore& settings, const QString& path, const QDateTime& now) {
    settings.writeSettingString(QString::fromUtf16(kSettingsSection), downloadTimeKey(path),
                                formatDownloadTime(now));
}

ReuseChoice askToReuseDownload(SettingsStore& settings, Interaction& interaction,
                               const QString& path, const QDateTime& now) {
    if (!QFileInfo(path).isFile()) {
        return ReuseChoice::Download;
    }
    const std::optional<QDateTime> imported = parseDownloadTime(settings.getSettingString(
        QString::fromUtf16(kSettingsSection), downloadTimeKey(path), QString()));
    // A time in the future (the clock was put back) counts as recent.
    if (!imported || imported->secsTo(now) / kSecondsPerHour >= kReuseHours) {
        return ReuseChoice::Download;
    }
    switch (interaction.askYesNoCancel(translated(kReuseQuestion).arg(kReuseHours))) {
        case Answer::Yes:
            return ReuseChoice::UseExisting;
        case Answer::Cancel:
            return ReuseChoice::Stop;
        case Answer::No:
            break;
    }
    return ReuseChoice::Download;
}

}  // namespace zantry
