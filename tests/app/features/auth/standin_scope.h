#pragma once

// A scope of its own on the stand-in backend that CTest's fixture runs: its base URL for the app's
// client, and its control routes (reset, scripted failures, the request log).

#include "core/network/http_client.h"
#include "core/storage/ordered_json_object.h"

#include "support/await_task.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <stdexcept>

namespace vesk::test {

class StandinScope {
public:
    explicit StandinScope(const QString &name)
        : m_base(QStringLiteral("http://127.0.0.1:%1/__scope/%2-%3")
                     .arg(port())
                     .arg(name, QUuid::createUuid().toString(QUuid::Id128).left(12)))
        , m_control(optionsFor(m_base))
    {
        (void)awaitTask(m_control.post(QStringLiteral("/__control/reset")));
    }

    [[nodiscard]] const QString &baseUrl() const { return m_base; }

    // The stand-in answers the next `times` requests of `method` `path` with `status` and `body`.
    void fail(const QString &method, const QString &path, int status, const QJsonValue &body, int times = 1)
    {
        QJsonObject rule{{"method", method}, {"path", path}, {"status", status}, {"times", times}};
        if (!body.isUndefined())
            rule.insert(QStringLiteral("body"), body);
        control(QStringLiteral("/__control/fail"), rule);
    }

    // The next `times` requests of `method` `path` lose their connection before any answer (Qt
    // sends a request again on a fresh connection when the first closes unanswered).
    void drop(const QString &method, const QString &path, int times = 5)
    {
        control(QStringLiteral("/__control/fail"),
            QJsonObject{{"method", method}, {"path", path}, {"drop", true}, {"times", times}});
    }

    // An HTML page where JSON was expected.
    void serveHtml(const QString &method, const QString &path)
    {
        const QJsonObject rule{{"method", method}, {"path", path}, {"status", 200},
            {"text", "<html><body>Wartung</body></html>"}, {"contentType", "text/html"}, {"times", 1}};
        control(QStringLiteral("/__control/fail"), rule);
    }

    // The status the stand-in answers a request with (sent past the app's client).
    [[nodiscard]] int statusOf(const QString &method, const QString &path, const QJsonObject &body)
    {
        RequestOptions request;
        request.method = method.toLatin1();
        request.path = path;
        request.body = QJsonValue(body);
        try {
            return awaitTask(m_control.fetch(std::move(request))).statusCode;
        } catch (const HttpClientError &error) {
            return error.response() ? error.response()->statusCode : -1;
        }
    }

    // The logged requests of `method` `path` (paths without the scope prefix), each as
    // {method, path, query, headers, body}.
    [[nodiscard]] QList<QJsonObject> requests(const QString &method, const QString &path)
    {
        QList<QJsonObject> found;
        for (const auto &entry : allRequests()) {
            const QJsonObject request = entry.toObject();
            if (request.value("method").toString() == method && request.value("path").toString() == path)
                found << request;
        }
        return found;
    }

    // The member names of the JSON bodies of `method` `path`, in the order they were sent.
    [[nodiscard]] QList<QStringList> bodyKeyOrders(const QString &method, const QString &path)
    {
        const HttpResponse log = awaitTask(m_control.get(QStringLiteral("/__control/requests")));
        QList<QStringList> orders;
        const auto entries = ordered_json::parseArray(log.body);
        if (!entries)
            throw std::runtime_error("the request log is not a JSON array");
        for (const QByteArray &entryText : *entries) {
            const QJsonObject entry = QJsonDocument::fromJson(entryText).object();
            if (entry.value("method").toString() != method || entry.value("path").toString() != path)
                continue;
            const auto members = ordered_json::parseObject(entryText);
            const auto *body = members ? ordered_json::find(*members, QStringLiteral("body")) : nullptr;
            const auto bodyMembers = body ? ordered_json::parseObject(body->json) : std::nullopt;
            QStringList keys;
            for (const auto &member : bodyMembers.value_or(ordered_json::Members()))
                keys << member.key;
            orders << keys;
        }
        return orders;
    }

    // A control route of a feature ("/__control/speaking/evaluation"); throws when refused.
    void control(const QString &path, const QJsonObject &body)
    {
        try {
            (void)awaitTask(m_control.post(path, body));
        } catch (const HttpClientError &error) {
            throw std::runtime_error(
                ("stand-in control refused: " + (error.response() ? error.response()->body : QByteArray()))
                    .toStdString());
        }
    }

    // A sign-in of the scope's learner, past the app's client: the server's answer (tokens, learner).
    [[nodiscard]] QJsonObject signIn(const QString &email, const QString &password)
    {
        const HttpResponse answer = awaitTask(
            m_control.post(QStringLiteral("/api/auth/login"), QJsonObject{{"email", email}, {"password", password}}));
        return answer.data.toObject();
    }

    // A sign-in of the scope's learner, past the app's client: its access token.
    [[nodiscard]] QString accessToken(const QString &email, const QString &password)
    {
        return signIn(email, password).value(QStringLiteral("accessToken")).toString();
    }

    // Every logged request of the scope, in order of arrival.
    [[nodiscard]] QJsonArray allRequests()
    {
        return awaitTask(m_control.get(QStringLiteral("/__control/requests"))).data.toArray();
    }

private:
    static HttpClientOptions optionsFor(const QString &base)
    {
        HttpClientOptions options;
        options.baseUrl = base;
        http_headers::set(options.headers, "Content-Type", "application/json");
        return options;
    }

    static int port()
    {
        QFile info(qEnvironmentVariable("VESK_STANDIN_INFO"));
        if (!info.open(QIODevice::ReadOnly))
            throw std::runtime_error("no stand-in backend: VESK_STANDIN_INFO names no readable file");
        const int port = QJsonDocument::fromJson(info.readAll()).object().value("port").toInt();
        if (port <= 0)
            throw std::runtime_error("the stand-in's info file holds no port");
        return port;
    }

    QString m_base;
    HttpClient m_control;
};

} // namespace vesk::test
