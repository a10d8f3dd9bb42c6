/*
 * Runs one download on a worker thread and reports it through Qt signals. start() stores the
 * request and launches run(), which hands an FTP address with a target file to ftpFetch and
 * everything else to a Transfer. The Transfer makes one perform() call per request and follows
 * redirects itself, while libcurl's callbacks collect the headers and pass the body on, to be
 * decoded into a string or written to a file. The worker writes its results into the job without a
 * lock, so they are to be read after it has ended; the abort and notify flags are atomics that it
 * polls.
 */
#include "import/HttpJob.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>

#include <curl/curl.h>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <memory>

#include "app/SettingsStore.h"
#include "core/SafeSave.h"
#include "import/Charset.h"
#include "import/CurlSupport.h"
#include "import/FtpFetch.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

// Bounds how long an abort or a timeout goes unnoticed while the connection is quiet.
constexpr int kPollMs = 50;
// Limits progress signals to about 25 a second; the last one is sent regardless.
constexpr qint64 kProgressIntervalMs = 40;

struct StatusName {
    int code;
    const char* text;
};

constexpr StatusName kStatusNames[] = {
    {HttpJob::kResolving, ZANTRY_TR_NOOP("Looking up server")},
    {HttpJob::kResolved, ZANTRY_TR_NOOP("Server located")},
    {HttpJob::kConnecting, ZANTRY_TR_NOOP("Connecting to server")},
    {HttpJob::kConnected, ZANTRY_TR_NOOP("Connected to server")},
    {HttpJob::kSending, ZANTRY_TR_NOOP("Sending request to server")},
    {HttpJob::kSent, ZANTRY_TR_NOOP("Request sent to server")},
    {HttpJob::kClosing, ZANTRY_TR_NOOP("Closing connection")},
    {HttpJob::kClosed, ZANTRY_TR_NOOP("Connection closed")},
};

// Without settings, or with a blank agent, the default is used. Whether the text ends in a line
// break does not matter, since setOptions skips empty parts when it splits it.
QString buildRequestHeaders(const SettingsStore* settings) {
    const QString agent = settings ? kUserAgentSetting.get(*settings).trimmed() : QString();
    return u"Accept: */*\r\nUser-Agent: "_s +
           (agent.isEmpty() ? QString::fromLatin1(HttpJob::kDefaultUserAgent) : agent + u"\r\n"_s);
}

// The rest of the first "Location: " (or else "location: ") header line.
std::optional<QString> locationOf(const QString& headers) {
    qsizetype at = headers.indexOf(u"Location: "_s);
    if (at < 0) {
        at = headers.indexOf(u"location: "_s);
    }
    if (at < 0) {
        return std::nullopt;
    }
    // Both spellings are 10 characters long, so one offset serves either.
    const qsizetype start = at + 10;
    qsizetype end = headers.indexOf(u'\n', start);
    if (end < 0) {
        end = headers.size();
    }
    QString target = headers.mid(start, end - start);
    // The line was cut at the line feed, so a carriage return may remain; left in, it would become
    // part of the address.
    if (target.endsWith(u'\r')) {
        target.chop(1);
    }
    return target;
}

// The value of the first header called `name` in a raw header block, ignoring case.
QString headerValue(const QString& headers, QStringView name) {
    for (QStringView line : QStringView(headers).split(u"\r\n"_s)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            return line.mid(colon + 1).trimmed().toString();
        }
    }
    // A missing header and one without a value look alike to callers; a Content-Length then reads
    // as 0.
    return QString();
}

// Where a redirect from `from` (fetched over https when `secure`) to `target` leads.
QString redirectedUrl(const QUrl& from, bool secure, const QString& target) {
    bool nextSecure = secure;
    if (target.startsWith(u"https://"_s)) {
        nextSecure = true;
    } else if (target.startsWith(u"http://"_s)) {
        nextSecure = false;
    }
    if (target.startsWith(u"http"_s)) {
        // Used as written: run() checks its scheme and host on the next pass like those of the
        // first address.
        return target;
    }
    if (target.startsWith(u"../"_s) || target.startsWith(u'/')) {
        // The port stays with the server: a list served on its own port redirects there.
        const QString origin = (nextSecure ? u"https://"_s : u"http://"_s) + from.authority();
        return origin + (target.startsWith(u'/') ? target : target.mid(2));
    }
    // Resolved against the object's folder, as a browser does.
    return from.resolved(QUrl(target, QUrl::TolerantMode)).toString();
}

