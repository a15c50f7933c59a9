/*
 * Runs a Node server as a child process and talks to it over HTTP for the tests. The constructor
 * starts it on a port the system chooses and blocks until the server has printed that port as a
 * line of JSON. Addresses, requests and sign-in are all built from this port. If the start fails,
 * the object still exists but its port is 0, so callers should check port() first.
 */
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QUrl>

#include "support/machine_time.h"
#include "support/source_paths.h"

namespace vesk::test {

// A stand-in backend of the test's own, started with `environment` (the short heartbeat the
// socket tests need would disturb every other test of the shared fixture; "HOST" another address
// to listen on). Stopped with the object.
class StandinProcess {
public:
    explicit StandinProcess(const QMap<QString, QString> &environment)
        : m_host(environment.value(QStringLiteral("HOST"), QStringLiteral("127.0.0.1")))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PORT"), QStringLiteral("0"));
        env.insert(QStringLiteral("STANDIN_WATCH_PID"), QString::number(QCoreApplication::applicationPid()));
        // Inserted last, so the caller's entries win over the inherited environment and the
        // defaults above.
        for (auto it = environment.begin(); it != environment.end(); ++it) {
            env.insert(it.key(), it.value());
        }
        m_process.setProcessEnvironment(env);
        // Errors go to the test's own output, while standard output stays readable here for the
        // port line.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(qEnvironmentVariable("VESK_NODE", QStringLiteral("node")),
            {sourceRoot() + QStringLiteral("/standin/server.js")});
        if (!m_process.waitForStarted(scaledMs(10000))) {
            return;
        }
        // Ends with a full line, or when nothing arrives in time or the process exits. In the
        // latter cases the parsed object has no port and m_port becomes 0.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(scaledMs(10000))) { }
        const QJsonObject line = QJsonDocument::fromJson(m_process.readLine()).object();
        m_port = line.value(QStringLiteral("port")).toInt();
    }
    ~StandinProcess()
    {
        // Asks first and kills only after 5 seconds, so destruction can block for a while.
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    [[nodiscard]] int port() const { return m_port; }
    [[nodiscard]] QUrl url(const QString &path = {}) const
    {
        return QUrl(QStringLiteral("http://%1:%2%3").arg(m_host).arg(m_port).arg(path));
    }

    // One request, waited for; the answer's JSON (null for none or a failure).
    QJsonValue request(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        QNetworkRequest request(url(path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply *reply = m_network.sendCustomRequest(
            request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        // A reply that has already finished would not signal again, and the wait would use up its
        // whole 10 seconds.
        if (!reply->isFinished()) {
            finished.wait(10000);
        }
        reply->deleteLater();
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        // The HTTP status is not looked at. A body that is no JSON gives an empty object, so
        // signIn() ends with an empty token when the login is refused.
        return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    }

    // An access token of the sample learner.
    QString signIn()
    {
        return request("POST", QStringLiteral("/api/auth/login"),
            QJsonObject{{"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"}})
            .toObject()
            .value(QStringLiteral("accessToken"))
            .toString();
    }

private:
    QProcess m_process;
    QNetworkAccessManager m_network;
    QString m_host;
    int m_port = 0;
};

} // namespace vesk::test
