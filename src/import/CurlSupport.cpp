/*
 * Shared helpers for libcurl transfers: one-time library start-up, the choice of certificate file,
 * and error text fit to show.
 */
#include "import/CurlSupport.h"

#include <QByteArray>

#include <mutex>

namespace zantry::curlsupport {

namespace {

constexpr qsizetype kMaxFailureChars = 1024;

}  // namespace

void ensureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void useCertificateStore(CURL* handle) {
    for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        const QByteArray path = qgetenv(name);
        if (!path.isEmpty()) {
            // CURL_CA_BUNDLE wins over SSL_CERT_FILE; with neither set, libcurl keeps its default.
            // libcurl copies the string, so path may go out of scope.
            curl_easy_setopt(handle, CURLOPT_CAINFO, path.constData());
            return;
        }
    }
}

QString failureText(CURLcode code, const char* detail, const QStringList& secrets) {
    QString text = detail && *detail ? QString::fromUtf8(detail).trimmed()
                                     : QString::fromUtf8(curl_easy_strerror(code));
    for (const QString& secret : secrets) {
        if (!secret.isEmpty()) {
            text.replace(secret, QStringLiteral("***"));
        }
    }
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    // Cut only after the secrets are replaced; cutting first could leave part of one at the end,
    // unmatched.
    return text.left(kMaxFailureChars);
}

}  // namespace zantry::curlsupport