// The Last-Modified date. HTTP writes its dates in GMT, a zone name Qt's RFC 2822 parser does
// not take, so every real server's date would read as none.
QDateTime lastModifiedOf(const QString& headers) {
    // "05:00:00 GMT" at the end becomes "05:00:00 +0000". Without the header the returned date is
    // invalid, which callers test for.
    QString value = headerValue(headers, u"Last-Modified");
    if (value.endsWith(u" GMT"_s, Qt::CaseInsensitive)) {
        value.replace(value.size() - 3, 3, u"+0000"_s);
    }
    return QDateTime::fromString(value, Qt::RFC2822Date);
}

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

bool isFtpAddress(const QString& url) {
    return url.startsWith(u"ftp://"_s, Qt::CaseInsensitive);
}

// A Transfer-Encoding other than chunked: libcurl would inflate it unasked, so that a small
// response could fill the disk.
std::optional<QString> unaskedTransferCoding(QByteArrayView line) {
    // Gets each header line in turn. "Transfer-Encoding: gzip, chunked" returns "gzip"; "chunked"
    // alone, blank parts and other headers return nothing.
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || QLatin1StringView(line.first(colon).trimmed())
                             .compare(u"Transfer-Encoding"_s, Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    for (QByteArrayView coding : line.sliced(colon + 1).toByteArray().split(',')) {
        coding = coding.trimmed();
        if (!coding.isEmpty() &&
            QLatin1StringView(coding).compare(u"chunked"_s, Qt::CaseInsensitive) != 0 &&
            QLatin1StringView(coding).compare(u"identity"_s, Qt::CaseInsensitive) != 0) {
            return QString::fromLatin1(coding);
        }
    }
    return std::nullopt;
}

}  // namespace

// A setting below 1 falls back to the default, so it cannot be used to switch the limit off.
qint64 maxDownloadBytes(const SettingsStore& settings) {
    qint32 mb = kMaxDownloadSetting.get(settings);
    if (mb < 1) {
        mb = kMaxDownloadSetting.defaultValue();
    }
    // Widened before multiplying: 4096 MB is 4294967296 bytes, more than 32 bits hold.
    return qint64(mb) * 1024 * 1024;
}

