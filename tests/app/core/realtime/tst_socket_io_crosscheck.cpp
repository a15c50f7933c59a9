// Our codec against the reference parsers of the stand-in's socket.io server (engine.io-parser and
// socket.io-parser from npm), through standin/test/codec/codec-vectors.js: every frame they encode
// from its table of packets reads as the same packet in our codec, and every frame our codec
// encodes from that table reads as the same packet in theirs.

#include "core/realtime/socket_io_codec.h"

#include "support/source_paths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace vesk::realtime;

namespace {

const QStringList engineTypeNames{QStringLiteral("open"), QStringLiteral("close"), QStringLiteral("ping"),
    QStringLiteral("pong"), QStringLiteral("message"), QStringLiteral("upgrade"), QStringLiteral("noop")};

EnginePacket enginePacketOf(const QJsonObject &json)
{
    return EnginePacket{
        static_cast<EnginePacketType>(engineTypeNames.indexOf(json.value(QStringLiteral("type")).toString())),
        json.value(QStringLiteral("data")).toString()};
}

QJsonObject jsonOf(const EnginePacket &packet)
{
    QJsonObject json{{QStringLiteral("type"), engineTypeNames.at(static_cast<int>(packet.type))}};
    if (!packet.data.isEmpty()) {
        json.insert(QStringLiteral("data"), packet.data);
    }
    return json;
}

SocketPacket socketPacketOf(const QJsonObject &json)
{
    SocketPacket packet;
    packet.type = static_cast<SocketPacketType>(json.value(QStringLiteral("type")).toInt());
    packet.nsp = json.value(QStringLiteral("nsp")).toString();
    if (json.contains(QStringLiteral("id"))) {
        packet.id = json.value(QStringLiteral("id")).toInteger();
    }
    packet.data = json.value(QStringLiteral("data")); // Undefined when absent
    return packet;
}

QByteArray runScript(const QString &mode, const QByteArray &input)
{
    QProcess node;
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(qEnvironmentVariable("VESK_NODE", QStringLiteral("node")),
        {vesk::test::sourceRoot() + QStringLiteral("/standin/test/codec/codec-vectors.js"), mode});
    node.write(input);
    node.closeWriteChannel();
    if (!node.waitForFinished(20000) || node.exitCode() != 0) {
        return {};
    }
    return node.readAllStandardOutput();
}

} // namespace

class TestSocketIoCrossCheck : public QObject {
    Q_OBJECT

private:
    QJsonArray m_vectors;

private Q_SLOTS:
    void initTestCase()
    {
        m_vectors = QJsonDocument::fromJson(runScript(QStringLiteral("encode"), {}))
                        .object()
                        .value(QStringLiteral("vectors"))
                        .toArray();
        QVERIFY2(m_vectors.size() >= 20, "the reference encoder gave no vectors");
    }

    void theirFramesReadAsTheirPackets()
    {
        for (const QJsonValue &value : m_vectors) {
            const QJsonObject vector = value.toObject();
            const QString kind = vector.value(QStringLiteral("kind")).toString();
            const QString frame = vector.value(QStringLiteral("frame")).toString();
            if (kind == u"engine") {
                const Decoded<EnginePacket> decoded = decodeEnginePacket(frame);
                QVERIFY2(decoded.ok(), qPrintable(frame + QStringLiteral(": ") + decoded.error()));
                QCOMPARE(decoded.value(), enginePacketOf(vector.value(QStringLiteral("packet")).toObject()));
            } else if (kind == u"payload") {
                const Decoded<QList<EnginePacket>> decoded = decodeEnginePayload(frame);
                QVERIFY2(decoded.ok(), qPrintable(frame + QStringLiteral(": ") + decoded.error()));
                QList<EnginePacket> expected;
                for (const QJsonValue &packet : vector.value(QStringLiteral("packet")).toArray()) {
                    expected.append(enginePacketOf(packet.toObject()));
                }
                QCOMPARE(decoded.value(), expected);
            } else {
                const Decoded<SocketPacket> decoded = decodeSocketPacket(frame);
                QVERIFY2(decoded.ok(), qPrintable(frame + QStringLiteral(": ") + decoded.error()));
                QCOMPARE(decoded.value(), socketPacketOf(vector.value(QStringLiteral("packet")).toObject()));
            }
        }
    }

