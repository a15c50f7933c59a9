#pragma once

// The test-only peer program (peer_program/speaking_peer_program.cpp) as a test drives it: one
// learner of a room in a process of its own, signed in under a scope of its own, the lines it
// printed, and its stdin commands. Every wait is bounded, and scaled to the machine (its own
// give-up time too: support/machine_time.h).

#include "app/core/realtime/standin_process.h"
#include "support/machine_time.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace vesk::test {

inline QString newPeerScope(const QString &role)
{
    return QStringLiteral("peer-%1-%2").arg(role, QUuid::createUuid().toString(QUuid::Id128).left(10));
}

class PeerProcess {
public:
    PeerProcess(const QString &server, const QString &role, const QStringList &extra = {})
        : PeerProcess(server, newPeerScope(role), role, extra)
    {
    }
    PeerProcess(
        const QString &server, QString scope, const QString &role, const QStringList &extra, int maxSeconds = 60)
        : m_scope(std::move(scope))
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // No window: and on X11 the platform would take "--name" for itself.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.start(qEnvironmentVariable("VESK_PEER_PROGRAM"),
            QStringList{QStringLiteral("--server"), server, QStringLiteral("--scope"), m_scope,
                QStringLiteral("--role"), role, QStringLiteral("--max-seconds"),
                QString::number(std::ceil(maxSeconds * timeScale()))}
                + extra);
    }
    ~PeerProcess()
    {
        m_process.closeWriteChannel(); // it leaves when its input ends
        if (!m_process.waitForFinished(scaledMs(10000))) {
            m_process.kill();
            m_process.waitForFinished(scaledMs(5000));
        }
    }
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    [[nodiscard]] const QString &scope() const { return m_scope; }

    // How many lines it has printed so far: a mark for waiting on what comes after.
    [[nodiscard]] int mark()
    {
        readLines();
        return int(m_lines.size());
    }

    // The first line from `from` on with this event that `accept` takes, waiting at most
    // `timeoutMs`; an "error" line or the process's end stops the wait.
    std::optional<QJsonObject> waitFor(
        const QString &event, int timeoutMs = 30000,
        const std::function<bool(const QJsonObject &)> &accept = [](const QJsonObject &) { return true; }, int from = 0)
    {
        std::optional<QJsonObject> found;
        (void)test::waitFor(
            [&] {
                readLines();
                for (qsizetype i = from; i < m_lines.size(); ++i) {
                    const QJsonObject &line = m_lines.at(i);
                    if (line.value(QStringLiteral("event")).toString() == event && accept(line)) {
                        found = line;
                        return true;
                    }
                    if (line.value(QStringLiteral("event")).toString() == QLatin1String("error"))
                        return true;
                }
                return m_process.state() == QProcess::NotRunning && !m_process.canReadLine();
            },
            timeoutMs);
        return found;
    }

    // Whether it heard the room event of that type ("PartnerLeft"), waiting at most `timeoutMs`.
    [[nodiscard]] bool heardRoomEvent(const QString &type, int timeoutMs = 10000, int from = 0)
    {
        return waitFor(
            QStringLiteral("room"), timeoutMs,
            [&type](const QJsonObject &line) { return line.value(QStringLiteral("type")).toString() == type; }, from)
            .has_value();
    }

    // A command on its input: "leave", "drop" (the socket and the call, not the room), "return"
    // or "audio".
    void command(const QByteArray &line) { m_process.write(line + '\n'); }
    // How many samples of the partner's sound it decoded above silence in its current call; -1
    // when it does not answer.
    [[nodiscard]] qint64 audibleSamples()
    {
        const int from = mark();
        command("audio");
        const auto line = waitFor(
            QStringLiteral("audio"), 10000, [](const QJsonObject &) { return true; }, from);
        return line ? qint64(line->value(QStringLiteral("samples")).toDouble()) : -1;
    }
    void leave() { command("leave"); }
    [[nodiscard]] bool finished(int timeoutMs)
    {
        // waitForFinished is false for a process that has already ended (as it may have while
        // an earlier wait read its last lines).
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(scaledMs(timeoutMs)))
            return false;
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    // What it printed, for a failure message.
    [[nodiscard]] QString transcript()
    {
        readLines();
        QStringList lines;
        for (const QJsonObject &line : std::as_const(m_lines))
            lines << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
        if (m_process.state() == QProcess::NotRunning)
            lines << QStringLiteral("(ended: %1, exit code %2)")
                         .arg(m_process.exitStatus() == QProcess::NormalExit ? QStringLiteral("normally")
                                                                             : QStringLiteral("crashed"))
                         .arg(m_process.exitCode());
        return m_scope + QStringLiteral(":\n  ") + lines.join(QStringLiteral("\n  "));
    }

private:
    void readLines()
    {
        while (m_process.canReadLine())
            m_lines.append(QJsonDocument::fromJson(m_process.readLine()).object());
    }

    QString m_scope;
    QProcess m_process;
    QList<QJsonObject> m_lines;
};

// A stand-in of the test's own on the namespace's address, where ICE finds the peers too; null
// with the reason in `problem` when the peer program or the namespace is missing.
inline std::unique_ptr<StandinProcess> startNamespaceStandin(QString *problem)
{
    if (!QFileInfo(qEnvironmentVariable("VESK_PEER_PROGRAM")).isExecutable()) {
        *problem = QStringLiteral("VESK_PEER_PROGRAM is not set");
        return nullptr;
    }
    const QString address = qEnvironmentVariable("VESK_NETNS_ADDRESS");
    if (address.isEmpty()) {
        *problem = QStringLiteral("with-netns.sh names no address");
        return nullptr;
    }
    auto standin = std::make_unique<StandinProcess>(QMap<QString, QString>{{"HOST", address}});
    if (standin->port() <= 0) {
        *problem = QStringLiteral("the stand-in did not start");
        return nullptr;
    }
    return standin;
}

// Whether the stand-in has the room's host connected. The peer program says "roomCreated" before
// its socket joins the room, and a guest's join asks the server whether the host is there.
inline bool roomHasHost(StandinProcess &standin, const QString &roomId)
{
    for (const QJsonValue &entry : standin.request("GET", QStringLiteral("/__control/rooms")).toArray())
        if (entry.toObject().value(QStringLiteral("roomId")).toString() == roomId)
            return entry.toObject().value(QStringLiteral("hasHost")).toBool();
    return false;
}
inline bool waitForHost(StandinProcess &standin, const QString &roomId)
{
    return test::waitFor([&] { return roomHasHost(standin, roomId); }, 20000);
}

// A "remoteStream" line with at least one audio and one video track.
inline bool hasAudioAndVideo(const QJsonObject &line)
{
    return line.value(QStringLiteral("audio")).toInt() >= 1 && line.value(QStringLiteral("video")).toInt() >= 1;
}

} // namespace vesk::test