// Asks about the folder, because the file itself need not exist yet. Callers take -1 as unknown
// and skip their check.
qint64 freeBytesFor(const QString& path) {
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// Does for a head and body already in memory what the callbacks do for a live response, with the
// same helpers. A change to onHeader, beginBody or takeChunk must be repeated here, or the two
// will read the same response differently.
HttpJob::ResponseView HttpJob::inspectResponse(const QString& url, QByteArrayView head,
                                               QByteArrayView body) {
    ResponseView view;
    // Line by line, as onHeader is handed the head.
    for (qsizetype at = 0; at < head.size();) {
        const qsizetype lf = head.indexOf('\n', at);
        // A last line without a line feed is still taken, up to the end of the head.
        const qsizetype end = lf < 0 ? head.size() : lf + 1;
        const QByteArrayView line = head.sliced(at, end - at);
        at = end;
        // A new status line starts a new head, so after "100 Continue" only the real response's
        // headers remain.
        if (line.startsWith("HTTP/")) {
            view.headers.clear();
        }
        view.headers += QString::fromLatin1(line);
    }
    view.location = locationOf(view.headers);
    const QUrl parsed(url, QUrl::TolerantMode);
    if (view.location && parsed.isValid()) {
        view.redirectUrl = redirectedUrl(parsed, url.contains(u"https://"_s), *view.location);
    }
    const QDateTime modified = lastModifiedOf(view.headers);
    if (modified.isValid()) {
        view.lastModified = modified;
    }
    // A missing, unreadable or negative length becomes 0.
    view.contentLength =
        std::max<qint64>(0, headerValue(view.headers, u"Content-Length").toLongLong());
    // As takeChunk decodes a page: the head's charset, else the first chunk's, else UTF-8.
    const int declared = detectCharset(view.headers.toLatin1());
    std::optional<CharsetDecoder> decoder;
    // The step matters beyond speed: the charset is looked for in the first piece only, so its
    // size must match the one takeBody uses.
    for (qsizetype at = 0; at < body.size(); at += kChunkBytes) {
        const QByteArrayView chunk = body.sliced(at, std::min(kChunkBytes, body.size() - at));
        if (!decoder) {
            const int codePage = declared != 0 ? declared : detectCharset(chunk);
            decoder.emplace(codePage != 0 ? codePage : kCodePageUtf8);
        }
        view.content += decoder->decode(chunk);
    }
    // An empty body never made a decoder, so content and code page keep their initial values.
    if (decoder) {
        view.content += decoder->finish();
        view.codePage = decoder->codePage();
    }
    return view;
}

// One run of the request loop: the easy handle, reused from hop to hop so that its connections
// are too, the body's destination, and the clocks of the three timeouts.
class HttpJob::Transfer {
public:
    explicit Transfer(HttpJob& job) : job_(job), api_(curlsupport::curl(&loadError_)) {
        if (api_) {
            easy_ = api_->easyInit();
            multi_ = api_->multiInit();
        }
    }
    // endBody() lets go of file_ once it has tried to commit it, so a file still held here belongs
    // to a failed or aborted download. Closing the remaining connections can call onCloseSocket,
    // which still needs this object and the job.
    ~Transfer() {
        if (file_) {
            file_->cancelWriting();
        }
        if (api_) {
            api_->slistFreeAll(headerList_);
            api_->multiCleanup(multi_);
            api_->easyCleanup(easy_);
        }
    }
    // libcurl holds this object's address for its callbacks, and the handles have a single owner.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // The error text, empty on success.
    QString run();

private:
    // When failure is not empty, run() returns it and does not look at the rest.
    struct Response {
        long status = 0;
        QString headers;
        QString failure;
    };

    Response perform(const QByteArray& url);
    void setOptions(const QByteArray& url);
    // The body's destination is settled when the headers of a 200 response are complete.
    bool beginBody();
    // Here and in takeChunk, false stops the transfer; bodyFailure_ or limitReached_ says why.
    bool takeBody(const char* data, qsizetype size);
    bool takeChunk(QByteArrayView chunk);
    QString endBody();
    void noteActivity(qint64 bytes);
    void reportProgress(bool last);

    static size_t onHeader(char* data, size_t size, size_t count, void* self);
    static size_t onBody(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
    static int onSocketReady(void* self, curl_socket_t, curlsocktype);
    static int onBeforeRequest(void* self, char*, char*, int, int);
    static int onCloseSocket(void* self, curl_socket_t socket);

    HttpJob& job_;
    // Must stay declared before api_, whose initializer passes its address to the loader.
    QString loadError_;
    const curlsupport::CurlApi* api_;
    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    // libcurl keeps only the pointer, so the list must live until the transfer is over; the next
    // setOptions or the destructor frees it.
    curl_slist* headerList_ = nullptr;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
    // CURLOPT_POSTFIELDS does not copy its data, so the body is kept here while it is being sent.
    QByteArray postBody_;

    // Per response.
    QString headers_;
    // Counts interim heads too, since only perform() resets it.
    qsizetype headerBytes_ = 0;
    bool sentReported_ = false;
    long status_ = 0;
    // Marks the error libcurl reports after onHeader returned 0 as an intended stop.
    bool stoppedAtHeaders_ = false;
    // Not cleared between requests: the first failure ends the run.
    QString bodyFailure_;
    // A page reached its limit; the transfer was cut off on purpose and counts as a success.
    bool limitReached_ = false;

    // The receive and send timeouts run per read: any byte that moves restarts them.
    qint64 markMs_ = 0;
    curl_off_t uploaded_ = 0;
    qint64 spaceLeft_ = -1;  // free bytes on the file's disk; -1 when not known

    std::unique_ptr<SafeSaveFile> file_;
    std::optional<CharsetDecoder> decoder_;
    // 0 when the head named no charset.
    int codePage_ = 0;
    qint64 bytesRead_ = 0;
    qint64 lastProgressMs_ = 0;
};

// Each pass checks the address, fetches it and then either returns or replaces it with the
// redirect's target, so the checks hold for redirected addresses as well.
QString HttpJob::Transfer::run() {
    if (!api_) {
        return loadError_;
    }
    if (!easy_ || !multi_) {
        return QString::fromUtf8(api_->easyStrerror(CURLE_OUT_OF_MEMORY));
    }
    QString url = job_.url_;
    // Declared outside the loop: one repeat is allowed for the whole run, not one per redirect.
    bool proxyRetried = false;
    for (int hops = 0;;) {
        if (url.size() >= kMaxUrlLength) {
            return translated(kUrlTooLong);
        }
        QUrl parsed(url, QUrl::TolerantMode);
        if (!parsed.isValid()) {
            return translated(kParseError);
        }
        // Only http, and https written in lower case, as the request flags were always set.
        const bool secure = url.contains(u"https://"_s);
        if (parsed.scheme() != u"http" && !(parsed.scheme() == u"https" && secure)) {
            return translated(kNotHttp);
        }
        if (parsed.host().isEmpty()) {
            return translated(kParseError);
        }
        // Credentials inside the address are not sent, nor kept anywhere.
        parsed.setUserInfo(QString());
        // A fragment has meaning only to the client and is not part of a request.
        const QByteArray wire = parsed.toEncoded(QUrl::RemoveFragment);

        Response r = perform(wire);
        if (!r.failure.isEmpty()) {
            return r.failure;
        }
        if (r.status == 401 || r.status == 407) {
            if (job_.proxyLogin_.isEmpty() || proxyRetried) {
                job_.responseHeaders_ = r.headers;
                return translated(kAccessDenied);
            }
            proxyRetried = true;
            r = perform(wire);
            if (!r.failure.isEmpty()) {
                return r.failure;
            }
            if (r.status == 401) {
                return translated(kAccessDenied);
            }
        }
        // Stored before the status is judged, so that the headers of an error response can be read
        // too.
        job_.responseHeaders_ = r.headers;
        // The body has already gone through the callbacks inside perform(); what remains is to
        // finish the decoder or commit the file.
        if (r.status == 200) {
            return endBody();
        }
        // Only these three are followed; a 304 or a 404 ends the run with its number in the text.
        if (r.status != 301 && r.status != 302 && r.status != 303) {
            return translated(kStatusError).arg(r.status);
        }

        const std::optional<QString> target = locationOf(r.headers);
        if (!target) {
            return translated(kNoLocation);
        }
        // Catches a page that redirects to its own full address. A longer circle, A to B to A,
        // ends at the hop limit instead.
        if (target->compare(url, Qt::CaseInsensitive) == 0) {
            return translated(kSameLocation);
        }
        // Kept before redirects are refused, so the target is known even when following it is an
        // error.
        job_.redirectLocation_ = *target;
        if (job_.redirectIsError_) {
            return translated(kRedirects);
        }
        // Counted before the comparison: a limit of 3 would allow three redirects and refuse the
        // fourth.
        if (++hops > kMaxRedirects) {
            return translated(kTooManyRedirects).arg(kMaxRedirects);
        }
        url = redirectedUrl(parsed, secure, *target);
    }
}

// Runs one request to its end. An abort outranks the other failures, then come the loop's own
// errors, the callbacks' text and last libcurl's code.
HttpJob::Transfer::Response HttpJob::Transfer::perform(const QByteArray& url) {
    Response r;
    // The decoder, the file and the byte counts are not reset: only a 200 response reads a body,
    // and it ends the run.
    headers_.clear();
    headerBytes_ = 0;
    sentReported_ = false;
    status_ = 0;
    stoppedAtHeaders_ = false;
    errorBuffer_[0] = '\0';
    markMs_ = nowMs();
    uploaded_ = 0;

    // Covers an abort that arrives between two requests, before anything of the next one is sent.
    if (job_.abortRequested_.load()) {
        r.failure = translated(kAborted);
        return r;
    }
    job_.notifyStatus(kResolving);
    setOptions(url);
    api_->multiAddHandle(multi_, easy_);
    const int stage = job_.stageTimeoutMs();
    for (;;) {
        int running = 0;
        const CURLMcode mc = api_->multiPerform(multi_, &running);
        if (mc != CURLM_OK) {
            r.failure = QString::fromUtf8(api_->multiStrerror(mc));
            break;
        }
        if (running == 0) {
            break;
        }
        if (job_.abortRequested_.load()) {
            r.failure = translated(kAborted);
            break;
        }
        // Header, body and upload bytes all move the mark, so a slow but steady transfer does not
        // time out; only silence does.
        if (stage > 0 && nowMs() - markMs_ > stage) {
            r.failure = translated(kTimedOut).arg(stage);
            break;
        }
        api_->multiPoll(multi_, nullptr, 0, stage > 0 ? std::min(kPollMs, stage) : kPollMs,
                        nullptr);
    }
    CURLcode result = CURLE_OK;
    int queued = 0;
    while (CURLMsg* msg = api_->multiInfoRead(multi_, &queued)) {
        if (msg->msg == CURLMSG_DONE) {
            result = msg->data.result;
        }
    }
    // The handle has to leave before it is added again for the next request. Its connection stays
    // in the multi handle's cache, ready for reuse.
    api_->multiRemoveHandle(multi_, easy_);
    // onProgress may have ended the transfer with a libcurl error, which gets the abort text here.
    // A transfer that finished just as the abort came counts as aborted too.
    if (job_.abortRequested_.load()) {
        r.failure = translated(kAborted);
    }
    if (!r.failure.isEmpty()) {
        return r;
    }
    // When a callback stops the transfer libcurl reports only a write error, so the callback's own
    // text goes first, and the two intended stops are not errors.
    if (!bodyFailure_.isEmpty()) {
        r.failure = bodyFailure_;
    } else if (result != CURLE_OK && !stoppedAtHeaders_ && !limitReached_) {
        r.failure = curlsupport::failureText(*api_, result, errorBuffer_,
                                             {job_.proxyLogin_, job_.proxyPassword_});
    } else if (status_ == 0) {
        // No complete head arrived, for example because the server closed the connection without
        // an answer.
        r.failure = QString::fromUtf8(api_->easyStrerror(CURLE_GOT_NOTHING));
    }
    r.status = status_;
    r.headers = headers_;
    return r;
}

// The reset clears the options but not the open connections, so each option must be set again for
// each request.
void HttpJob::Transfer::setOptions(const QByteArray& url) {
    api_->easyReset(easy_);
    api_->easySetopt(easy_, CURLOPT_URL, url.constData());
    api_->easySetopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    api_->easySetopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // run() follows redirects, so that its address checks and hop limit apply to each of them.
    api_->easySetopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    api_->easySetopt(easy_, CURLOPT_NOSIGNAL, 1L);
    api_->easySetopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    api_->easySetopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate's name match the host.
    api_->easySetopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    curlsupport::useCertificateStore(*api_, easy_);
    if (job_.stageTimeoutMs() > 0) {
        api_->easySetopt(easy_, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(job_.stageTimeoutMs()));
    }
    if (!job_.proxyLogin_.isEmpty()) {
        api_->easySetopt(easy_, CURLOPT_PROXYUSERNAME, job_.proxyLogin_.toUtf8().constData());
        api_->easySetopt(easy_, CURLOPT_PROXYPASSWORD, job_.proxyPassword_.toUtf8().constData());
        api_->easySetopt(easy_, CURLOPT_PROXYAUTH, CURLAUTH_ANY);
    }

    api_->slistFreeAll(headerList_);
    headerList_ = nullptr;
    QStringList names;
    // The first line of a name wins. The lines for a POST come last, so a Content-Type already
    // among the request headers is kept.
    QStringList lines = job_.requestHeaders_.split(u"\r\n"_s, Qt::SkipEmptyParts);
    if (!job_.postData_.isEmpty()) {
        lines.append(u"Content-Type: application/x-www-form-urlencoded"_s);
        // An empty value removes the header libcurl would add to larger bodies, and with it the
        // wait for "100 Continue".
        lines.append(u"Expect:"_s);
    }
    for (const QString& line : lines) {
        const QString name = line.section(u':', 0, 0).trimmed().toLower();
        if (names.contains(name)) {
            continue;
        }
        names.append(name);
        headerList_ = api_->slistAppend(headerList_, line.toUtf8().constData());
    }
    api_->easySetopt(easy_, CURLOPT_HTTPHEADER, headerList_);
    if (job_.postData_.isEmpty()) {
        api_->easySetopt(easy_, CURLOPT_HTTPGET, 1L);
    } else {
        postBody_ = encodeAnsi(job_.postData_);
        // With the size given, libcurl does not look for a terminating zero to find the body's
        // end.
        api_->easySetopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(postBody_.size()));
        api_->easySetopt(easy_, CURLOPT_POSTFIELDS, postBody_.constData());
    }

    api_->easySetopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    api_->easySetopt(easy_, CURLOPT_HEADERDATA, this);
    api_->easySetopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    api_->easySetopt(easy_, CURLOPT_WRITEDATA, this);
    // Despite its name this switches progress on; without it onProgress would not be called, and
    // upload bytes would not restart the clock.
    api_->easySetopt(easy_, CURLOPT_NOPROGRESS, 0L);
    api_->easySetopt(easy_, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    api_->easySetopt(easy_, CURLOPT_XFERINFODATA, this);
    api_->easySetopt(easy_, CURLOPT_SOCKOPTFUNCTION, &Transfer::onSocketReady);
    api_->easySetopt(easy_, CURLOPT_SOCKOPTDATA, this);
    api_->easySetopt(easy_, CURLOPT_PREREQFUNCTION, &Transfer::onBeforeRequest);
    api_->easySetopt(easy_, CURLOPT_PREREQDATA, this);
    api_->easySetopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &Transfer::onCloseSocket);
    api_->easySetopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
}

void HttpJob::Transfer::noteActivity(qint64 bytes) {
    // Only bytes that really moved restart the timeout.
    if (bytes > 0) {
        markMs_ = nowMs();
    }
}

// libcurl calls this once per header line, line end included. Returning 0 stops the transfer, and
// the field set just before tells perform() whether that was a failure.
size_t HttpJob::Transfer::onHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // The first reply line shows that the request has gone out; the flag limits the notice to one
    // per request.
    if (!t.sentReported_) {
        t.sentReported_ = true;
        t.job_.notifyStatus(kSent);
    }
    // Checked before the line is stored, so headers_ cannot grow past the limit.
    t.headerBytes_ += static_cast<qsizetype>(bytes);
    if (t.headerBytes_ > kMaxHeaderBytes) {
        t.bodyFailure_ = translated(kHeadersTooLarge);
        return 0;
    }
    t.noteActivity(static_cast<qint64>(bytes));
    const QByteArrayView line(data, static_cast<qsizetype>(bytes));
    if (const std::optional<QString> coding = unaskedTransferCoding(line)) {
        t.bodyFailure_ = translated(kUnaskedEncoding).arg(*coding);
        return 0;
    }
    if (line.startsWith("HTTP/")) {
        // An interim response (100 Continue) is followed by the real one.
        t.headers_.clear();
    }
    t.headers_ += QString::fromLatin1(line);
    // A blank line ends the head; until then the status is not acted on.
    if (line != "\r\n" && line != "\n") {
        return bytes;
    }
    long status = 0;
    t.api_->easyGetinfo(t.easy_, CURLINFO_RESPONSE_CODE, &status);
    // An interim response has no body, and the real head follows, so the transfer goes on.
    if (status >= 100 && status < 200) {
        return bytes;
    }
    t.status_ = status;
    if (status != 200) {
        // Redirects and errors are decided on their headers; their bodies are not read.
        t.stoppedAtHeaders_ = true;
        return 0;
    }
    return t.beginBody() ? bytes : 0;
}

