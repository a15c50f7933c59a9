#pragma once

// The test-only peer program (peer_program/speaking_peer_program.cpp) run as one learner of a
// room, and what it printed, for the tests that call it from inside the private network namespace.

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <functional>
#include <optional>

namespace vesk::test {

inline QString newScope(const QString &role)
{
    return QStringLiteral("peer-%1-%2").arg(role, QUuid::createUuid().toString(QUuid::Id128).left(10));
}

// One peer program, signed in under a scope of its own, and the lines it printed.
class PeerProcess {
public:
    PeerProcess(const QString &server, const QString &role, const QStringList &extra = {})
        : PeerProcess(server, newScope(role), role, extra)
    {
    }
    PeerProcess(const QString &server, QString scope, const QString &role, const QStringList &extra)
        : m_scope(std::move(scope))
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(qEnvironmentVariable("VESK_PEER_PROGRAM"),
            QStringList{QStringLiteral("--server"), server, QStringLiteral("--scope"), m_scope,
                QStringLiteral("--role"), role, QStringLiteral("--max-seconds"), QStringLiteral("60")}
                + extra);
    }
    ~PeerProcess()
    {
        m_process.closeWriteChannel(); // it leaves when its input ends
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    [[nodiscard]] const QString &scope() const { return m_scope; }

    // The first line with this event that `accept` takes, waiting at most `timeoutMs`; an "error"
    // line or the process's end stops the wait.
    std::optional<QJsonObject> waitFor(
        const QString &event, int timeoutMs = 30000,
        const std::function<bool(const QJsonObject &)> &accept = [](const QJsonObject &) { return true; })
    {
        std::optional<QJsonObject> found;
        (void)QTest::qWaitFor(
            [&] {
                while (m_process.canReadLine())
                    m_lines.append(QJsonDocument::fromJson(m_process.readLine()).object());
                for (const QJsonObject &line : std::as_const(m_lines)) {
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
    [[nodiscard]] bool heardRoomEvent(const QString &type, int timeoutMs = 10000)
    {
        return waitFor(QStringLiteral("room"), timeoutMs, [&type](const QJsonObject &line) {
            return line.value(QStringLiteral("type")).toString() == type;
        }).has_value();
    }

    void leave() { m_process.write("leave\n"); }
    [[nodiscard]] bool finished(int timeoutMs)
    {
        return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    // What it printed, for a failure message.
    [[nodiscard]] QString transcript()
    {
        while (m_process.canReadLine())
            m_lines.append(QJsonDocument::fromJson(m_process.readLine()).object());
        QStringList lines;
        for (const QJsonObject &line : std::as_const(m_lines))
            lines << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
        return m_scope + QStringLiteral(":\n  ") + lines.join(QStringLiteral("\n  "));
    }

private:
    QString m_scope;
    QProcess m_process;
    QList<QJsonObject> m_lines;
};

inline bool hasAudioAndVideo(const QJsonObject &line)
{
    return line.value(QStringLiteral("audio")).toInt() >= 1 && line.value(QStringLiteral("video")).toInt() >= 1;
}

} // namespace vesk::test