    void ourFramesReadAsOurPackets()
    {
        QJsonArray frames;
        QJsonArray expected;
        for (const QJsonValue &value : m_vectors) {
            const QJsonObject vector = value.toObject();
            const QString kind = vector.value(QStringLiteral("kind")).toString();
            const QJsonValue packet = vector.value(QStringLiteral("packet"));
            QString frame;
            if (kind == u"engine") {
                frame = encodeEnginePacket(enginePacketOf(packet.toObject()));
                expected.append(jsonOf(enginePacketOf(packet.toObject())));
            } else if (kind == u"payload") {
                QList<EnginePacket> packets;
                QJsonArray normalised;
                for (const QJsonValue &one : packet.toArray()) {
                    packets.append(enginePacketOf(one.toObject()));
                    normalised.append(jsonOf(packets.last()));
                }
                frame = encodeEnginePayload(packets);
                expected.append(normalised);
            } else {
                const Decoded<QString> written = encodeSocketPacket(socketPacketOf(packet.toObject()));
                QVERIFY2(written.ok(), qPrintable(written.error()));
                frame = written.value();
                expected.append(packet);
            }
            frames.append(QJsonObject{{QStringLiteral("kind"), kind}, {QStringLiteral("frame"), frame}});
        }
        const QJsonArray decoded = QJsonDocument::fromJson(
            runScript(QStringLiteral("decode"),
                QJsonDocument(QJsonObject{{QStringLiteral("frames"), frames}}).toJson(QJsonDocument::Compact)))
                                       .object()
                                       .value(QStringLiteral("packets"))
                                       .toArray();
        QCOMPARE(decoded.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QVERIFY2(decoded.at(i) == expected.at(i),
                qPrintable(frames.at(i).toObject().value(QStringLiteral("frame")).toString()
                    + QStringLiteral(" read as ")
                    + QString::fromUtf8(QJsonDocument(QJsonArray{decoded.at(i)}).toJson(QJsonDocument::Compact))));
        }
    }

    // What the reference decoder refuses, ours refuses too.
    void bothRefuseTheSameFrames()
    {
        const QStringList broken{QStringLiteral("2[\"disconnect\"]"), QStringLiteral("2{\"a\":1}"),
            QStringLiteral("0[1]"), QStringLiteral("1{}"), QStringLiteral("3{}"), QStringLiteral("2/writing,[\"a\","),
            QStringLiteral("9"), QStringLiteral("4/writing,true")};
        QJsonArray frames;
        for (const QString &frame : broken) {
            frames.append(
                QJsonObject{{QStringLiteral("kind"), QStringLiteral("socket")}, {QStringLiteral("frame"), frame}});
        }
        const QJsonArray theirs = QJsonDocument::fromJson(
            runScript(QStringLiteral("decode"),
                QJsonDocument(QJsonObject{{QStringLiteral("frames"), frames}}).toJson(QJsonDocument::Compact)))
                                      .object()
                                      .value(QStringLiteral("packets"))
                                      .toArray();
        QCOMPARE(theirs.size(), broken.size());
        for (qsizetype i = 0; i < broken.size(); ++i) {
            QVERIFY2(theirs.at(i).toObject().contains(QStringLiteral("error")), qPrintable(broken.at(i)));
            QVERIFY2(!decodeSocketPacket(broken.at(i)).ok(), qPrintable(broken.at(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestSocketIoCrossCheck)
#include "tst_socket_io_crosscheck.moc"