// Runs on the blank line after a 200 head, before any body byte, so a refusal here costs no
// download and touches no file.
bool HttpJob::Transfer::beginBody() {
    HttpJob& job = job_;
    job.responseHeaders_ = headers_;
    const QDateTime modified = lastModifiedOf(headers_);
    if (modified.isValid()) {
        job.lastModified_ = modified;
    }
    // An empty type or "*" turns the check off.
    if (!job.acceptedType_.isEmpty() && job.acceptedType_ != u"*" &&
        !headers_.contains(job.acceptedType_, Qt::CaseInsensitive)) {
        bodyFailure_ = translated(kContentTypeError).arg(job.acceptedType_);
        return false;
    }
    if (job.saveFile_.isEmpty()) {
        // 0 leaves the choice to the first chunk of the page.
        codePage_ = detectCharset(headers_.toLatin1());
    } else {
        job.contentLength_ =
            std::max<qint64>(0, headerValue(headers_, u"Content-Length").toLongLong());
        // A file announced too large is refused before its first byte.
        const qint64 limit = job.maxBytes_ > 0 ? job.maxBytes_ : job.fileLimit_;
        // The job's own limit comes before the one from the settings. A length of 0 means none was
        // announced; takeChunk then counts the bytes as they come.
        if (limit > 0 && job.contentLength_ > limit) {
            bodyFailure_ = translated(kTooLarge).arg(limit);
            return false;
        }
        // For an existing target that is no regular file, such as a device, the folder's free
        // space says nothing, so spaceLeft_ stays -1.
        if (!QFileInfo(job.saveFile_).exists() || QFileInfo(job.saveFile_).isFile()) {
            spaceLeft_ = freeBytesFor(job.saveFile_);
            if (spaceLeft_ >= 0 && job.contentLength_ > spaceLeft_) {
                bodyFailure_ = translated(kNoSpace).arg(spaceLeft_);
                return false;
            }
        }
    }
    return true;
}

