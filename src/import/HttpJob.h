#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <optional>
#include <thread>

#include "app/Setting.h"
#include "core/Translation.h"

namespace zantry {

class SettingsStore;

inline constexpr Setting<QString> kUserAgentSetting{kSettingsSection, u"HTTP User Agent"};
// The largest file a download may save, in megabytes, when the caller sets no limit of its own.
inline constexpr Setting<qint32> kMaxDownloadSetting{kSettingsSection, u"Max Download MB", 4096};

// "Max Download MB" in bytes; a stored value below 1 reads as the default.
qint64 maxDownloadBytes(const SettingsStore& settings);
// The bytes free on the file system that a file at `path` would be written to; -1 when unknown.
qint64 freeBytesFor(const QString& path);

// One download over HTTP or HTTPS, run on a worker thread of its own: the body goes to a file
// (`saveFile`) or, decoded, into `content`. The job follows redirects itself, splits its timeout
// three ways, and ends every failure with one line in `errorText`; it never shows a message.
//
// The signals are emitted on the worker thread. A window connects to them with its own context
// so that they reach it queued; the job's fields may be read once `finished` has arrived.
class HttpJob : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kUrlTooLong = ZANTRY_TR_NOOP("URL is too long");
    static constexpr const char* kParseError = ZANTRY_TR_NOOP("Error Parsing URL");
    static constexpr const char* kNotHttp = ZANTRY_TR_NOOP("Not an http request");
    static constexpr const char* kAccessDenied = ZANTRY_TR_NOOP("Access Denied");
    static constexpr const char* kNoLocation =
        ZANTRY_TR_NOOP("Site redirects with no new location");
    static constexpr const char* kSameLocation = ZANTRY_TR_NOOP("Site redirects to same location");
    static constexpr const char* kRedirects = ZANTRY_TR_NOOP("Site Redirects");
    static constexpr const char* kTooManyRedirects =
        ZANTRY_TR_NOOP("Maximum (%1) redirects followed");
    static constexpr const char* kContentTypeError = ZANTRY_TR_NOOP("ContentType Error: Not %1");
    static constexpr const char* kDiskWriteError = ZANTRY_TR_NOOP("Disk Write Error: %1");
    static constexpr const char* kStatusError = ZANTRY_TR_NOOP("Error: %1");
    static constexpr const char* kTooLarge = ZANTRY_TR_NOOP("The download is larger than %1 bytes");
    static constexpr const char* kNoSpace =
        ZANTRY_TR_NOOP("Not enough free disk space for the download: %1 bytes free");
    static constexpr const char* kUnaskedEncoding =
        ZANTRY_TR_NOOP("The server sent an encoding that was not asked for: %1");
    static constexpr const char* kHeadersTooLarge = ZANTRY_TR_NOOP("Response headers too large");
    static constexpr const char* kTimedOut =
        ZANTRY_TR_NOOP("Operation timed out after %1 milliseconds");
    static constexpr const char* kAborted = ZANTRY_TR_NOOP("The download was aborted");

    static constexpr qsizetype kMaxUrlLength = 2096;
    static constexpr int kMaxRedirects = 30;
    static constexpr qsizetype kChunkBytes = 2048;
    static constexpr qsizetype kMaxHeaderBytes = 256 * 1024;
    static constexpr const char* kDefaultUserAgent =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/59.0.3071.115 Safari/537.36\r\n";

    // The status events a transfer goes through, with the codes the notifications carry.
    enum StatusCode {
        kResolving = 10,
        kResolved = 11,
        kConnecting = 20,
        kConnected = 21,
        kSending = 30,
        kSent = 31,
        kClosing = 50,
        kClosed = 51,
    };
    static QString statusText(int code);

