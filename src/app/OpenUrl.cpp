#include "app/OpenUrl.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Addresses come from domain lists and downloaded pages, so only web protocols go to the
// desktop: anything else (file:, javascript:, a local path) could run or open something local.
const QRegularExpression kWebScheme(u"^(https?|ftp)://"_s,
                                    QRegularExpression::CaseInsensitiveOption);
// A host name of two or more labels, an optional port, then a path, query or fragment.
const QRegularExpression kBareHost(
    u"^[^/?#:.\\\\@%\\s]+(\\.[^/?#:.\\\\@%\\s]+)+\\.?(:[0-9]{1,5})?([/?#].*)?$"_s);

// The click links of search engines' paid listings: a host of the engine and a marker in the
// rest of the address.
struct AdRule {
    QRegularExpression host;
    QStringList markers;
};

const AdRule kAdRules[] = {
    {QRegularExpression(u"(^|\\.)(google(\\.[a-z]{2,3}){1,2}|googleadservices\\.com|"
                        u"googlesyndication\\.com|doubleclick\\.net)$"_s),
     {u"pagead/"_s, u"url?sa="_s}},
    {QRegularExpression(u"(^|\\.)(bing\\.com|msn\\.com|live\\.com)$"_s), {u"act2.aspx?"_s}},
    {QRegularExpression(u"(^|\\.)yahoo(\\.[a-z]{2,3}){1,2}$"_s),
     {u"overture.com"_s, u"clickserve"_s}},
};

// Splits "scheme://host:port/rest" into the lower-cased host and the rest from the first '/',
// '?' or '#'.
void splitHost(const QString& url, QString& host, QString& rest) {
    const qsizetype start = url.indexOf(u"://"_s) + 3;
    qsizetype end = start;
    while (end < url.size() && url[end] != u'/' && url[end] != u'?' && url[end] != u'#') {
        ++end;
    }
    host = url.mid(start, end - start).toLower();
    if (const qsizetype at = host.lastIndexOf(u'@'); at >= 0) {
        host.remove(0, at + 1);
    }
    if (const qsizetype colon = host.lastIndexOf(u':'); colon >= 0) {
        host.truncate(colon);
    }
    rest = url.mid(end);
}

bool isAdvertisingClick(const QString& url) {
    QString host;
    QString rest;
    splitHost(url, host, rest);
    for (const AdRule& rule : kAdRules) {
        if (!rule.host.match(host).hasMatch()) {
            continue;
        }
        for (const QString& marker : rule.markers) {
            if (rest.contains(marker, Qt::CaseInsensitive)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool openUrl(Interaction& ui, const QString& address) {
    QString url = address.trimmed();
    if (url.isEmpty()) {
        ui.showMessage(translated(kNoUrlMessage));
        return false;
    }
    url.replace(u' ', u"%20"_s);

    if (!kWebScheme.match(url).hasMatch()) {
        if (!kBareHost.match(url).hasMatch()) {
            ui.showMessage(translated(kUnsupportedUrlMessage));
            return false;
        }
        url.prepend(u"http://"_s);
    }
    if (isAdvertisingClick(url)) {
        ui.showMessage(translated(kAdvertisementMessage));
        return false;
    }
    if (!ui.openUrlOnDesktop(url)) {
        ui.showMessage(translated(kOpenFailedMessage).arg(url));
        return false;
    }
    return true;
}

}  // namespace zantry
