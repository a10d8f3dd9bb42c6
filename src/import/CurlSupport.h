#pragma once

#include <QString>
#include <QStringList>

#include <curl/curl.h>

namespace zantry::curlsupport {

// libcurl's global state is set up once, from whichever thread asks first, before any handle.
void ensureGlobalInit();

// Certificates are checked against CURL_CA_BUNDLE, else SSL_CERT_FILE, else the system's store:
// libcurl itself only knows the path compiled into it.
void useCertificateStore(CURL* handle);

// One line for a failed transfer: libcurl's detailed text when it gave one, at most 1024
// characters, with every secret blanked out so that no password reaches a status line or log.
QString failureText(CURLcode code, const char* detail, const QStringList& secrets);

}  // namespace zantry::curlsupport
