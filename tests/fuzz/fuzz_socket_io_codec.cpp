// Fuzz target: the Engine.IO and Socket.IO codec, which reads whatever a server (or anything
// pretending to be one) sends. Any input gets a packet or an error without crashing or hanging;
// a frame it accepts is written back to the same text (Engine.IO) or to a text that reads as the
// same packet (Socket.IO, whose JSON members Qt writes in key order).

#include "core/realtime/socket_io_codec.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace vesk::realtime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const Decoded<QList<EnginePacket>> payload = decodeEnginePayload(text);
    if (payload.ok() && encodeEnginePayload(payload.value()) != text)
        std::abort();

    const Decoded<EnginePacket> packet = decodeEnginePacket(text);
    if (packet.ok()) {
        if (encodeEnginePacket(packet.value()) != text)
            std::abort();
        if (packet.value().type == EnginePacketType::Open)
            (void)decodeHandshake(packet.value().data);
    }

    const Decoded<SocketPacket> socketPacket = decodeSocketPacket(text);
    if (socketPacket.ok()) {
        const Decoded<QString> written = encodeSocketPacket(socketPacket.value());
        if (!written.ok())
            std::abort();
        const Decoded<SocketPacket> again = decodeSocketPacket(written.value());
        if (!again.ok() || !(again.value() == socketPacket.value()))
            std::abort();
    }
    return 0;
}
