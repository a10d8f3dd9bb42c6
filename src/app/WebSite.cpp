#include "app/WebSite.h"

#include <QUrl>
#include <QUrlQuery>

namespace zantry {

QString webPageUrl(QStringView page, QStringView version) {
    QUrl url(kWebSite.toString() + QStringLiteral("/go"));
    QUrlQuery query;
    // Fully encoded, so that a value holding "&", "=" or "#" stays one value.
    query.addQueryItem(QStringLiteral("page"),
                       QString::fromUtf8(QUrl::toPercentEncoding(page.toString())));
    query.addQueryItem(QStringLiteral("version"),
                       QString::fromUtf8(QUrl::toPercentEncoding(version.toString())));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

}  // namespace zantry
