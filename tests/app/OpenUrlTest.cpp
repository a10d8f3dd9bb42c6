/*
 * Checks which addresses are passed to the desktop, in what form, and which message appears
 * otherwise. A table feeds one parameterised test, and in its rows exactly one of the opened
 * address and the message is set. A separate test covers an address that is accepted but that the
 * desktop fails to open.
 */
#include <gtest/gtest.h>

#include "app/OpenUrl.h"
#include "support/ScriptedInteraction.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {
namespace {

// Holds only pointers, so the texts must outlive the table; string literals and the constant
// arrays below do. A null `opened` also means that openUrl() is expected to return false.
struct UrlCase {
    const char16_t* address;
    const char16_t* opened;   // what the desktop is asked to open, or nullptr
    const char16_t* message;  // the message shown, or nullptr
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UrlCase. Without it a failing row would be printed as raw bytes instead of its address.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.address).toStdString();
}

class OpenUrlTable : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrlTable, OpensOnlyWhatIsSafeAndNotAnAdvertisement) {
    const UrlCase& c = GetParam();
    testing::ScriptedInteraction ui;
    // Both lists below are compared whole, so a second open or an extra message fails the row as
    // well.
    EXPECT_EQ(openUrl(ui, QString::fromUtf16(c.address)), c.opened != nullptr);
    EXPECT_EQ(ui.openedUrls, c.opened ? QStringList{QString::fromUtf16(c.opened)} : QStringList());
    EXPECT_EQ(ui.messages, c.message ? QStringList{QString::fromUtf16(c.message)} : QStringList());
}

const char16_t kAd[] = u"Unable to open URL\nIt appears to be a PPC advertisement.";
const char16_t kNotWeb[] = u"Unable to open URL\nOnly http, https and ftp addresses can be opened.";

// Several rows mark a limit by a near miss. A colon followed by digits is a port and is opened,
// while "example.com:evil" is refused; a bare name needs a dot, so "localhost" is refused. The
// advertisement rows depend on host and path together: "pagead" in a search query, on another
// host, or on a host that merely ends in an engine's name is still opened, and capitals as in
// "PageAd" do not get an advertisement through.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTable,
    ::testing::Values(
        // Trimmed, spaces encoded, schemes kept, bare host names taken as http.
        UrlCase{u"  https://example.com/a b c \t\n", u"https://example.com/a%20b%20c", nullptr},
        UrlCase{u"HTTP://Example.com", u"HTTP://Example.com", nullptr},
        UrlCase{u"ftp://ftp.example.org/pub/", u"ftp://ftp.example.org/pub/", nullptr},
        UrlCase{u"www.example.com", u"http://www.example.com", nullptr},
        UrlCase{u"example.co.uk:8080/x?y#z", u"http://example.co.uk:8080/x?y#z", nullptr},
        UrlCase{u"b\u00FCcher.de", u"http://b\u00FCcher.de", nullptr},
        UrlCase{u"", nullptr, u"No URL Specified"}, UrlCase{u" \t ", nullptr, u"No URL Specified"},
        // Paid-listing clicks of the three engines, and their ordinary pages.
        UrlCase{u"http://www.google.com/pagead/aclk?sa=L", nullptr, kAd},
        UrlCase{u"https://www.google.co.uk/url?sa=t&url=x", nullptr, kAd},
        UrlCase{u"www.googleadservices.com/pagead/aclk", nullptr, kAd},
        UrlCase{u"http://ad.doubleclick.net/PageAd/x", nullptr, kAd},
        UrlCase{u"http://g.msn.com/0AD0000J/act2.aspx?x=1", nullptr, kAd},
        UrlCase{u"http://rds.yahoo.com/S=1/**http%3a//rc12.overture.com/d/sr", nullptr, kAd},
        UrlCase{u"https://www.google.com/search?q=pagead",
                u"https://www.google.com/search?q=pagead", nullptr},
        UrlCase{u"http://example.com/pagead/x", u"http://example.com/pagead/x", nullptr},
        UrlCase{u"http://notgoogle.com/pagead/", u"http://notgoogle.com/pagead/", nullptr},
        UrlCase{u"http://www.bing.com/search?q=act2", u"http://www.bing.com/search?q=act2",
                nullptr},
        // Anything that is not a web address never reaches the desktop.
        UrlCase{u"file:///etc/passwd", nullptr, kNotWeb},
        UrlCase{u"javascript:alert(document.cookie)", nullptr, kNotWeb},
        UrlCase{u"mailto:me@example.com", nullptr, kNotWeb},
        UrlCase{u"/usr/bin/xterm", nullptr, kNotWeb},
        UrlCase{u"C:\\Windows\\notepad.exe", nullptr, kNotWeb},
        UrlCase{u"\\\\server\\share\\x.htm", nullptr, kNotWeb},
        UrlCase{u"localhost", nullptr, kNotWeb}, UrlCase{u"example.com:evil", nullptr, kNotWeb}));

TEST(OpenUrl, SaysSoWhenTheDesktopCannotOpen) {
    testing::ScriptedInteraction ui;
    // Makes the scripted desktop report failure. The address is still recorded as asked for, so
    // this differs from a refusal, where openedUrls stays empty.
    ui.desktopOpens = false;
    EXPECT_FALSE(openUrl(ui, u"example.com"_s));
    EXPECT_EQ(ui.openedUrls, QStringList{u"http://example.com"_s});
    EXPECT_EQ(ui.messages, QStringList{u"Unable to open URL\nhttp://example.com\nNo web browser "
                                       u"could be started."_s});
}

}  // namespace
}  // namespace zantry
