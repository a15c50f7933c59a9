// The Engine.IO v4 and Socket.IO v5 wire formats: what the server sends decodes to the packet it
// means, what we send has the form the server reads, and every malformed frame is refused with a
// reason instead of a packet.

#include "core/realtime/reconnection_backoff.h"
#include "core/realtime/socket_io_codec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace vesk::realtime;

// Lets the packet types travel through QVariant, which is how addColumn and QFETCH carry a row's
// values.
Q_DECLARE_METATYPE(vesk::realtime::EnginePacket)
Q_DECLARE_METATYPE(vesk::realtime::SocketPacket)

namespace {

// Wraps the text in brackets and takes the first element, so any JSON value can be written as a
// row, not just an object or array: {"token":"t"} is parsed as [{"token":"t"}]. A text with a
// syntax error yields an undefined value, which looks the same as a packet without data.
QJsonValue json(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    return document.array().first();
}

// The default is an undefined value, not JSON null: undefined means that the packet carries no
// data at all. Note that the id comes last here but before the data in SocketPacket.
SocketPacket packet(SocketPacketType type, const QString &nsp, QJsonValue data = QJsonValue(QJsonValue::Undefined),
    std::optional<qint64> id = std::nullopt)
{
    return SocketPacket{type, nsp, id, std::move(data)};
}

} // namespace