size_t HttpJob::Transfer::onBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    t.noteActivity(static_cast<qint64>(bytes));
    return t.takeBody(data, static_cast<qsizetype>(bytes)) ? bytes : 0;
}

// Cuts libcurl's blocks down to the chunk size: if that were 1000, a block of 2500 would go on as
// 1000, 1000 and 500.
bool HttpJob::Transfer::takeBody(const char* data, qsizetype size) {
    for (qsizetype at = 0; at < size; at += kChunkBytes) {
        if (!takeChunk(QByteArrayView(data + at, std::min(kChunkBytes, size - at)))) {
            return false;
        }
    }
    return true;
}

bool HttpJob::Transfer::takeChunk(QByteArrayView chunk) {
    HttpJob& job = job_;
    const qint64 limit = job.maxBytes_;
    if (job.saveFile_.isEmpty()) {
        // A page is read up to the limit and no further: its beginning is what was asked for.
        if (limit > 0) {
            // With a limit of 1000 and 900 bytes read, a chunk of 300 is cut to 100. The
            // difference cannot go negative, because the transfer stops as soon as the limit is
            // reached.
            chunk = chunk.first(std::min<qsizetype>(chunk.size(), limit - bytesRead_));
        }
        if (!decoder_) {
            // Decided once: the decoder made for the first chunk serves the whole page.
            int codePage = codePage_ != 0 ? codePage_ : detectCharset(chunk);
            decoder_.emplace(codePage != 0 ? codePage : kCodePageUtf8);
        }
        job.content_ += decoder_->decode(chunk);
        bytesRead_ += chunk.size();
        reportProgress(false);
        // False makes libcurl fail the transfer, but limitReached_ has perform() treat it as
        // complete, so endBody() still runs.
        if (limit > 0 && bytesRead_ >= limit) {
            limitReached_ = true;
            return false;
        }
        return true;
    }
    // A file that would pass the limit is refused whole rather than kept cut short, and the
    // temporary file goes.
    const qint64 fileLimit = limit > 0 ? limit : job.fileLimit_;
    if (fileLimit > 0 && job.bytesWritten_.load() + chunk.size() > fileLimit) {
        bodyFailure_ = translated(kTooLarge).arg(fileLimit);
        return false;
    }
    // The free space was measured before the first write, so it is compared with the whole total
    // and not with this chunk alone.
    if (spaceLeft_ >= 0 && job.bytesWritten_.load() + chunk.size() > spaceLeft_) {
        bodyFailure_ = translated(kNoSpace).arg(spaceLeft_);
        return false;
    }
    if (!file_) {
        file_ = std::make_unique<SafeSaveFile>(job.saveFile_);
        if (!file_->open(QIODevice::WriteOnly)) {
            // Dropped at once, so that the destructor does not cancel a file that was never
            // opened.
            file_.reset();
            bodyFailure_ = translated(kDiskWriteError).arg(status_);
            return false;
        }
    }
    if (file_->write(chunk.data(), chunk.size()) != chunk.size()) {
        bodyFailure_ = translated(kDiskWriteError).arg(status_);
        return false;
    }
    // Added after the write succeeded, so progress does not count bytes the file did not take.
    job.bytesWritten_ += chunk.size();
    reportProgress(false);
    return true;
}

