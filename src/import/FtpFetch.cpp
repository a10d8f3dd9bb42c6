/*
 * Fetches one file over FTP into a SafeSaveFile that is committed only after the transfer has
 * ended well. The address is split into credentials, server and path, then a libcurl handle is
 * driven by a polling loop on the calling thread. Callbacks and loop share one Sink: replies give
 * the announced size, body blocks are counted and written, and both restart the silence clock that
 * the loop checks. A failure noted in the Sink outranks libcurl's own code, and a result with
 * neither success nor text means the server has no such file.
 */
#include "import/FtpFetch.h"

#include <QDateTime>
#include <QScopeGuard>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>

#include "core/SafeSave.h"
#include "import/CurlSupport.h"
#include "import/HtmlEntities.h"
#include "import/HttpJob.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

constexpr qsizetype kSchemeLength = 6;  // "ftp://"
// Longest single wait, so also about how long an abort can go unnoticed on a quiet connection.
constexpr int kPollMs = 50;

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// libcurl calls back from inside multiPerform, on the fetching thread, so nothing here needs a
// lock. ftpFetch fills the fields by position; adding or moving one means changing that line too.
struct Sink {
    SafeSaveFile* file;
    const FtpFetchOptions* options;
    qint64 written = 0;
    qint64 spaceLeft = -1;  // -1: not known
    qint64 announced = -1;  // the size a "213" reply gave
    qint64 markMs = 0;      // when the server last sent anything
    // Set before a callback returns 0, or by the loop; once it is not empty the fetch has failed.
    QString failure;
};

// Every reply on the control connection passes here; the size reply says what is coming.
size_t onReply(char* data, size_t size, size_t count, void* sink) {
    auto& s = *static_cast<Sink*>(sink);
    const QByteArrayView line(data, static_cast<qsizetype>(size * count));
    s.markMs = nowMs();
    // "213 5000" announces 5000 bytes; a text that is no number, or a negative one, leaves the
    // size unknown.
    if (line.startsWith("213 ")) {
        bool ok = false;
        const qint64 n = line.sliced(4).trimmed().toLongLong(&ok);
        s.announced = ok && n >= 0 ? n : -1;
    }
    return size * count;
}

// Limits are checked before writing, so a block that would cross one is not written at all: with a
// limit of 1000 and 900 written, 100 bytes pass and 101 are refused. Returning 0 makes libcurl end
// the transfer.
size_t writeToFile(char* data, size_t size, size_t count, void* sink) {
    auto& s = *static_cast<Sink*>(sink);
    const qint64 bytes = static_cast<qint64>(size * count);
    s.markMs = nowMs();
    const qint64 limit = s.options->maxBytes;
    if (limit > 0 && s.written + bytes > limit) {
        s.failure = translated(HttpJob::kTooLarge).arg(limit);
        return 0;
    }
    if (s.spaceLeft >= 0 && s.written + bytes > s.spaceLeft) {
        s.failure = translated(HttpJob::kNoSpace).arg(s.spaceLeft);
        return 0;
    }
    if (s.file->write(data, bytes) != bytes) {
        s.failure = s.file->errorString();
        return 0;
    }
    s.written += bytes;
    if (s.options->progressed) {
        s.options->progressed(s.written);
    }
    return static_cast<size_t>(bytes);
}

// Rounds up, so that libcurl's limit is not shorter than the loop's own: 1500 ms gives 2 seconds
// and 1 ms gives 1.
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
            // Split at the first colon, so a password may itself contain colons.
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
    // Cut from the address as written; unlike the other parts, the path is not entity-decoded.
    const QString rest = address.mid(kSchemeLength);
    const qsizetype slash = rest.indexOf(u'/');
    a.path = slash >= 0 ? rest.mid(slash) : QString();
    return a;
}

FtpFetchResult ftpFetch(const QString& address, const QString& localPath, int timeoutMs) {
    FtpFetchOptions options;
    options.timeoutMs = timeoutMs;
    return ftpFetch(address, localPath, options);
}

