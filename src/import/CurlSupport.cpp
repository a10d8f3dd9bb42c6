/*
 * Opens libcurl at run time and hands out its functions as a table of pointers, then helps callers
 * set up a handle and word a failure. curl() runs load() once and keeps the outcome, success or
 * error, so the first call decides for the whole process. The other two functions work through the
 * table that curl() returned, so they need its result to be non-null.
 */
#include "import/CurlSupport.h"

#include <QByteArray>
#include <QLibrary>

namespace zantry::curlsupport {

namespace {

constexpr qsizetype kMaxFailureChars = 1024;

struct Loaded {
    CurlApi api{};
    bool ok = false;
    QString error;
};

// The names libcurl's builds go by: the soname of the ABI these headers describe, and on
// Windows the DLL names of the common builds.
bool openLibrary(QLibrary& library) {
#ifdef Q_OS_WIN
    for (const char16_t* name : {u"libcurl", u"libcurl-x64", u"curl"}) {
        library.setFileName(QString::fromUtf16(name));
        if (library.load()) {
            return true;
        }
    }
    return false;
#else
    // On Linux this asks for libcurl.so.4, so the unversioned development link is not needed.
    library.setFileNameAndVersion(QStringLiteral("curl"), 4);
    return library.load();
#endif
}

template <typename F>
bool resolve(QLibrary& library, F& slot, const char* name, QString& missing) {
    slot = reinterpret_cast<F>(library.resolve(name));
    // The first absent name is kept, so the message names one function even when several are
    // missing.
    if (!slot && missing.isEmpty()) {
        missing = QString::fromLatin1(name);
    }
    return slot != nullptr;
}

Loaded load() {
    Loaded l;
    // Never unloaded: handles and the global state live until the program ends.
    static QLibrary library;
    if (!openLibrary(library)) {
        l.error = translated(kCurlMissing).arg(library.errorString());
        return l;
    }
    QString missing;
    CurlApi& a = l.api;
    resolve(library, a.easyInit, "curl_easy_init", missing);
    resolve(library, a.easyCleanup, "curl_easy_cleanup", missing);
    resolve(library, a.easyReset, "curl_easy_reset", missing);
    resolve(library, a.easySetopt, "curl_easy_setopt", missing);
    resolve(library, a.easyGetinfo, "curl_easy_getinfo", missing);
    resolve(library, a.easyStrerror, "curl_easy_strerror", missing);
    resolve(library, a.multiInit, "curl_multi_init", missing);
    resolve(library, a.multiCleanup, "curl_multi_cleanup", missing);
    resolve(library, a.multiAddHandle, "curl_multi_add_handle", missing);
    resolve(library, a.multiRemoveHandle, "curl_multi_remove_handle", missing);
    resolve(library, a.multiPerform, "curl_multi_perform", missing);
    resolve(library, a.multiPoll, "curl_multi_poll", missing);
    resolve(library, a.multiInfoRead, "curl_multi_info_read", missing);
    resolve(library, a.multiStrerror, "curl_multi_strerror", missing);
    resolve(library, a.slistAppend, "curl_slist_append", missing);
    resolve(library, a.slistFreeAll, "curl_slist_free_all", missing);
    decltype(&curl_global_init) globalInit = nullptr;
    resolve(library, globalInit, "curl_global_init", missing);
    if (!missing.isEmpty()) {
        // A libcurl older than the one built against lacks a function the client calls.
        l.error = translated(kCurlMissing)
                      .arg(QStringLiteral("%1: no %2").arg(library.fileName(), missing));
        return l;
    }
    // Runs after the lookups have succeeded, because globalInit may be null until then, and before
    // a caller can make a handle, because the table is handed out only when ok is true.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        l.error = translated(kCurlMissing).arg(QStringLiteral("curl_global_init failed"));
        return l;
    }
    l.ok = true;
    return l;
}

}  // namespace

const CurlApi* curl(QString* error) {
    // One thread initializes this static while others wait. A failed load is remembered too: later
    // calls return null with the same error and do not try again.
    static const Loaded loaded = load();
    if (!loaded.ok && error) {
        *error = loaded.error;
    }
    return loaded.ok ? &loaded.api : nullptr;
}

void useCertificateStore(const CurlApi& api, CURL* handle) {
    for (const char* name : {"CURL_CA_BUNDLE", "SSL_CERT_FILE"}) {
        const QByteArray path = qgetenv(name);
        if (!path.isEmpty()) {
            // libcurl copies the string, so path may go out of scope. curl_easy_reset clears the
            // option, so a handle that was reset needs this call again.
            api.easySetopt(handle, CURLOPT_CAINFO, path.constData());
            return;
        }
    }
}

QString failureText(const CurlApi& api, CURLcode code, const char* detail,
                    const QStringList& secrets) {
    QString text = detail && *detail ? QString::fromUtf8(detail).trimmed()
                                     : QString::fromUtf8(api.easyStrerror(code));
    // Secrets are replaced before the text is cut, since a cut through a password would leave a
    // part that no longer matches.
    for (const QString& secret : secrets) {
        // Replacing an empty string would put *** between the characters.
        if (!secret.isEmpty()) {
            text.replace(secret, QStringLiteral("***"));
        }
    }
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return text.left(kMaxFailureChars);
}

}  // namespace zantry::curlsupport