// Called for a 200 response only. The decoder is finished first, since it may still hold the start
// of a character cut off at the end.
QString HttpJob::Transfer::endBody() {
    if (decoder_) {
        job_.content_ += decoder_->finish();
    }
    if (file_) {
        // The download replaces the file only once it is complete and on disk.
        const bool saved = commitSafely(*file_);
        // Let go whether or not the commit worked, so the destructor leaves it alone.
        file_.reset();
        if (!saved) {
            return translated(kDiskWriteError).arg(status_);
        }
    }
    reportProgress(true);
    return QString();
}

void HttpJob::Transfer::reportProgress(bool last) {
    const qint64 now = nowMs();
    // With a signal sent at 1000 ms, one at 1030 is dropped and one at 1040 goes out; `last`
    // passes in any case, so the final total is reported.
    if (!last && now - lastProgressMs_ < kProgressIntervalMs) {
        return;
    }
    lastProgressMs_ = now;
    if (job_.notifyEnabled_.load()) {
        Q_EMIT job_.progressed(job_.saveFile_.isEmpty() ? bytesRead_ : job_.bytesWritten_.load());
    }
}

int HttpJob::Transfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t,
                                  curl_off_t uploaded) {
    auto& t = *static_cast<Transfer*>(self);
    // libcurl passes running totals, so only growth since the last call counts as activity.
    if (uploaded > t.uploaded_) {
        t.noteActivity(uploaded - t.uploaded_);
        t.uploaded_ = uploaded;
    }
    // A value other than 0 makes libcurl end the transfer; perform() then reports it as aborted.
    return t.job_.abortRequested_.load() ? 1 : 0;
}

