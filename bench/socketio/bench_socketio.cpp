// Figures of the socket.io client, for the README's performance notes:
//   - frames per second the codec decodes (Engine.IO packet, then Socket.IO packet), for the
//     frames the app meets: a ping, a connect answer and a "correction_ready" event of about 1.4 kB;
//   - events per second delivered from the stand-in's real socket.io server over loopback, for
//     each transport, from the server's emit to our eventReceived signal.
// Usage: bench_socketio <source root> [events per run]   (node must be on the PATH)

#include "core/realtime/socket_io_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace vesk::realtime;

namespace {

// Builds the event payload shared by both benchmarks, so decoding and loopback work on the same
// content. Its twelve diff entries carry "delete" at indexes 0, 3, 6 and 9 and "equal" at the
// other eight; indexes 0, 4 and 8 also add a correction, which makes three.
QJsonObject correction()
{
    QJsonArray diff;
    QJsonArray corrections;
    for (int i = 0; i < 12; ++i) {
        diff.append(QJsonObject{{"op", i % 3 == 0 ? "delete" : "equal"}, {"text", "Liebe Lena, vielen Dank für "}});
        if (i % 4 == 0) {
            corrections.append(QJsonObject{{"original", "Hallo"}, {"corrected", "Liebe"},
                {"explanation", "Formelle Anrede in einer E-Mail an Bekannte."}, {"errorType", "register"}});
        }
    }
    return QJsonObject{{"attemptId", "2b7f1c3e-9a4d-4e8b-8f21-5c6d7e8f9a0b"}, {"status", "completed"}, {"score", 84},
        {"feedback", "Gute Struktur. Achten Sie auf die Anrede und die Verbformen."},
        {"originalText", "Hallo Lena, vielen Dank für die Einladung. Ich komme gern."},
        {"correctedText", "Liebe Lena, vielen Dank für die Einladung. Ich komme gern."}, {"diff", diff},
        {"corrections", corrections}, {"durationSeconds", 320}, {"pointsAddressed", 3}};
}

// Times the two decoders in memory, with no socket involved. A message packet passes its data on
// to decodeSocketPacket, while a ping ends after decodeEnginePacket, so the ping's figure covers
// one decoder and the other two frames cover both.
void benchDecode()
{
    // The prefix stacks both protocols: 4 is an Engine.IO message, 2 a Socket.IO event, and
    // "/writing," the namespace. The JSON array after it holds the event name first and then its
    // argument.
    const QString event = QStringLiteral("42/writing,")
        + QString::fromUtf8(
            QJsonDocument(QJsonArray{QStringLiteral("correction_ready"), correction()}).toJson(QJsonDocument::Compact));
    const QList<QPair<const char *, QString>> frames{{"ping", QStringLiteral("2")},
        {"connect answer", QStringLiteral("40/writing,{\"sid\":\"lGx8H2kq9\"}")}, {"correction_ready", event}};
    for (const auto &[name, frame] : frames) {
        constexpr int rounds = 200000;
        // Frames above 100 characters run a tenth of the rounds, 20000 instead of 200000, which
        // keeps the long event's run short. The rate divides by count, so the figures stay
        // comparable.
        const int count = frame.size() > 100 ? rounds / 10 : rounds;
        QElapsedTimer timer;
        timer.start();
        // Counts the frames that decoded at every layer they have. Any shortfall against count
        // marks the printed line, because a rate that includes refused frames would not measure
        // full decoding.
        int ok = 0;
        for (int i = 0; i < count; ++i) {
            const Decoded<EnginePacket> packet = decodeEnginePacket(frame);
            if (packet.ok() && packet.value().type == EnginePacketType::Message) {
                ok += decodeSocketPacket(packet.value().data).ok() ? 1 : 0;
            } else {
                ok += packet.ok() ? 1 : 0;
            }
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        // The size is taken from the UTF-8 form because QString::size() counts UTF-16 units: the
        // "ü" in the texts is one unit but two bytes.
        std::printf("decode %-17s %5lld bytes  %10.0f frames/s%s\n", name,
            static_cast<long long>(frame.toUtf8().size()), count / seconds, ok == count ? "" : "  (refused some!)");
    }
}

// Posts JSON and waits in a nested event loop until the reply finishes, so the rest of the program
// keeps running meanwhile: socket events can arrive and be counted before this returns. A body
// that is not a JSON object comes back as an empty object.
QJsonValue request(QNetworkAccessManager &network, const QUrl &url, const QJsonObject &body)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Deletion is deferred to a later pass of the event loop, so the reply can still be read on
    // the next line.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Runs the event loop in slices of at most about 50 ms and tests the condition between them. The
// last call to done() lets a condition met during the final slice count as success, even if the
// timeout has passed by then.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return done();
}

int benchLoopback(const QString &sourceRoot, int events)
{
    QProcess standin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PORT"), QStringLiteral("0"));
    env.insert(QStringLiteral("STANDIN_WATCH_PID"), QString::number(QCoreApplication::applicationPid()));
    standin.setProcessEnvironment(env);
    // Only the child's error output goes straight to ours; its standard output stays readable
    // here, which the port lookup below depends on.
    standin.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    standin.start(QStringLiteral("node"), {sourceRoot + QStringLiteral("/standin/server.js")});
    if (!standin.waitForStarted(10000) || !standin.waitForReadyRead(10000)) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    // The first line the server prints must be a JSON object with its port, since the address used
    // from here on is built from it.
    const int port = QJsonDocument::fromJson(standin.readLine()).object().value(QStringLiteral("port")).toInt();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QNetworkAccessManager network;
    const QString token = request(network, QUrl(base + QStringLiteral("/api/auth/login")),
        QJsonObject{{"email", "mira.hoffmann@example.com"}, {"password", "Lernen-B1-2024"}})
                              .toObject()
                              .value(QStringLiteral("accessToken"))
                              .toString();

    const QList<QPair<const char *, QStringList>> transports{
        {"websocket", {QStringLiteral("websocket")}}, {"polling", {QStringLiteral("polling")}}};
    for (const auto &[name, list] : transports) {
        SocketIoOptions options;
        options.transports = list;
        options.forceNew = true;
        options.auth = QJsonObject{{QStringLiteral("token"), token}};
        auto socket = std::make_unique<SocketIoClient>(QUrl(base + QStringLiteral("/writing")), options);
        int received = 0;
        // Connected before the emit request, so early events are not missed. It counts every
        // eventReceived signal, whatever the event's name.
        QObject::connect(socket.get(), &SocketIoClient::eventReceived, [&received] { ++received; });
        if (!waitFor([&socket] { return socket->isConnected(); }, 10000)) {
            std::fprintf(stderr, "%s: not connected\n", name);
            return 1;
        }
        QElapsedTimer timer;
        timer.start();
        // The clock already runs when this request goes out, so the time includes the HTTP round
        // trip. Events delivered while request() waits are counted too, and the wait below may
        // find its condition already met.
        request(network, QUrl(base + QStringLiteral("/__control/sockets/emit")),
            QJsonObject{{"namespace", "/writing"}, {"event", "correction_ready"}, {"args", QJsonArray{correction()}},
                {"count", events}});
        // After two minutes the run is reported with what did arrive: 4000 of 5000 events would
        // give a rate based on 4000, plus the note.
        const bool all = waitFor([&received, events] { return received >= events; }, 120000);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        std::printf("loopback %-10s %6d events of about 1.4 kB in %6.3f s  %9.0f events/s%s\n", name, received, seconds,
            received / seconds, all ? "" : "  (not all arrived)");
        // Destroys the client while the counter its lambda refers to still exists, and lets
        // pending events run before the next transport starts.
        socket.reset();
        QCoreApplication::processEvents();
    }
    standin.terminate();
    standin.waitForFinished(5000);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_socketio <source root> [events per run]\n");
        return 2;
    }
    // Text that is not a number converts to 0, so "abc", "0" and "-3" all end up as the default of
    // 5000 below.
    const int events = arguments.size() > 2 ? arguments.at(2).toInt() : 5000;
    benchDecode();
    return benchLoopback(arguments.at(1), events > 0 ? events : 5000);
}
