#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zantry::testing {

// One of the test servers of tests/data/servers, run by Debian's python3 on a free loopback
// port for as long as the object lives.
class LoopbackServer {
public:
    LoopbackServer(const QString& script, const QStringList& args) {
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
                                   ? QStringLiteral("/usr/bin/python3")
                                   : QStringLiteral("python3");
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(python,
                       QStringList{QStringLiteral(ZANTRY_TEST_DATA "/servers/") + script} + args);
        // The server says which port it took once it listens.
        QByteArray line;
        while (!line.contains('\n') && process_.waitForReadyRead(5000)) {
            line += process_.readAll();
        }
        if (line.startsWith("PORT ")) {
            port_ = line.mid(5).trimmed().toInt();
        }
        EXPECT_GT(port_, 0) << "the test server " << script.toStdString() << " did not start";
    }
    ~LoopbackServer() {
        process_.kill();
        process_.waitForFinished(2000);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

// The HTTP test server; files put into root() are served at /files/<name>.
class HttpTestServer {
public:
    HttpTestServer()
        : server_(QStringLiteral("http_server.py"), {QStringLiteral("--root"), root_.path()}) {}
    HttpTestServer(const QString& cert, const QString& key)
        : server_(QStringLiteral("http_server.py"),
                  {QStringLiteral("--root"), root_.path(), QStringLiteral("--cert"), cert,
                   QStringLiteral("--key"), key}),
          secure_(true) {}

    QString url(const QString& path) const {
        return (secure_ ? QStringLiteral("https://127.0.0.1:")
                        : QStringLiteral("http://127.0.0.1:")) +
               QString::number(server_.port()) + path;
    }
    QString root() const { return root_.path(); }

private:
    QTemporaryDir root_;
    LoopbackServer server_;
    bool secure_ = false;
};

// The FTP test server with an anonymous login and the user "zantry", password "s3cret".
class FtpTestServer {
public:
    FtpTestServer()
        : server_(QStringLiteral("ftp_server.py"), {QStringLiteral("--root"), root_.path()}) {}

    int port() const { return server_.port(); }
    QString root() const { return root_.path(); }

private:
    QTemporaryDir root_;
    LoopbackServer server_;
};

// A certificate for 127.0.0.1 alone, made by openssl for one test.
class TestCertificate {
public:
    TestCertificate() {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                       key(), QStringLiteral("-out"), cert()});
        EXPECT_TRUE(openssl.waitForFinished(10000));
        EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    }
    QString cert() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    QString key() const { return dir_.filePath(QStringLiteral("key.pem")); }

private:
    QTemporaryDir dir_;
};

}  // namespace zantry::testing
