#include "support/refusing_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vesk::test {

quint16 refusingLocalPort()
{
    // Bound once and kept until the process ends.
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            qFatal("refusingLocalPort: no socket");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("refusingLocalPort: no loopback port could be bound");
        return quint16(ntohs(address.sin_port));
    }();
    return port;
}

QString refusingLocalBase()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(refusingLocalPort());
}

} // namespace vesk::test
