#pragma once

#include <QString>
#include <QStringList>

#include <curl/curl.h>

#include "core/Translation.h"

namespace zantry::curlsupport {

// libcurl is opened on the first transfer instead of being linked: it brings some thirty
// libraries of its own (TLS, Kerberos, LDAP, SSH...), whose loading was most of the start-up of
// every command, the many that never touch the network included. These are the functions the
// download client calls, taken from the library once it is open.
struct CurlApi {
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_reset) easyReset;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_strerror) multiStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

// Why a transfer could not start; %1 is the loader's own explanation.
inline constexpr const char* kCurlMissing =
    ZANTRY_TR_NOOP("Downloads need libcurl, which could not be loaded: %1");

// libcurl, opened and its global state set up once, from whichever thread asks first; null when
// it cannot be loaded, and then `error` (when given) says why, in the words of kCurlMissing.
const CurlApi* curl(QString* error = nullptr);

// Certificates are checked against CURL_CA_BUNDLE, else SSL_CERT_FILE, else the system's store:
// libcurl itself only knows the path compiled into it.
void useCertificateStore(const CurlApi& api, CURL* handle);

// One line for a failed transfer: libcurl's detailed text when it gave one, at most 1024
// characters, with every secret blanked out so that no password reaches a status line or log.
QString failureText(const CurlApi& api, CURLcode code, const char* detail,
                    const QStringList& secrets);

}  // namespace zantry::curlsupport
