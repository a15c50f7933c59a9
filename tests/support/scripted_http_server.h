#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QHttpServerResponder;
class QTcpSocket;

namespace vesk::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One scripted answer of the ScriptedHttpServer.
struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    HeaderList headers;
    std::chrono::milliseconds delay{0};

    [[nodiscard]] static HttpAnswer json(const QJsonObject &body, int status = 200);
    [[nodiscard]] static HttpAnswer json(const QJsonArray &body, int status = 200);
    // Any JSON text, also a deliberately broken one.
    [[nodiscard]] static HttpAnswer jsonText(const QByteArray &body, int status = 200);
    [[nodiscard]] static HttpAnswer html(const QString &html, int status = 200);
    [[nodiscard]] static HttpAnswer raw(const QByteArray &body, const QByteArray &contentType, int status = 200);
    // No body at all (204 by default).
    [[nodiscard]] static HttpAnswer empty(int status = 204);

    [[nodiscard]] HttpAnswer withHeader(const QByteArray &name, const QByteArray &value) const;
    [[nodiscard]] HttpAnswer after(std::chrono::milliseconds wait) const;
};

// One request as the server received it.
struct RecordedRequest {
    QByteArray method; // "GET", "POST", ...
    QString path;
    QUrlQuery query;
    HeaderList headers;
    QByteArray body;

    // The value of a header, matched without regard to case; empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    [[nodiscard]] bool hasHeader(const QByteArray &name) const;
    [[nodiscard]] QJsonObject jsonBody() const;
};

using HttpHandler = std::function<HttpAnswer(const RecordedRequest &)>;

// A real HTTP server on 127.0.0.1 (random port) that answers what a test scripted, per
// method and path (the query is not part of the match):
//   server.on("GET", "/api/progress/me", HttpAnswer::json({{"streak", 3}}));
//   server.enqueue("POST", "/api/auth/refresh", {HttpAnswer::json({}, 401), HttpAnswer::json(tokens)});
//   server.onRequest("POST", "/api/echo", [](const RecordedRequest &r) { return HttpAnswer::raw(r.body, "text/plain");
//   });
// A queued route gives its answers in order and then repeats the last one. Unscripted
// routes answer 404 with a JSON body. Delayed answers wait on a timer: the event loop runs.
// Every request is logged, in order of arrival.
class ScriptedHttpServer : public QObject {
    Q_OBJECT

public:
    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    // http://127.0.0.1:<port>, without a trailing slash.
    [[nodiscard]] QUrl baseUrl() const;
    // baseUrl() plus `path` (which may carry a query).
    [[nodiscard]] QUrl url(const QString &path) const;
    [[nodiscard]] quint16 port() const { return m_port; }

    // Every call to the route gets `answer` (replaces any earlier script of the route).
    void on(const QByteArray &method, const QString &path, HttpAnswer answer);
    // Calls get these answers in turn; the last one repeats.
    void enqueue(const QByteArray &method, const QString &path, QList<HttpAnswer> answers);
    // The handler decides each answer (it runs on arrival; its answer may carry a delay).
    void onRequest(const QByteArray &method, const QString &path, HttpHandler handler);
    void removeRoute(const QByteArray &method, const QString &path);

    [[nodiscard]] QList<RecordedRequest> requests() const { return m_log; }
    [[nodiscard]] QList<RecordedRequest> requests(const QByteArray &method, const QString &path) const;
    [[nodiscard]] int requestCount(const QByteArray &method, const QString &path) const;
    void clearLog() { m_log.clear(); }

    // Answers scheduled but not written yet.
    [[nodiscard]] int pendingAnswers() const;
    // Writes every answer scheduled but not written yet on the next turn of the event loop: a late
    // answer the test lets go when it chooses.
    void answerPendingNow();

Q_SIGNALS:
    void requestReceived(const vesk::test::RecordedRequest &request);

private:
    class Backend;
    struct Route {
        QList<HttpAnswer> answers;
        int served = 0;
        HttpHandler handler;
    };

    void handle(const RecordedRequest &request, std::shared_ptr<QHttpServerResponder> responder, QTcpSocket *socket);
    HttpAnswer answerFor(const RecordedRequest &request);

    std::unique_ptr<Backend> m_backend;
    quint16 m_port = 0;
    std::map<std::pair<QByteArray, QString>, Route> m_routes;
    QList<RecordedRequest> m_log;
};

// Accepts connections on 127.0.0.1 (random port), reads whatever arrives and never answers:
// the far end of a time-out test.
class SilentTcpServer : public QObject {
    Q_OBJECT

public:
    explicit SilentTcpServer(QObject *parent = nullptr);
    ~SilentTcpServer() override;

    [[nodiscard]] QUrl baseUrl() const;
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] int connectionCount() const { return m_connections; }
    [[nodiscard]] qint64 bytesReceived() const { return m_bytesReceived; }

private:
    QTcpServer m_server;
    int m_connections = 0;
    qint64 m_bytesReceived = 0;
};

} // namespace vesk::test

Q_DECLARE_METATYPE(vesk::test::RecordedRequest)
