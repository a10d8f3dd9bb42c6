/*
 * Downloads one file over FTP with a blocking libcurl transfer. The address is first split into
 * credentials, server and path, and the URL given to libcurl is rebuilt from the server and path
 * alone, with the credentials passed as separate options. Received bytes go through a write
 * callback into a QSaveFile, which is committed after a complete transfer and cancelled otherwise,
 * so a failed fetch leaves an existing local file as it was.
 */
#include "import/FtpFetch.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

#include "core/SafeSave.h"
#include "import/CurlSupport.h"
#include "import/HtmlEntities.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

constexpr qsizetype kSchemeLength = 6;  // "ftp://"

struct Sink {
    QSaveFile* file;
    bool failed = false;
};

// libcurl treats a return value other than the byte count as an error and ends the transfer. The
// flag lets ftpFetch() tell a disk error from a network one.
size_t writeToFile(char* data, size_t size, size_t count, void* sink) {
    auto& s = *static_cast<Sink*>(sink);
    const qint64 bytes = static_cast<qint64>(size * count);
    if (s.file->write(data, bytes) != bytes) {
        s.failed = true;
        return 0;
    }
    return static_cast<size_t>(bytes);
}

// Rounds up, so 1500 ms becomes 2 s and 1 ms becomes 1 s. A result of 0 would switch the low-speed
// check off.
long wholeSeconds(int ms) {
    return std::max<long>(1, (ms + 999) / 1000);
}

}  // namespace

FtpAddress parseFtpAddress(const QString& address) {
    FtpAddress a;
    const qsizetype pathAt = address.indexOf(u'/', std::min(kSchemeLength, address.size()));
    const qsizetype atSign = address.indexOf(u'@');
    // An at sign inside the path belongs to a file name; it does not end any credentials.
    const bool hasCredentials = atSign >= 0 && (pathAt < 0 || atSign < pathAt);
    if (hasCredentials) {
        if (const auto credentials = extractBetween(address, u"ftp://", u"@")) {
            // The first colon splits, so a password may contain further colons. Without a colon
            // both fields stay empty.
            const qsizetype colon = credentials->indexOf(u':');
            if (colon >= 0) {
                a.user = credentials->left(colon);
                a.password = credentials->mid(colon + 1);
            }
        }
        a.server = extractBetween(address, u"@", u"/").value_or(QString());
    } else {
        // Without credentials the server is what follows the scheme.
        a.server = extractBetween(address, u"ftp://", u"/").value_or(QString());
    }
    const QString rest = address.mid(kSchemeLength);
    const qsizetype slash = rest.indexOf(u'/');
    a.path = slash >= 0 ? rest.mid(slash) : QString();
    return a;
}

FtpFetchResult ftpFetch(const QString& address, const QString& localPath, int timeoutMs) {
    FtpFetchResult result;
    const FtpAddress a = parseFtpAddress(address);
    const QStringList secrets{a.password};
    curlsupport::ensureGlobalInit();
    CURL* easy = curl_easy_init();
    if (!easy) {
        result.errorText = QString::fromUtf8(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        return result;
    }
    // The slashes stay as path separators and other reserved characters are escaped. A "%20"
    // already in the path becomes "%2520" and so names a file with a literal "%20".
    const QByteArray url = "ftp://" + a.server.toUtf8() + QUrl::toPercentEncoding(a.path, "/");
    const QByteArray user = a.user.toUtf8();
    const QByteArray password = a.password.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QSaveFile file(localPath);
    Sink sink{&file};

    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    if (!a.user.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    }
    // A timeout of 30000 ms gives each stage 10000 ms. Below 3 ms the stage is 0 and libcurl's own
    // defaults apply.
    const int stage = timeoutMs / 3;
    if (stage > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(stage));
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, wholeSeconds(stage));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, wholeSeconds(stage));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &writeToFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);

    // Opening comes before the transfer, so an unwritable target is reported without contacting
    // the server.
    if (!file.open(QIODevice::WriteOnly)) {
        result.errorText = file.errorString();
        curl_easy_cleanup(easy);
        return result;
    }
    const CURLcode code = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    if (code == CURLE_OK && !sink.failed) {
        result.fetched = commitSafely(file);
        if (!result.fetched) {
            result.errorText = file.errorString();
        }
        return result;
    }
    file.cancelWriting();
    // The file's own error says more than the write error libcurl reports after the callback stops
    // it. A file missing on the server leaves the text empty, which is how the caller tells that
    // case from a failure.
    if (sink.failed) {
        result.errorText = file.errorString();
    } else if (code != CURLE_REMOTE_FILE_NOT_FOUND) {
        result.errorText = curlsupport::failureText(code, errorBuffer, secrets);
    }
    return result;
}

}  // namespace zantry
