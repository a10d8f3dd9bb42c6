/*
 * Checks that webPageUrl() puts the page and the version into the address as percent-encoded query
 * values.
 */
#include <gtest/gtest.h>

#include "app/WebSite.h"

namespace zantry {
namespace {

TEST(WebSite, PageAddressesAreEncodedQueryValues) {
    const std::tuple<const char16_t*, const char16_t*, const char*> cases[] = {
        {u"home", u"3.0.0", "https://zantry.app/go?page=home&version=3.0.0"},
        {u"docs", u"3.0 beta", "https://zantry.app/go?page=docs&version=3.0%20beta"},
        // A value never splits into a second parameter or ends the query.
        {u"a&b=c#d", u"1+2", "https://zantry.app/go?page=a%26b%3Dc%23d&version=1%2B2"},
        {u"caf\u00e9", u"", "https://zantry.app/go?page=caf%C3%A9&version="},
    };
    for (const auto& [page, version, url] : cases) {
        EXPECT_EQ(webPageUrl(QStringView(page), QStringView(version)), QLatin1String(url)) << url;
    }
    EXPECT_FALSE(kProgramVersion.isEmpty());
}

}  // namespace
}  // namespace zantry
