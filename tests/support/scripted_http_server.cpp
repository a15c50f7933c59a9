#include "support/scripted_http_server.h"

#include <QtHttpServer/QAbstractHttpServer>
#include <QtHttpServer/QHttpServerRequest>
#include <QtHttpServer/QHttpServerResponder>

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace vesk::test {

// ---- HttpAnswer ------------------------------------------------------------------------

HttpAnswer HttpAnswer::json(const QJsonObject &body, int status)
{
    return jsonText(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

HttpAnswer HttpAnswer::json(const QJsonArray &body, int status)
{
    return jsonText(QJsonDocument(body).toJson(QJsonDocument::Compact), status);
}

HttpAnswer HttpAnswer::jsonText(const QByteArray &body, int status)
{
    return raw(body, "application/json", status);
}

HttpAnswer HttpAnswer::html(const QString &html, int status)
{
    return raw(html.toUtf8(), "text/html; charset=utf-8", status);
}

HttpAnswer HttpAnswer::raw(const QByteArray &body, const QByteArray &contentType, int status)
{
    HttpAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = contentType;
    return answer;
}

HttpAnswer HttpAnswer::empty(int status)
{
    return raw({}, {}, status);
}

HttpAnswer HttpAnswer::withHeader(const QByteArray &name, const QByteArray &value) const
{
    auto copy = *this;
    copy.headers.append({name, value});
    return copy;
}

HttpAnswer HttpAnswer::after(std::chrono::milliseconds wait) const
{
    auto copy = *this;
    copy.delay = wait;
    return copy;
}

// ---- RecordedRequest -------------------------------------------------------------------

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QJsonObject RecordedRequest::jsonBody() const
{
    return QJsonDocument::fromJson(body).object();
}

// ---- ScriptedHttpServer ----------------------------------------------------------------

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

// Written by hand because 6.4's write() takes its headers only as an initializer_list.
void writeAnswer(QHttpServerResponder &responder, const HttpAnswer &answer, bool headRequest)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(answer.status));
    bool hasContentType = false;
    for (const auto &[name, value] : answer.headers) {
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            continue; // always computed below, so the connection stays in step
        hasContentType = hasContentType || name.compare("content-type", Qt::CaseInsensitive) == 0;
        responder.writeHeader(name, value);
    }
    if (!hasContentType && !answer.contentType.isEmpty())
        responder.writeHeader("Content-Type", answer.contentType);
    responder.writeHeader("Content-Length", QByteArray::number(answer.body.size()));
    // A HEAD answer carries the headers of the body but not the body.
    responder.writeBody(headRequest ? QByteArray() : answer.body);
}

} // namespace

class ScriptedHttpServer::Backend final : public QAbstractHttpServer {
public:
    explicit Backend(ScriptedHttpServer &owner)
        : m_owner(owner)
    {
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path();
        recorded.query = request.query();
        recorded.headers = request.headers();
        recorded.body = request.body();
        m_owner.handle(recorded, std::make_shared<QHttpServerResponder>(makeResponder(request, socket)), socket);
        return true;
    }

    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override { }

private:
    ScriptedHttpServer &m_owner;
};

ScriptedHttpServer::ScriptedHttpServer(QObject *parent)
    : QObject(parent)
    , m_backend(std::make_unique<Backend>(*this))
{
    m_port = m_backend->listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        throw std::runtime_error("ScriptedHttpServer: cannot listen on 127.0.0.1");
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // Pending answers hold responders that point at the backend's sockets: drop them first.
    qDeleteAll(findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
}

QUrl ScriptedHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl ScriptedHttpServer::url(const QString &path) const
{
    return QUrl(baseUrl().toString() + path);
}

void ScriptedHttpServer::on(const QByteArray &method, const QString &path, HttpAnswer answer)
{
    enqueue(method, path, {std::move(answer)});
}

void ScriptedHttpServer::enqueue(const QByteArray &method, const QString &path, QList<HttpAnswer> answers)
{
    if (answers.isEmpty())
        throw std::invalid_argument("ScriptedHttpServer::enqueue: no answers");
    m_routes[{method.toUpper(), path}] = Route{std::move(answers), 0, {}};
}

void ScriptedHttpServer::onRequest(const QByteArray &method, const QString &path, HttpHandler handler)
{
    m_routes[{method.toUpper(), path}] = Route{{}, 0, std::move(handler)};
}

void ScriptedHttpServer::removeRoute(const QByteArray &method, const QString &path)
{
    m_routes.erase({method.toUpper(), path});
}

QList<RecordedRequest> ScriptedHttpServer::requests(const QByteArray &method, const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const auto &request : m_log) {
        if (request.method == method.toUpper() && request.path == path)
            matching.append(request);
    }
    return matching;
}

int ScriptedHttpServer::requestCount(const QByteArray &method, const QString &path) const
{
    return static_cast<int>(requests(method, path).size());
}

int ScriptedHttpServer::pendingAnswers() const
{
    return static_cast<int>(findChildren<QTimer *>(Qt::FindDirectChildrenOnly).size());
}

void ScriptedHttpServer::answerPendingNow()
{
    for (auto *timer : findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        timer->start(0);
}

HttpAnswer ScriptedHttpServer::answerFor(const RecordedRequest &request)
{
    auto it = m_routes.find({request.method, request.path});
    if (it == m_routes.end()) {
        return HttpAnswer::json(QJsonObject{{QStringLiteral("error"), QStringLiteral("not_found")},
                                    {QStringLiteral("message"),
                                        QStringLiteral("no scripted answer for %1 %2")
                                            .arg(QString::fromLatin1(request.method), request.path)}},
            404);
    }
    auto &route = it->second;
    if (route.handler)
        return route.handler(request);
    const auto index = std::min<qsizetype>(route.served++, route.answers.size() - 1);
    return route.answers.at(index);
}

void ScriptedHttpServer::handle(
    const RecordedRequest &request, std::shared_ptr<QHttpServerResponder> responder, QTcpSocket *socket)
{
    m_log.append(request);
    Q_EMIT requestReceived(request);

    const auto answer = answerFor(request);
    const bool headRequest = request.method == "HEAD";
    if (answer.delay.count() <= 0) {
        writeAnswer(*responder, answer, headRequest);
        return;
    }
    // The responder waits on a timer; the client may hang up meanwhile.
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer); // time-out tests rely on "not before N ms"
    QPointer<QTcpSocket> alive(socket);
    connect(timer, &QTimer::timeout, this, [timer, alive, responder, answer, headRequest] {
        if (alive && alive->state() == QAbstractSocket::ConnectedState)
            writeAnswer(*responder, answer, headRequest);
        timer->setParent(nullptr); // no longer pending
        timer->deleteLater();
    });
    timer->start(answer.delay);
}

// ---- SilentTcpServer -------------------------------------------------------------------

SilentTcpServer::SilentTcpServer(QObject *parent)
    : QObject(parent)
{
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("SilentTcpServer: cannot listen on 127.0.0.1");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (auto *socket = m_server.nextPendingConnection()) {
            ++m_connections;
            // Parented to the server: kept open until the test ends.
            connect(
                socket, &QTcpSocket::readyRead, this, [this, socket] { m_bytesReceived += socket->readAll().size(); });
        }
    });
}

SilentTcpServer::~SilentTcpServer()
{
    for (auto *socket : m_server.findChildren<QTcpSocket *>()) {
        socket->disconnect(this);
        socket->abort();
    }
}

QUrl SilentTcpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

quint16 SilentTcpServer::port() const
{
    return m_server.serverPort();
}

} // namespace vesk::test
