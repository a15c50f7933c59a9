#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace vesk::test {

// A listening socket on 127.0.0.1 that never accepts. With `prefill` connections queued
// first, the kernel's accept queue is full and further connection attempts hang unanswered
// (the far end of a connect time-out). Without, connections are established by the kernel
// and can send until its receive buffer is full (the far end of a send time-out).
class UnacceptingListener {
public:
    UnacceptingListener(int backlog, int prefill)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0
            || ::listen(m_fd, backlog) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw std::runtime_error("UnacceptingListener: cannot listen on 127.0.0.1");
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < prefill; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            (void)::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof(address));
            m_clients.push_back(client);
        }
        ::usleep(50 * 1000); // let the queued handshakes complete
    }
    ~UnacceptingListener()
    {
        for (int client : m_clients)
            ::close(client);
        ::close(m_fd);
    }
    UnacceptingListener(const UnacceptingListener &) = delete;
    UnacceptingListener &operator=(const UnacceptingListener &) = delete;

    [[nodiscard]] quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
    std::vector<int> m_clients;
};

} // namespace vesk::test