// Called once a socket exists but before it connects, so the name has been looked up by then. A
// reused connection skips these two notices.
int HttpJob::Transfer::onSocketReady(void* self, curl_socket_t, curlsocktype) {
    auto& t = *static_cast<Transfer*>(self);
    t.job_.notifyStatus(kResolved);
    t.job_.notifyStatus(kConnecting);
    return CURL_SOCKOPT_OK;
}

// Called when the connection is ready, new or reused, and nothing of the request has been sent
// yet.
int HttpJob::Transfer::onBeforeRequest(void* self, char*, char*, int, int) {
    auto& t = *static_cast<Transfer*>(self);
    t.job_.notifyStatus(kConnected);
    t.job_.notifyStatus(kSending);
    return CURL_PREREQFUNC_OK;
}

// Setting this callback leaves the closing to it; without the call below the socket would leak.
int HttpJob::Transfer::onCloseSocket(void* self, curl_socket_t socket) {
    auto& t = *static_cast<Transfer*>(self);
    t.job_.notifyStatus(kClosing);
#ifdef _WIN32
    const int result = ::closesocket(socket);
#else
    const int result = ::close(socket);
#endif
    t.job_.notifyStatus(kClosed);
    return result;
}

// A code that is not in the table gives an empty text.
QString HttpJob::statusText(int code) {
    for (const StatusName& s : kStatusNames) {
        if (s.code == code) {
            return translated(s.text);
        }
    }
    return QString();
}

