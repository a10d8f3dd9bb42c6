#pragma once

#include <QString>
#include <QStringView>

namespace zantry {

// The program's web site; every page the program opens is on it.
inline constexpr QStringView kWebSite = u"https://zantry.app";
inline constexpr QStringView kProgramVersion = u"" ZANTRY_VERSION;

// The page names the web commands and the status-bar pane ask the site for.
namespace webpage {
inline constexpr QStringView kHome = u"home";
inline constexpr QStringView kDocs = u"docs";
inline constexpr QStringView kExtras = u"extras";
inline constexpr QStringView kShare = u"share";
inline constexpr QStringView kFacebook = u"facebook";
inline constexpr QStringView kTwitter = u"twitter";
inline constexpr QStringView kRss = u"rss";
inline constexpr QStringView kMore = u"more";
inline constexpr QStringView kStatusPane = u"status";
}  // namespace webpage

// The address of one page of the site: "https://zantry.app/go?page=<page>&version=<version>",
// both values URL-encoded.
QString webPageUrl(QStringView page, QStringView version = kProgramVersion);

}  // namespace zantry
