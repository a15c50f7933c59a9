#pragma once

#include <QString>
#include <QtGlobal>

namespace vesk::test {

// A loopback port that refuses every connection for the whole test process: a socket is bound to
// it and never listens. A port found free and closed again could be taken meanwhile by a server of
// a test running beside this one, and a request meant to fail at once would then wait for an answer.
quint16 refusingLocalPort();

// "http://127.0.0.1:<that port>": a backend nobody answers on, refused at once.
QString refusingLocalBase();

} // namespace vesk::test
