#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "app/MemorySettingsStore.h"
#include "import/Charset.h"
#include "import/HttpJob.h"
#include "support/LoopbackServer.h"
#include "support/TestFiles.h"

using namespace Qt::Literals::StringLiterals;

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zantry {
namespace {

using testing::HttpTestServer;

// What a job told its owner, gathered on the worker thread.
struct Notes {
    std::mutex mutex;
    QStringList statuses;
    QList<qint64> progress;
    int finishedCount = 0;
    bool failed = false;
};

void listen(HttpJob& job, Notes& notes) {
    QObject::connect(
        &job, &HttpJob::statusChanged, &job,
        [&notes](int, const QString& text) {
            const std::lock_guard lock(notes.mutex);
            notes.statuses.append(text);
        },
        Qt::DirectConnection);
    QObject::connect(
        &job, &HttpJob::progressed, &job,
        [&notes](qint64 bytes) {
            const std::lock_guard lock(notes.mutex);
            notes.progress.append(bytes);
        },
        Qt::DirectConnection);
    QObject::connect(
        &job, &HttpJob::finished, &job,
        [&notes](bool failed) {
            const std::lock_guard lock(notes.mutex);
            ++notes.finishedCount;
            notes.failed = failed;
        },
        Qt::DirectConnection);
}

// Runs a job to its end; `setUp` sets its fields before it starts.
void runJob(HttpJob& job, Notes& notes, const QString& url, int timeoutMs = 5000) {
    listen(job, notes);
    ASSERT_TRUE(job.start(url, timeoutMs));
    job.wait();
    EXPECT_EQ(notes.finishedCount, 1);
    EXPECT_EQ(notes.failed, !job.errorText().isEmpty());
}

class HttpJobTest : public ::testing::Test {
protected:
    HttpTestServer server;
    QTemporaryDir dir;
};

struct RequestCase {
    const char* label;
    const char* path;
    const char* error;  // empty: the job succeeds with `content`
    const char* content;
    const char* redirect;  // the last redirect target, relative to the server
};

class RequestTest : public HttpJobTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTest, FollowsTheRedirectRulesAndNamesEachFailure) {
    const RequestCase& c = GetParam();
    HttpJob job;
    Notes notes;
    runJob(job, notes, server.url(QString::fromLatin1(c.path)));
    EXPECT_EQ(job.errorText(), QString::fromLatin1(c.error));
    EXPECT_EQ(job.content(), QString::fromLatin1(c.content));
    QString redirect = QString::fromLatin1(c.redirect);
    if (redirect.startsWith(u"@"_s)) {
        redirect = server.url(redirect.mid(1));
    }
    EXPECT_EQ(job.redirectLocation(), redirect);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RequestTest,
    ::testing::Values(
        RequestCase{"ChainAtoB", "/a", "", "content of /b", "@/b"},
        RequestCase{"SameLocationIgnoringCase", "/same", "Site redirects to same location", "", ""},
        RequestCase{"RootRelativeKeepsServerAndPort", "/slash", "", "content of /b", "/b"},
        RequestCase{"DotDotDropsItsTwoDots", "/sub/dots", "", "content of /b", "../b"},
        RequestCase{"PlainRelativeResolvesInItsFolder", "/sub/relative", "", "content of /sub/b",
                    "b"},
        RequestCase{"NoLocation", "/noloc", "Site redirects with no new location", "", ""},
        RequestCase{"NotFound", "/missing", "Error: 404", "", ""},
        RequestCase{"TemporaryRedirectIsNotFollowed", "/temp", "Error: 307", "", ""},
        RequestCase{"Unauthorised", "/auth", "Access Denied", "", ""},
        RequestCase{"LoopEndsAtTheHopLimit", "/loop", "Maximum (30) redirects followed", "",
                    "/loop2"},
        RequestCase{"RedirectToFtpRefused", "/to-ftp", "Not an http request", "",
                    "ftp://127.0.0.1/x"},
        RequestCase{"RedirectToFileRefused", "/to-file", "Not an http request", "",
                    "file:///etc/passwd"},
        RequestCase{"EndlessHeaders", "/endless-headers", "Response headers too large", "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HttpJobTest, RedirectIsErrorEndsAfterTheFirstHop) {
    HttpJob job;
    job.setRedirectIsError(true);
    Notes notes;
    runJob(job, notes, server.url(u"/a"_s));
    EXPECT_EQ(job.errorText(), u"Site Redirects");
    EXPECT_EQ(job.redirectLocation(), server.url(u"/b"_s));
}

TEST(HttpJobAddressTest, RefusesAddressesBeforeAnyRequest) {
    const struct {
        QString url;
        QString error;
    } cases[] = {
        {u"HTTPS://127.0.0.1:9/x"_s, u"Not an http request"_s},
        {u"ftp://127.0.0.1/x"_s, u"Not an http request"_s},
        {u"file:///etc/passwd"_s, u"Not an http request"_s},
        {u"http://127.0.0.1/"_s + QString(2100, u'a'), u"URL is too long"_s},
        {u"http://[::1/x"_s, u"Error Parsing URL"_s},
    };
    for (const auto& c : cases) {
        HttpJob job;
        Notes notes;
        runJob(job, notes, c.url);
        EXPECT_EQ(job.errorText(), c.error) << c.url.left(40).toStdString();
        EXPECT_TRUE(notes.statuses.isEmpty());
    }
}

TEST(HttpJobAddressTest, ARefusedConnectionEndsWithOneLineOfText) {
    HttpJob job;
    Notes notes;
    // Port 9 (discard) is closed on a test machine's loopback.
    runJob(job, notes, u"http://127.0.0.1:9/x"_s);
    EXPECT_FALSE(job.errorText().isEmpty());
    EXPECT_FALSE(job.errorText().contains(u'\n'));
}

TEST_F(HttpJobTest, ReportsTheConnectionEventsInOrder) {
    HttpJob job;
    Notes notes;
    runJob(job, notes, server.url(u"/b"_s));
    const QStringList expected{u"Looking up server"_s,         u"Server located"_s,
                               u"Connecting to server"_s,      u"Connected to server"_s,
                               u"Sending request to server"_s, u"Request sent to server"_s};
    ASSERT_GE(notes.statuses.size(), expected.size());
    EXPECT_EQ(notes.statuses.first(expected.size()), expected);
    EXPECT_EQ(HttpJob::statusText(HttpJob::kClosed), u"Connection closed");
}

TEST_F(HttpJobTest, StreamsALargeBodyToTheFileInChunks) {
    const qint64 size = 3 * 1024 * 1024 + 5;
    const QString target = dir.filePath(u"big.bin"_s);
    HttpJob job;
    job.setSaveFile(target);
    Notes notes;
    runJob(job, notes, server.url(u"/big?n="_s + QString::number(size)));
    EXPECT_EQ(job.errorText(), QString());
    EXPECT_EQ(QFileInfo(target).size(), size);
    EXPECT_EQ(job.bytesWritten(), size);
    EXPECT_EQ(job.contentLength(), size);
    ASSERT_FALSE(notes.progress.isEmpty());
    EXPECT_EQ(notes.progress.last(), size);
    EXPECT_TRUE(std::is_sorted(notes.progress.begin(), notes.progress.end()));
}

// A figure of /proc/self/status in KiB: "VmRSS" now, "VmHWM" the peak since resetPeak().
qint64 memoryKiB(QByteArrayView field) {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field) && line.size() > field.size() && line[field.size()] == ':') {
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

void resetPeak() {
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

TEST_F(HttpJobTest, MemoryStaysFlatWhateverTheBodysSize) {
    constexpr qint64 kSize = 64 * 1024 * 1024;
    const QString target = dir.filePath(u"huge.bin"_s);
    resetPeak();
    const qint64 before = memoryKiB("VmRSS");
    HttpJob job;
    job.setSaveFile(target);
    Notes notes;
    runJob(job, notes, server.url(u"/big?n="_s + QString::number(kSize)), 20000);
    EXPECT_EQ(job.errorText(), QString());
    EXPECT_EQ(QFileInfo(target).size(), kSize);
    // A body held in memory would raise the peak by its whole size.
    EXPECT_LT(memoryKiB("VmHWM") - before, 16 * 1024);
}

TEST_F(HttpJobTest, AnEmptyBodySucceedsWithoutAFile) {
    const QString target = dir.filePath(u"empty.txt"_s);
    HttpJob job;
    job.setSaveFile(target);
    Notes notes;
    runJob(job, notes, server.url(u"/empty"_s));
    EXPECT_EQ(job.errorText(), QString());
    EXPECT_FALSE(QFile::exists(target));
}

struct FailureCase {
    const char* label;
    const char* path;
    int timeoutMs;
    qint64 maxBytes;
    const char* error;  // empty: any text
};

class FileFailureTest : public HttpJobTest, public ::testing::WithParamInterface<FailureCase> {};

// However a download fails, the file that was there before stays as it was.
TEST_P(FileFailureTest, EndsInBoundedTimeAndKeepsThePreviousFile) {
    const FailureCase& c = GetParam();
    const QString target = testing::writeTestFile(dir.filePath(u"list.txt"_s), "earlier\n");
    HttpJob job;
    job.setSaveFile(target);
    job.setMaxBytes(c.maxBytes);
    Notes notes;
    QElapsedTimer clock;
    clock.start();
    runJob(job, notes, server.url(QString::fromLatin1(c.path)), c.timeoutMs);
    EXPECT_LT(clock.elapsed(), 4000);
    if (*c.error) {
        EXPECT_EQ(job.errorText(), QString::fromLatin1(c.error));
    } else {
        EXPECT_FALSE(job.errorText().isEmpty());
    }
    EXPECT_EQ(testing::readTestFile(target), "earlier\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"list.txt"_s});
}

INSTANTIATE_TEST_SUITE_P(
    Servers, FileFailureTest,
    ::testing::Values(
        FailureCase{"SendsForeverPastMaxBytes", "/forever", 5000, 100000,
                    "The download is larger than 100000 bytes"},
        FailureCase{"FallsSilent", "/silent", 600, 0, "Operation timed out after 200 milliseconds"},
        // A byte every 50 ms is progress however short the timeout; the limit ends it.
        FailureCase{"DripsPastMaxBytes", "/drip", 600, 30, "The download is larger than 30 bytes"},
        FailureCase{"EndsShortOfItsLength", "/short", 5000, 0, ""},
        FailureCase{"NotFound", "/missing", 5000, 0, "Error: 404"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HttpJobTest, AFileThatCannotBeCreatedEndsWithADiskWriteError) {
    HttpJob job;
    job.setSaveFile(dir.filePath(u"no-such-folder/b.txt"_s));
    Notes notes;
    runJob(job, notes, server.url(u"/b"_s));
    EXPECT_EQ(job.errorText(), u"Disk Write Error: 200");
}

TEST_F(HttpJobTest, ProxyCredentialsAreTriedOnceAndNeverShown) {
    HttpJob job;
    Notes notes;
    listen(job, notes);
    ASSERT_TRUE(job.start(server.url(u"/auth"_s), 5000, u"proxy-user"_s, u"proxy-Secret"_s));
    job.wait();
    EXPECT_EQ(job.errorText(), u"Access Denied");
    EXPECT_FALSE(notes.statuses.join(u' ').contains(u"proxy-Secret"_s));
    EXPECT_EQ(notes.finishedCount, 1);
}

TEST_F(HttpJobTest, ABodyLongerThanDeclaredIsCutAtItsLength) {
    const QString target = dir.filePath(u"four.txt"_s);
    HttpJob job;
    job.setSaveFile(target);
    Notes notes;
    runJob(job, notes, server.url(u"/longer"_s));
    EXPECT_EQ(job.errorText(), QString());
    EXPECT_EQ(testing::readTestFile(target), "abcd");
}

TEST_F(HttpJobTest, MemoryModeStopsReadingAtMaxBytes) {
    HttpJob job;
    job.setMaxBytes(5000);
    Notes notes;
    runJob(job, notes, server.url(u"/forever"_s));
    EXPECT_EQ(job.errorText(), QString());
    EXPECT_EQ(job.content(), QString(5000, u'y'));
}

TEST_F(HttpJobTest, AcceptedTypeMustAppearInTheHeaders) {
    HttpJob job;
    job.setAcceptedType(u"application/zip"_s);
    Notes notes;
    runJob(job, notes, server.url(u"/b"_s));
    EXPECT_EQ(job.errorText(), u"ContentType Error: Not application/zip");
    EXPECT_TRUE(job.responseHeaders().contains(u"Content-Type: text/plain"_s));
}

TEST_F(HttpJobTest, AbortEndsTheWorkerPromptlyWithAnErrorAndOneFinish) {
    HttpJob job;
    Notes notes;
    listen(job, notes);
    ASSERT_TRUE(job.start(server.url(u"/silent"_s), 60000));
    QThread::msleep(150);
    EXPECT_TRUE(job.isRunning());
    QElapsedTimer clock;
    clock.start();
    job.abort();
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(job.isRunning());
    EXPECT_EQ(job.errorText(), u"The download was aborted");
    EXPECT_EQ(notes.finishedCount, 1);
    EXPECT_TRUE(notes.failed);
    // Once ended, aborting again returns at once and starts nothing.
    clock.restart();
    job.abort();
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_FALSE(job.start(server.url(u"/b"_s), 1000));
    EXPECT_EQ(notes.finishedCount, 1);
}

TEST_F(HttpJobTest, AbortOnAFinishedJobReturnsAtOnce) {
    HttpJob job;
    Notes notes;
    runJob(job, notes, server.url(u"/b"_s));
    QElapsedTimer clock;
    clock.start();
    job.abort();
    EXPECT_LT(clock.elapsed(), 50);
    EXPECT_EQ(job.errorText(), QString());
}

TEST_F(HttpJobTest, DecodesPagesWithTheirDeclaredCharset) {
    const struct {
        QString path;
        QString content;
    } cases[] = {
        {u"/latin15"_s, u"\u20AC price"_s},
        {u"/latin1"_s, u"caf\u00E9"_s},
        {u"/meta"_s, u"<meta charset=ISO-8859-15>\u20AC"_s},
        // Three-byte characters fall across the chunk borders.
        {u"/utf8"_s, u"caf\u00E9 \u20AC"_s.repeated(2000)},
    };
    for (const auto& c : cases) {
        HttpJob job;
        Notes notes;
        runJob(job, notes, server.url(c.path));
        EXPECT_EQ(job.errorText(), QString());
        EXPECT_EQ(job.content(), c.content) << c.path.toStdString();
    }
}

TEST_F(HttpJobTest, SendsTheUserAgentSetting) {
    MemorySettingsStore settings;
    const struct {
        QString stored;
        QString sent;
    } cases[] = {
        {QString(), QString::fromLatin1(HttpJob::kDefaultUserAgent).trimmed()},
        {u"  ZantryTest/1.0  "_s, u"ZantryTest/1.0"_s},
    };
    for (const auto& c : cases) {
        kUserAgentSetting.set(settings, c.stored);
        HttpJob job(&settings);
        Notes notes;
        runJob(job, notes, server.url(u"/agent"_s));
        EXPECT_EQ(job.content(), c.sent);
    }
}

TEST_F(HttpJobTest, PostsItsDataInTheAnsiCodePage) {
    HttpJob job;
    job.setPostData(u"name=caf\u00E9&price=\u20AC"_s);
    Notes notes;
    runJob(job, notes, server.url(u"/post"_s));
    EXPECT_EQ(job.errorText(), QString());
    // The server echoes the type and the bytes it received, in hexadecimal.
    EXPECT_EQ(job.content(),
              u"application/x-www-form-urlencoded\n"_s +
                  QString::fromLatin1(QByteArray("name=caf\xe9&price=\x80").toHex()));
}

// Sets an environment variable, or removes it when `value` is null, for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value.toLocal8Bit());
        }
    }
    ~ScopedEnvironment() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(HttpsTest, TrustsOnlyTheNamedCertificateStoreAndChecksTheHostName) {
    testing::TestCertificate certificate;
    HttpTestServer server(certificate.cert(), certificate.key());
    const QString localhost = server.url(u"/b"_s).replace(u"127.0.0.1"_s, u"localhost"_s);
    const struct {
        const char* label;
        QString bundle;
        QString certFile;
        QString url;
        bool ok;
    } cases[] = {
        {"bundle variable", certificate.cert(), QString(), server.url(u"/b"_s), true},
        {"certificate file variable", QString(), certificate.cert(), server.url(u"/b"_s), true},
        {"relative redirect stays secure", certificate.cert(), QString(), server.url(u"/slash"_s),
         true},
        {"system store only", QString(), QString(), server.url(u"/b"_s), false},
        {"other host name", certificate.cert(), QString(), localhost, false},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment bundle("CURL_CA_BUNDLE", c.bundle);
        const ScopedEnvironment certFile("SSL_CERT_FILE", c.certFile);
        HttpJob job;
        Notes notes;
        runJob(job, notes, c.url);
        EXPECT_EQ(job.errorText().isEmpty(), c.ok)
            << c.label << ": " << job.errorText().toStdString();
        EXPECT_EQ(job.content(), c.ok ? u"content of /b"_s : QString()) << c.label;
    }
}

TEST(HttpJobTimeoutTest, SplitsTheTimeoutThreeWays) {
    HttpJob job;
    job.start(u"ftp://refused.invalid/"_s, 180000);
    job.wait();
    EXPECT_EQ(job.stageTimeoutMs(), 60000);
}

TEST(CharsetTest, DetectsTheFirstDeclarationOfTheTable) {
    const struct {
        const char* text;
        int codePage;
    } cases[] = {
        {"Content-Type: text/html; charset=utf-8", 65001},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 65001},
        {"charset=US-ASCII", 20127},
        {"charset=usascii", 20127},
        {"charset=GB2312", 20936},
        {"charset=iso-8859-1", 28591},
        {"charset=ISO-8859-1;", 28591},
        {"charset=ISO-8859-2", 28592},
        {"charset=ISO-8859-9", 28599},
        {"charset=ISO-8859-13", 28603},
        {"charset=ISO-8859-15", 28605},
        {"charset=ISO-8859-15 charset=ISO-8859-1 ", 28591},
        {"charset=EUC-CN", 51936},
        {"charset=HZ-GB-2312", 52936},
        {"charset=x-cp50227", 50227},
        {"charset=iso-2022-kr", 50225},
        {"charset=x-iscii-de", 57002},
        {"charset=x-iscii-pa", 57011},
        {"charset=utf-8 charset=ISO-8859-15", 65001},
        {"charset=windows-1252", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detectCharset(c.text), c.codePage) << c.text;
    }
}

TEST(CharsetTest, DecodesEachCodePageOrFallsBackToUtf8) {
    const struct {
        int codePage;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {28605, "\xa4", u"\u20AC"_s},         {28591, "\xa4", u"\u00A4"_s},
        {28597, "\xe1", u"\u03B1"_s},         {20936, "\xc4\xe3", u"\u4F60"_s},
        {65001, "\xe2\x82\xac", u"\u20AC"_s}, {12345, "\xe2\x82\xac", u"\u20AC"_s},
    };
    for (const auto& c : cases) {
        CharsetDecoder decoder(c.codePage);
        EXPECT_EQ(decoder.decode(c.bytes) + decoder.finish(), c.text) << c.codePage;
    }
}

}  // namespace
}  // namespace zantry

namespace zantry {
namespace {

// The head and body as bytes give what the job reads from them on the wire.
TEST(HttpJobResponseBytes, HeadFieldsRedirectTargetAndCharset) {
    struct Case {
        const char* what;
        QByteArray head;
        QByteArray body;
        const char16_t* redirect;
        int codePage;
        const char16_t* content;
    };
    const QString from = u"http://drops.example:8080/lists/today.txt"_s;
    const Case cases[] = {
        {"interim response dropped, absolute redirect",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 302 Found\r\nLocation: https://other.example/x\r\n"
         "\r\n"_ba,
         {},
         u"https://other.example/x",
         0,
         u""},
        {"rooted redirect keeps the port",
         "HTTP/1.1 301 Moved\r\nlocation: /new.txt\r\n\r\n"_ba,
         {},
         u"http://drops.example:8080/new.txt",
         0,
         u""},
        {"relative redirect resolved in the folder",
         "HTTP/1.1 302 Found\nLocation: b.txt\n\n"_ba,
         {},
         u"http://drops.example:8080/lists/b.txt",
         0,
         u""},
        {"charset from the head",
         "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=ISO-8859-15\r\n\r\n"_ba, "\xA4"_ba,
         u"", 28605, u"\u20AC"},
        {"UTF-8 without a declaration", "HTTP/1.1 200 OK\r\n\r\n"_ba, "\xE2\x82\xAC\xFF"_ba, u"",
         kCodePageUtf8, u"\u20AC\uFFFD"},
    };
    for (const Case& c : cases) {
        const HttpJob::ResponseView view = HttpJob::inspectResponse(from, c.head, c.body);
        EXPECT_EQ(view.redirectUrl, QString::fromUtf16(c.redirect)) << c.what;
        EXPECT_EQ(view.codePage, c.codePage) << c.what;
        EXPECT_EQ(view.content, QString::fromUtf16(c.content)) << c.what;
        EXPECT_FALSE(view.headers.startsWith(u"HTTP/1.1 100"_s)) << c.what;
    }
    const auto dated = HttpJob::inspectResponse(
        from,
        "HTTP/1.1 200 OK\r\nContent-Length: 12\r\nLast-Modified: Tue, 15 Nov 1994 08:12:31 GMT\r\n"
        "\r\n",
        {});
    EXPECT_EQ(dated.contentLength, 12);
    ASSERT_TRUE(dated.lastModified);
    EXPECT_EQ(dated.lastModified->toUTC(),
              QDateTime(QDate(1994, 11, 15), QTime(8, 12, 31), Qt::UTC));
}

}  // namespace
}  // namespace zantry