// Settings are read here only, so later changes do not affect this job and the worker does not
// touch the store.
HttpJob::HttpJob(const SettingsStore* settings, QObject* parent)
    : QObject(parent),
      fileLimit_(settings ? maxDownloadBytes(*settings)
                          : qint64(kMaxDownloadSetting.defaultValue()) * 1024 * 1024),
      requestHeaders_(buildRequestHeaders(settings)) {}

// The worker uses this object, and destroying a std::thread that is still joinable ends the
// program, so it must be joined first.
HttpJob::~HttpJob() {
    abort();
}

bool HttpJob::start(const QString& url, int timeoutMs, const QString& proxyLogin,
                    const QString& proxyPassword) {
    // A job can be started once. The exchange lets one caller through even if two come together,
    // and later calls return false also after the job has ended.
    if (started_.exchange(true)) {
        return false;
    }
    url_ = url;
    timeoutMs_ = std::max(timeoutMs, 0);
    proxyLogin_ = proxyLogin;
    proxyPassword_ = proxyPassword;
    // Opened here, on the thread that starts the job, so that libcurl's global set-up never
    // runs beside another transfer.
    curlsupport::curl();
    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // finished quickly.
    running_ = true;
    worker_ = std::thread([this] { run(); });
    return true;
}

// Blocks until the worker has ended, so it must not be called on the worker's own thread, as from
// a directly connected slot.
void HttpJob::abort() {
    if (!worker_.joinable()) {
        return;
    }
    // Silences status and progress before the transfer is told to stop; finished() is still
    // emitted.
    notifyEnabled_ = false;
    abortRequested_ = true;
    worker_.join();
}

// Lets the transfer run to its own end. Afterwards the thread is no longer joinable, and abort()
// returns at once.
void HttpJob::wait() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void HttpJob::notifyStatus(int code) {
    if (notifyEnabled_.load()) {
        Q_EMIT statusChanged(code, statusText(code));
    }
}

void HttpJob::run() {
    startTick_ = nowMs();
    // An FTP address without a target file goes to Transfer, which refuses it with kNotHttp.
    if (isFtpAddress(url_) && !saveFile_.isEmpty()) {
        FtpFetchOptions options;
        options.timeoutMs = timeoutMs_;
        options.maxBytes = maxBytes_ > 0 ? maxBytes_ : fileLimit_;
        options.abort = &abortRequested_;
        qint64 lastProgressMs = 0;
        // ftpFetch blocks and calls this on the same thread, so capturing the local clock by
        // reference holds. The count is updated each time, the signal only at intervals.
        options.progressed = [this, &lastProgressMs](qint64 bytes) {
            bytesWritten_ = bytes;
            const qint64 now = nowMs();
            if (now - lastProgressMs >= kProgressIntervalMs && notifyEnabled_.load()) {
                lastProgressMs = now;
                Q_EMIT progressed(bytes);
            }
        };
        const FtpFetchResult r = ftpFetch(url_, saveFile_, options);
        // A fetched file leaves the text empty; neither success nor text means that the file is
        // missing.
        errorText_ = r.fetched || !r.errorText.isEmpty() ? r.errorText : translated(kNotOnServer);
        // Sends the final count, which the interval may have held back.
        if (r.fetched && notifyEnabled_.load()) {
            Q_EMIT progressed(bytesWritten_.load());
        }
    } else {
        // Destroyed at the end of this block, so its connections are closed and an unfinished file
        // is cancelled before finished() goes out.
        Transfer transfer(*this);
        errorText_ = transfer.run();
    }
    endTick_ = nowMs();
    const bool failed = !errorText_.isEmpty();
    // Cleared before the signal, so a slot that runs at once already sees the job as ended.
    running_ = false;
    Q_EMIT finished(failed);
}

}  // namespace zantry