FtpFetchResult ftpFetch(const QString& address, const QString& localPath,
                        const FtpFetchOptions& options) {
    FtpFetchResult result;
    const FtpAddress a = parseFtpAddress(address);
    // libcurl answers an address ending in '/' with the folder's listing, which is no list.
    if (a.path.isEmpty() || a.path.endsWith(u'/')) {
        result.errorText = translated(kFtpFolder);
        return result;
    }
    const QStringList secrets{a.password};
    const curlsupport::CurlApi* api = curlsupport::curl(&result.errorText);
    if (!api) {
        return result;
    }
    CURL* easy = api->easyInit();
    CURLM* multi = api->multiInit();
    curl_slist* preQuote = nullptr;
    // Runs on each return from here on, also when a handle is null, which these calls accept. It
    // captures by reference, so a list appended later is freed as well.
    const auto cleanup = qScopeGuard([&] {
        api->multiCleanup(multi);
        api->easyCleanup(easy);
        api->slistFreeAll(preQuote);
    });
    if (!easy || !multi) {
        result.errorText = QString::fromUtf8(api->easyStrerror(CURLE_OUT_OF_MEMORY));
        return result;
    }
    // Slashes stay and the rest is taken literally: "/a b#1" becomes "/a%20b%231", and a percent
    // sign is itself encoded.
    const QByteArray url = "ftp://" + a.server.toUtf8() + QUrl::toPercentEncoding(a.path, "/");
    const QByteArray user = a.user.toUtf8();
    const QByteArray password = a.password.toUtf8();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    SafeSaveFile file(localPath);
    Sink sink{&file, &options, 0, -1, -1, 0, QString()};

    api->easySetopt(easy, CURLOPT_URL, url.constData());
    api->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    // Signals are process-wide, and this may run on a worker thread.
    api->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    api->easySetopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    // libcurl would stop at the announced size and drop the rest unseen: the file is read to
    // its real end and compared with the announcement here.
    api->easySetopt(easy, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    // That also drops libcurl's own SIZE command: it is sent here, and a server without it
    // ("*") still serves the file. A name that could end the command line is not asked about.
    const QString name = a.path.mid(a.path.lastIndexOf(u'/') + 1);
    const bool plainName =
        std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
    // Only the last part of the path is sent, because libcurl has by then changed into the file's
    // folder.
    const QByteArray sizeCommand = "*SIZE " + name.toUtf8();
    if (plainName) {
        preQuote = api->slistAppend(nullptr, sizeCommand.constData());
    }
    api->easySetopt(easy, CURLOPT_PREQUOTE, preQuote);
    if (!a.user.isEmpty()) {
        api->easySetopt(easy, CURLOPT_USERNAME, user.constData());
        api->easySetopt(easy, CURLOPT_PASSWORD, password.constData());
    }
    // 30000 ms gives stages of 10000 ms; a negative timeout counts as 0, which sets no limit.
    const int stage = std::max(options.timeoutMs, 0) / 3;
    if (stage > 0) {
        api->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(stage));
        api->easySetopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, wholeSeconds(stage));
    }
    api->easySetopt(easy, CURLOPT_HEADERFUNCTION, &onReply);
    api->easySetopt(easy, CURLOPT_HEADERDATA, &sink);
    api->easySetopt(easy, CURLOPT_WRITEFUNCTION, &writeToFile);
    api->easySetopt(easy, CURLOPT_WRITEDATA, &sink);

    // Opened before any network traffic, so a target that cannot be written fails without
    // contacting the server.
    if (!file.open(QIODevice::WriteOnly)) {
        result.errorText = file.errorString();
        return result;
    }
    // For a file written in place spaceLeft stays -1, and a full disk shows up as a failed write
    // instead.
    if (!file.writesInPlace()) {
        sink.spaceLeft = freeBytesFor(localPath);
    }
    sink.markMs = nowMs();
    api->multiAddHandle(multi, easy);
    for (;;) {
        int running = 0;
        const CURLMcode mc = api->multiPerform(multi, &running);
        if (mc != CURLM_OK) {
            sink.failure = QString::fromUtf8(api->multiStrerror(mc));
            break;
        }
        // Tested before the abort flag, so a transfer that has already ended is not reported as
        // aborted.
        if (running == 0) {
            break;
        }
        if (options.abort && options.abort->load()) {
            sink.failure = translated(HttpJob::kAborted);
            break;
        }
        // The same rule as over HTTP: a third of the timeout may pass without a byte.
        if (stage > 0 && nowMs() - sink.markMs > stage) {
            sink.failure = translated(HttpJob::kTimedOut).arg(stage);
            break;
        }
        api->multiPoll(multi, nullptr, 0, stage > 0 ? std::min(kPollMs, stage) : kPollMs, nullptr);
    }
    // Stays CURLE_OK when the loop broke off early; sink.failure tells of the failure then.
    CURLcode code = CURLE_OK;
    int queued = 0;
    while (CURLMsg* msg = api->multiInfoRead(multi, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
            code = msg->data.result;
        }
    }
    api->multiRemoveHandle(multi, easy);
    // 5000 bytes announced and 4800 written is a failure; without an announcement (-1) nothing is
    // compared.
    if (sink.failure.isEmpty() && code == CURLE_OK && sink.announced >= 0 &&
        sink.announced != sink.written) {
        sink.failure = translated(kFtpSizeMismatch).arg(sink.announced).arg(sink.written);
    }
    if (sink.failure.isEmpty() && code == CURLE_OK) {
        result.fetched = commitSafely(file);
        if (!result.fetched) {
            result.errorText = file.errorString();
        }
        return result;
    }
    file.cancelWriting();
    // After a refused block libcurl knows only of a write error, so the Sink's text goes first. A
    // missing file leaves the text empty, which HttpJob::run turns into kNotOnServer.
    if (!sink.failure.isEmpty()) {
        result.errorText = sink.failure;
    } else if (code != CURLE_REMOTE_FILE_NOT_FOUND) {
        result.errorText = curlsupport::failureText(*api, code, errorBuffer, secrets);
    }
    return result;
}

}  // namespace zantry