    // What the job reads from one response: the raw head (status lines and header lines, each
    // ending in a line feed) and the first bytes of the body, requested from `url`. The job
    // takes the same steps on the pieces libcurl hands it; this feeds them in directly.
    struct ResponseView {
        QString headers;  // the head after the last interim response
        std::optional<QString> location;
        QString redirectUrl;  // where a redirect to `location` leads; "" without one
        std::optional<QDateTime> lastModified;
        qint64 contentLength = 0;
        int codePage = 0;  // of the body's decoder; 0 without a body
        QString content;
    };
    static ResponseView inspectResponse(const QString& url, QByteArrayView head,
                                        QByteArrayView body);

    // The request headers carry the "HTTP User Agent" setting, or the built-in agent. A file is
    // limited to "Max Download MB" unless setMaxBytes names a limit, and always to the free
    // space of its disk. An "ftp://" address is fetched the same way, into the file.
    explicit HttpJob(const SettingsStore* settings = nullptr, QObject* parent = nullptr);
    // Aborts a running job first.
    ~HttpJob() override;
    HttpJob(const HttpJob&) = delete;
    HttpJob& operator=(const HttpJob&) = delete;

    // Set before start().
    void setTag(const QString& tag) { tag_ = tag; }
    void setMaxBytes(qint64 bytes) { maxBytes_ = bytes; }
    void setAcceptedType(const QString& type) { acceptedType_ = type; }
    void setSaveFile(const QString& path) { saveFile_ = path; }
    void setPostData(const QString& data) { postData_ = data; }
    void setRedirectIsError(bool on) { redirectIsError_ = on; }
    void setRequestHeaders(const QString& headers) { requestHeaders_ = headers; }
    const QString& requestHeaders() const { return requestHeaders_; }

    // Starts the worker and returns at once; false when the job was started before. A timeout
    // of 0 sets none. Proxy credentials are handed to the system's proxy, never shown.
    bool start(const QString& url, int timeoutMs, const QString& proxyLogin = {},
               const QString& proxyPassword = {});
    // Ends a running job promptly (with an error and its finished signal) and waits for its
    // worker; returns at once when the job is not running.
    void abort();
    // Blocks until the worker has ended.
    void wait();
    bool isRunning() const { return running_.load(); }

    const QString& tag() const { return tag_; }
    const QString& url() const { return url_; }
    int timeoutMs() const { return timeoutMs_; }
    // The connect, send and receive timeouts, each a third of the whole.
    int stageTimeoutMs() const { return timeoutMs_ / 3; }
    const QString& errorText() const { return errorText_; }
    qint64 bytesWritten() const { return bytesWritten_.load(); }
    qint64 contentLength() const { return contentLength_; }
    const QString& content() const { return content_; }
    const QString& responseHeaders() const { return responseHeaders_; }
    const QString& redirectLocation() const { return redirectLocation_; }
    const std::optional<QDateTime>& lastModified() const { return lastModified_; }
    qint64 startTick() const { return startTick_; }
    qint64 endTick() const { return endTick_; }

Q_SIGNALS:
    void statusChanged(int code, const QString& text);
    // After each chunk of the body and once at its end, at most every few tens of milliseconds
    // in between, since each is an event in the owner's queue.
    void progressed(qint64 bytesWritten);
    void finished(bool failed);

private:
    class Transfer;
    friend class Transfer;

    void run();
    void notifyStatus(int code);

    QString tag_;
    qint64 maxBytes_ = 0;
    qint64 fileLimit_ = 0;
    QString acceptedType_ = QStringLiteral("*");
    QString saveFile_;
    QString postData_;
    bool redirectIsError_ = false;
    QString requestHeaders_;
    QString proxyLogin_;
    QString proxyPassword_;

    QString url_;
    int timeoutMs_ = 0;
    QString errorText_;
    std::atomic<qint64> bytesWritten_{0};
    qint64 contentLength_ = 0;
    QString content_;
    QString responseHeaders_;
    QString redirectLocation_;
    std::optional<QDateTime> lastModified_;
    qint64 startTick_ = 0;
    qint64 endTick_ = 0;

    std::thread worker_;
    std::atomic<bool> started_{false};
    std::atomic<bool> running_{false};
    std::atomic<bool> notifyEnabled_{true};
    std::atomic<bool> abortRequested_{false};
};

}  // namespace zantry
