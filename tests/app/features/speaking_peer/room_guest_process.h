#pragma once

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTest>

#include "support/machine_time.h"
#include "support/source_paths.h"

#include <optional>

namespace vesk::test {

// The other learner of a room: the stand-in's scripted socket.io participant
// (standin/tools/room-guest.js), signed in under a scope of its own. Ends with the object.
class RoomGuestProcess {
public:
    RoomGuestProcess(const QString &server, const QString &scopeBase)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(qEnvironmentVariable("VESK_NODE", QStringLiteral("node")),
            {sourceRoot() + QStringLiteral("/standin/tools/room-guest.js"), server, scopeBase});
    }
    ~RoomGuestProcess()
    {
        m_process.closeWriteChannel(); // it quits when its input ends
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    [[nodiscard]] bool waitReady(int timeoutMs = 15000)
    {
        return waitFor(QStringLiteral("ready"), {}, timeoutMs).has_value();
    }

    void emitEvent(const QString &event, const QJsonObject &payload)
    {
        send({{QStringLiteral("cmd"), QStringLiteral("emit")}, {QStringLiteral("event"), event},
            {QStringLiteral("payload"), payload}});
    }

    // The payload of the next server event of that name (one heard earlier and not taken counts).
    [[nodiscard]] std::optional<QJsonValue> nextEvent(const QString &event, int timeoutMs = 10000)
    {
        const auto line = waitFor(QStringLiteral("event"), event, timeoutMs);
        return line ? std::optional(line->value(QStringLiteral("payload"))) : std::nullopt;
    }

    // Whether an event of that name was heard and not taken (after what is in flight arrived).
    [[nodiscard]] bool heard(const QString &event)
    {
        QTest::qWait(200);
        readLines();
        for (const QJsonObject &line : m_lines) {
            if (line.value(QStringLiteral("event")).toString() == event)
                return true;
        }
        return false;
    }

private:
    void send(const QJsonObject &command)
    {
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    }

    void readLines()
    {
        while (m_process.canReadLine())
            m_lines.append(QJsonDocument::fromJson(m_process.readLine()).object());
    }

    std::optional<QJsonObject> take(const QString &type, const QString &event)
    {
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const QJsonObject line = m_lines.at(i);
            if (line.value(QStringLiteral("type")).toString() == type
                && (event.isEmpty() || line.value(QStringLiteral("event")).toString() == event)) {
                m_lines.removeAt(i);
                return line;
            }
        }
        return std::nullopt;
    }

    std::optional<QJsonObject> waitFor(const QString &type, const QString &event, int timeoutMs)
    {
        std::optional<QJsonObject> found;
        (void)test::waitFor(
            [&] {
                readLines();
                found = take(type, event);
                return found.has_value() || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return found;
    }

    QProcess m_process;
    QList<QJsonObject> m_lines;
};

} // namespace vesk::test