// These tests only call pure functions and the backoff, so they need no server, no network and no
// waiting.
class TestSocketIoCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void enginePacketRoundTrip_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<EnginePacket>("expected");
        // The data stays the raw text behind the type digit. Reading it as JSON is a separate
        // step, tested with the handshake below.
        QTest::newRow("open") << QStringLiteral("0{\"sid\":\"abc\",\"upgrades\":[\"websocket\"]}")
                              << EnginePacket{EnginePacketType::Open, "{\"sid\":\"abc\",\"upgrades\":[\"websocket\"]}"};
        QTest::newRow("close") << QStringLiteral("1") << EnginePacket{EnginePacketType::Close, {}};
        QTest::newRow("ping") << QStringLiteral("2") << EnginePacket{EnginePacketType::Ping, {}};
        QTest::newRow("pong") << QStringLiteral("3") << EnginePacket{EnginePacketType::Pong, {}};
        // The same type digit as a plain ping; only the text behind it marks the probe that is
        // sent while upgrading.
        QTest::newRow("probe") << QStringLiteral("2probe") << EnginePacket{EnginePacketType::Ping, "probe"};
        QTest::newRow("message") << QStringLiteral("4hallo Grüße")
                                 << EnginePacket{EnginePacketType::Message, "hallo Grüße"};
        QTest::newRow("upgrade") << QStringLiteral("5") << EnginePacket{EnginePacketType::Upgrade, {}};
        QTest::newRow("noop") << QStringLiteral("6") << EnginePacket{EnginePacketType::Noop, {}};
    }
    // Each row is checked in both directions, so a frame here must be exactly what the encoder
    // writes and not just something the decoder accepts.
    void enginePacketRoundTrip()
    {
        QFETCH(QString, frame);
        QFETCH(EnginePacket, expected);
        const Decoded<EnginePacket> decoded = decodeEnginePacket(frame);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        QCOMPARE(decoded.value(), expected);
        QCOMPARE(encodeEnginePacket(expected), frame);
    }

    void malformedEngineFrames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << QStringLiteral("empty Engine.IO packet");
        // One past the last valid type, which is 6 for noop.
        QTest::newRow("type 7") << QStringLiteral("7x") << QStringLiteral("unknown Engine.IO packet type \"7\"");
        QTest::newRow("letter") << QStringLiteral("x") << QStringLiteral("unknown Engine.IO packet type \"x\"");
        // In Engine.IO text frames a leading `b` marks base64 data. It gets a reason of its own,
        // so it is not mistaken for an unknown type.
        QTest::newRow("binary") << QStringLiteral("bAQID")
                                << QStringLiteral("binary Engine.IO payloads are not supported");
    }
    void malformedEngineFrames()
    {
        QFETCH(QString, frame);
        QFETCH(QString, error);
        const Decoded<EnginePacket> decoded = decodeEnginePacket(frame);
        // Checked before the text, so a decoder that returned a packet along with an error could
        // not pass.
        QVERIFY(!decoded.ok());
        QCOMPARE(decoded.error(), error);
    }

    void pollingPayloads()
    {
        const QList<EnginePacket> packets{{EnginePacketType::Ping, {}}, {EnginePacketType::Message, "40"},
            {EnginePacketType::Message, "42[\"a\",\"b\"]"}};
        const QString body = encodeEnginePayload(packets);
        // The separator is the character 0x1e. The literal is split after it because a hex escape
        // takes in all the hex digits that follow, so \x1e440 would be read as one character code.
        // In 440, the first 4 is the Engine.IO message type and 40 is its content.
        QCOMPARE(body,
            QStringLiteral("2\x1e"
                           "440\x1e"
                           "442[\"a\",\"b\"]"));
        const auto decoded = decodeEnginePayload(body);
        QVERIFY(decoded.ok());
        QCOMPARE(decoded.value(), packets);
        // One bad packet refuses the body: what follows it cannot be trusted.
        const auto broken = decodeEnginePayload(QStringLiteral("2\x1e\x1e"
                                                               "40"));
        QVERIFY(!broken.ok());
        // Two separators in a row enclose an empty packet. The ping before it and the packet after
        // it are both valid, yet the caller gets neither.
        QCOMPARE(broken.error(), QStringLiteral("empty Engine.IO packet"));
    }

    void handshake_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("error");
        QTest::addColumn<EngineHandshake>("expected");
        // The columns are the packet's JSON, the expected error (empty for success) and the
        // expected result. Rows that fail give a default handshake, which the test does not
        // compare.
        QTest::newRow("server's") << QStringLiteral("{\"sid\":\"LB5D\",\"upgrades\":[\"websocket\"],\"pingInterval\":"
                                                    "25000,\"pingTimeout\":20000,\"maxPayload\":1000000}")
                                  << QString() << EngineHandshake{"LB5D", {"websocket"}, 25000, 20000, 1000000};
        // maxPayload may be missing, in which case 1000000 is used. An empty upgrade list is valid
        // too.
        QTest::newRow("no maxPayload") << QStringLiteral(
            "{\"sid\":\"s\",\"upgrades\":[],\"pingInterval\":300,\"pingTimeout\":200}")
                                       << QString() << EngineHandshake{"s", {}, 300, 200, 1000000};
        QTest::newRow("no sid") << QStringLiteral("{\"pingInterval\":300,\"pingTimeout\":200}")
                                << QStringLiteral("the Engine.IO open packet has no session id") << EngineHandshake{};
        // A number written as text is refused, not converted.
        QTest::newRow("text interval") << QStringLiteral("{\"sid\":\"s\",\"pingInterval\":\"300\",\"pingTimeout\":200}")
                                       << QStringLiteral(
                                              "the Engine.IO open packet has no valid ping interval and time-out")
                                       << EngineHandshake{};
        // A ping time-out of zero has the right type but is refused all the same, with the same
        // reason as a wrong type.
        QTest::newRow("zero timeout") << QStringLiteral("{\"sid\":\"s\",\"pingInterval\":300,\"pingTimeout\":0}")
                                      << QStringLiteral(
                                             "the Engine.IO open packet has no valid ping interval and time-out")
                                      << EngineHandshake{};
        QTest::newRow("not json") << QStringLiteral("{sid")
                                  << QStringLiteral("the Engine.IO open packet holds no JSON object")
                                  << EngineHandshake{};
        QTest::newRow("upgrades not a list")
            << QStringLiteral("{\"sid\":\"s\",\"pingInterval\":1,\"pingTimeout\":1,\"upgrades\":\"websocket\"}")
            << QStringLiteral("the Engine.IO open packet's upgrades are not a list") << EngineHandshake{};
    }
    void handshake()
    {
        QFETCH(QString, data);
        QFETCH(QString, error);
        QFETCH(EngineHandshake, expected);
        const Decoded<EngineHandshake> decoded = decodeHandshake(data);
        // Compared for good and bad rows alike: a successful decode has an empty error. The value
        // is read only in that case, because a failed decode has none to offer.
        QCOMPARE(decoded.error(), error);
        if (error.isEmpty()) {
            QCOMPARE(decoded.value(), expected);
        }
    }

    // Whole wire frames: the Engine.IO message type "4", then the Socket.IO packet.
    void socketPacketRoundTrip_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<SocketPacket>("expected");
        // An empty string means that the frame itself is expected back. It is filled only where
        // the decoder accepts a form that the encoder does not write.
        QTest::addColumn<QString>("encoded"); // what we write for it, when it differs from the frame
        QTest::newRow("connect with auth")
            << QStringLiteral("40/writing,{\"token\":\"t\"}")
            << packet(SocketPacketType::Connect, "/writing", json("{\"token\":\"t\"}")) << QString();
        QTest::newRow("connect ack") << QStringLiteral("40/writing,{\"sid\":\"lGx8\"}")
                                     << packet(SocketPacketType::Connect, "/writing", json("{\"sid\":\"lGx8\"}"))
                                     << QString();
        // The default namespace `/` is left out on the wire, so a frame without a namespace
        // decodes to it and is written without it again.
        QTest::newRow("connect default namespace")
            << QStringLiteral("40") << packet(SocketPacketType::Connect, "/") << QString();
        // The comma that ends the namespace may be missing when nothing follows. We write it
        // regardless, so 40/writing comes back as 40/writing, with the comma.
        QTest::newRow("connect namespace without comma")
            << QStringLiteral("40/writing") << packet(SocketPacketType::Connect, "/writing")
            << QStringLiteral("40/writing,");
        QTest::newRow("disconnect") << QStringLiteral("41/writing,") << packet(SocketPacketType::Disconnect, "/writing")
                                    << QString();
        QTest::newRow("event") << QStringLiteral(
            "42/writing,[\"correction_ready\",{\"attemptId\":\"a1\",\"score\":84}]")
                               << packet(SocketPacketType::Event, "/writing",
                                      json("[\"correction_ready\",{\"attemptId\":\"a1\",\"score\":84}]"))
                               << QString();
        QTest::newRow("event default namespace")
            << QStringLiteral("42[\"hello\",1,\"zwei\",null,true]")
            << packet(SocketPacketType::Event, "/", json("[\"hello\",1,\"zwei\",null,true]")) << QString();
        // The digits between the namespace's comma and the data are the acknowledgement id, here
        // 12. Without digits the id is unset, which is different from an id of 0.
        QTest::newRow("event with ack id")
            << QStringLiteral("42/writing,12[\"hello\",{\"x\":1}]")
            << packet(SocketPacketType::Event, "/writing", json("[\"hello\",{\"x\":1}]"), 12) << QString();
        QTest::newRow("ack") << QStringLiteral("43/writing,1[{\"ok\":true}]")
                             << packet(SocketPacketType::Ack, "/writing", json("[{\"ok\":true}]"), 1) << QString();
        QTest::newRow("connect error") << QStringLiteral("44/writing,{\"message\":\"x\"}")
                                       << packet(
                                              SocketPacketType::ConnectError, "/writing", json("{\"message\":\"x\"}"))
                                       << QString();
        // Qt writes object members in key order; the peer reads them by name.
        QTest::newRow("connect error with data")
            << QStringLiteral("44{\"message\":\"unauthorized\",\"data\":{\"code\":7}}")
            << packet(SocketPacketType::ConnectError, "/", json("{\"message\":\"unauthorized\",\"data\":{\"code\":7}}"))
            << QStringLiteral("44{\"data\":{\"code\":7},\"message\":\"unauthorized\"}");
        // Text outside ASCII must stay as it is in both directions, not turned into escapes on
        // writing.
        QTest::newRow("umlauts") << QStringLiteral("42/writing,[\"f\",{\"text\":\"Grüße, ß\"}]")
                                 << packet(SocketPacketType::Event, "/writing", json("[\"f\",{\"text\":\"Grüße, ß\"}]"))
                                 << QString();
    }
    // Goes through both layers as a received frame does. For 40/writing, Engine.IO takes the 4 and
    // hands on 0/writing, which decodes to a CONNECT; on the way back the packet is encoded first
    // and the 4 is put in front last.
    void socketPacketRoundTrip()
    {
        QFETCH(QString, frame);
        QFETCH(SocketPacket, expected);
        QFETCH(QString, encoded);
        const Decoded<EnginePacket> message = decodeEnginePacket(frame);
        QVERIFY2(message.ok(), qPrintable(message.error()));
        // Guards the rows themselves: a frame that does not start with 4 would otherwise reach the
        // Socket.IO decoder with a meaning the row did not intend.
        QCOMPARE(message.value().type, EnginePacketType::Message);
        const Decoded<SocketPacket> decoded = decodeSocketPacket(message.value().data);
        QVERIFY2(decoded.ok(), qPrintable(decoded.error()));
        QCOMPARE(decoded.value(), expected);
        const Decoded<QString> written = encodeSocketPacket(expected);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QCOMPARE(encodeEnginePacket({EnginePacketType::Message, written.value()}), encoded.isEmpty() ? frame : encoded);
    }

    // These frames start at the Socket.IO layer, without the leading 4. A 2 here is an event, not
    // a ping.
    void malformedSocketFrames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << QStringLiteral("empty Socket.IO packet");
        QTest::newRow("type 9") << QStringLiteral("9") << QStringLiteral("unknown Socket.IO packet type \"9\"");
        // Type 5, then the number of attachments and a dash. The packet is refused for its type
        // although the JSON behind it is well formed.
        QTest::newRow("binary event") << QStringLiteral("51-/writing,[\"up\",{\"_placeholder\":true,\"num\":0}]")
                                      << QStringLiteral("binary attachments are not supported");
        QTest::newRow("binary ack") << QStringLiteral("61-1[{\"_placeholder\":true,\"num\":0}]")
                                    << QStringLiteral("binary attachments are not supported");
        QTest::newRow("broken json") << QStringLiteral("2/writing,[\"a\",")
                                     << QStringLiteral("the Socket.IO packet's data is not JSON");
        // Each list is valid JSON alone, but a packet carries one value, so anything left over
        // after it makes the data invalid.
        QTest::newRow("two values") << QStringLiteral("2[\"a\"],[\"b\"]")
                                    << QStringLiteral("the Socket.IO packet's data is not JSON");
        QTest::newRow("event without data")
            << QStringLiteral("2/writing,")
            << QStringLiteral("invalid Socket.IO payload: an EVENT packet carries an array that starts with a "
                              "non-reserved name");
        QTest::newRow("event of an object")
            << QStringLiteral("2{\"a\":1}")
            << QStringLiteral("invalid Socket.IO payload: an EVENT packet carries an array that starts with a "
                              "non-reserved name");
        // Names such as `disconnect` stand for the socket's own life cycle. A peer that could send
        // one as an ordinary event could make a handler believe the connection had ended.
        QTest::newRow("reserved event name")
            << QStringLiteral("2[\"disconnect\"]")
            << QStringLiteral("invalid Socket.IO payload: an EVENT packet carries an array that starts with a "
                              "non-reserved name");
        QTest::newRow("connect with a list") << QStringLiteral(
            "0[1]") << QStringLiteral("invalid Socket.IO payload: a CONNECT packet carries an object");
        QTest::newRow("disconnect with data") << QStringLiteral(
            "1{}") << QStringLiteral("invalid Socket.IO payload: a DISCONNECT packet carries no data");
        // The data is the boolean true, despite the row's name. An object or a text would be
        // accepted here.
        QTest::newRow("connect error of a number")
            << QStringLiteral("4/writing,true")
            << QStringLiteral("invalid Socket.IO payload: a CONNECT_ERROR packet carries an object or a text");
        // Reads as type 3, id 1 and the data {}. The id is fine; the acknowledgement fails because
        // its arguments must be an array.
        QTest::newRow("ack of an object")
            << QStringLiteral("31{}") << QStringLiteral("invalid Socket.IO payload: an ACK packet carries an array");
        // After the type 2 come 21 digits, more than the 19 of the largest qint64,
        // 9223372036854775807. The id is refused instead of wrapping to some other number.
        QTest::newRow("id too large") << QStringLiteral("2123456789012345678901[\"a\"]")
                                      << QStringLiteral("the Socket.IO acknowledgement id is out of range");
    }
    void malformedSocketFrames()
    {
        QFETCH(QString, frame);
        QFETCH(QString, error);
        const Decoded<SocketPacket> decoded = decodeSocketPacket(frame);
        QVERIFY(!decoded.ok());
        QCOMPARE(decoded.error(), error);
    }

    // Encoding refuses what the peer could not read back, so a mistake on our side shows up before
    // anything is sent. The reasons start with `cannot encode:` to tell them from errors in
    // received frames.
    void refusedEncodings_data()
    {
        QTest::addColumn<SocketPacket>("packet");
        QTest::addColumn<QString>("error");
        QTest::newRow("binary event") << packet(SocketPacketType::BinaryEvent, "/", json("[\"a\"]"))
                                      << QStringLiteral("cannot encode: binary attachments are not supported");
        QTest::newRow("namespace without slash")
            << packet(SocketPacketType::Connect, "writing")
            << QStringLiteral("cannot encode: the namespace \"writing\" must start with \"/\" and hold no comma");
        // The comma ends the namespace on the wire, so /a,b would be read as the namespace /a
        // followed by stray data.
        QTest::newRow("namespace with comma") << packet(SocketPacketType::Connect,
            "/a,b") << QStringLiteral("cannot encode: the namespace \"/a,b\" must start with \"/\" and hold no comma");
        // The event's name is the first element of the array, so an empty array has none.
        QTest::newRow("event without name")
            << packet(SocketPacketType::Event, "/", json("[]"))
            << QStringLiteral("cannot encode: an EVENT packet carries an array that starts with a non-reserved name");
    }
    void refusedEncodings()
    {
        // This local hides the packet() helper for the rest of the function; the name has to match
        // the column.
        QFETCH(SocketPacket, packet);
        QFETCH(QString, error);
        const Decoded<QString> encoded = encodeSocketPacket(packet);
        QVERIFY(!encoded.ok());
        QCOMPARE(encoded.error(), error);
    }

    void builders()
    {
        QCOMPARE(encodeSocketPacket(connectPacket("/writing", QJsonObject{{"token", "t"}})).value(),
            QStringLiteral("0/writing,{\"token\":\"t\"}"));
        // Both shortcuts at once: the default namespace is left out, and an empty auth object is
        // not written as {}, so only the type remains.
        QCOMPARE(encodeSocketPacket(connectPacket("/", {})).value(), QStringLiteral("0"));
        QCOMPARE(encodeSocketPacket(disconnectPacket("/writing")).value(), QStringLiteral("1/writing,"));
        // The name becomes the first element and the arguments follow it. Unlike empty auth above,
        // an empty object given as an argument is kept, since leaving it out would change the
        // number of arguments.
        QCOMPARE(encodeSocketPacket(eventPacket("/speaking-room", "leave-room", {QJsonObject{}})).value(),
            QStringLiteral("2/speaking-room,[\"leave-room\",{}]"));
    }

    // The waits between reconnection attempts: socket.io's doubling from 1 s to at most 5 s, moved by
    // up to half their value; the first decimal of the random draw picks the direction.
    void backoff_data()
    {
        QTest::addColumn<double>("random");
        QTest::addColumn<QList<qint64>>("waits");
        // The first decimal is 0, which is even and means down, but the shift is 0 as well. This
        // row shows the plain doubling and its cap.
        QTest::newRow("draw 0: down by nothing") << 0.0 << QList<qint64>{1000, 2000, 4000, 5000, 5000};
        // The first decimal is 1, odd, so the wait moves up by 0.1 × 0.5 = 5 %: 1000 becomes 1050.
        // The fourth would be 8400 and is cut to 5000.
        QTest::newRow("draw 0.1: up by 5 %") << 0.1 << QList<qint64>{1050, 2100, 4200, 5000, 5000};
        // An even 8 moves the wait down by 40 %. The fourth wait shows that the cap comes after
        // the shift: 8000 - 3200 = 4800, whereas capping first would give 5000 - 2000 = 3000. The
        // fifth is 9600 and is cut to 5000.
        QTest::newRow("draw 0.8: down by 40 %") << 0.8 << QList<qint64>{600, 1200, 2400, 4800, 5000};
        // An odd 9 moves the wait up by 49.5 %, so 1000 becomes 1495. The third would be 4000 +
        // 1980 = 5980, which shows that the shift cannot push a wait past the maximum.
        QTest::newRow("draw 0.99: up by 49.5 %") << 0.99 << QList<qint64>{1495, 2990, 5000, 5000, 5000};
    }
    void backoff()
    {
        QFETCH(double, random);
        QFETCH(QList<qint64>, waits);
        // The empty options give the default bounds of 1 s and 5 s. The random source is passed in
        // as a function, so a fixed draw makes the waits predictable.
        ReconnectionBackoff backoff({}, [random] { return random; });
        QList<qint64> seen;
        for (int i = 0; i < waits.size(); ++i) {
            // next() also advances the doubling, so it must be called once per attempt and its
            // result kept.
            seen.append(backoff.next().count());
        }
        QCOMPARE(seen, waits);
        backoff.reset();
        // After five calls the doubling is well past the cap; reset() has to bring it back to the
        // very first wait, as after a successful connection.
        QCOMPARE(backoff.next().count(), waits.first());
    }
};

// Needs no window system: the guiless main creates only a core application.
QTEST_GUILESS_MAIN(TestSocketIoCodec)
#include "tst_socket_io_codec.moc"
