/*
 * Connects in two phases. TcpConnectStart makes a non-blocking socket and starts connect, and the
 * caller polls TcpConnectPoll until it returns nonzero. On success that switches the socket to
 * blocking and sets TCP_NODELAY and a two-second send timeout. TcpSend then blocks at most that
 * long, while TcpReceive passes MSG_DONTWAIT on each call, so reads never wait. Send and recv
 * results and errno are passed back unchanged.
 */
#include "platform/TcpPort.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// A send into a full buffer would otherwise hold the user interface until the peer reads.
constexpr int kSendTimeoutSeconds = 2;

bool SetBlocking(int fd, bool blocking)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    // The other status flags are kept; only O_NONBLOCK changes.
    return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

bool Configure(int fd)
{
    const int one = 1;
    const timeval sendTimeout{kSendTimeoutSeconds, 0};
    // Frames are whole requests answered one at a time: hold none back waiting for an ACK.
    return setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) == 0 &&
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout) == 0;
}

}  // namespace

int TcpConnectStart(const std::string& address, uint16_t port)
{
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1)
        return -1;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int started = connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    // An interrupted connect goes on in the background, so EINTR is handled like EINPROGRESS and
    // finished by TcpConnectPoll.
    if (started != 0 && errno != EINPROGRESS && errno != EINTR) {
        close(fd);
        return -1;
    }
    return fd;
}

int TcpConnectPoll(int fd)
{
    pollfd p{fd, POLLOUT, 0};
    // A zero timeout only samples the state; an interrupted poll counts as still under way.
    const int ready = poll(&p, 1, 0);
    if (ready == 0 || (ready < 0 && errno == EINTR))
        return 0;
    int error = 0;
    socklen_t len = sizeof error;
    // Writability means the connect ended, not that it succeeded; SO_ERROR tells which, so a
    // refused connect leaves a nonzero error and the socket is closed with -1.
    const bool connected = ready > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
    if (!connected || !SetBlocking(fd, true) || !Configure(fd)) {
        close(fd);
        return -1;
    }
    return 1;
}

int TcpSend(int fd, const uint8_t* data, int count)
{
    if (count < 0) {
        errno = EINVAL;
        return -1;
    }
    // Under SO_SNDTIMEO, a buffer still full after two seconds gives a partial count, or -1 with
    // EAGAIN when nothing was sent.
    return static_cast<int>(send(fd, data, static_cast<size_t>(count), MSG_NOSIGNAL));
}

int TcpBytesWaiting(int fd)
{
    int waiting = 0;
    if (ioctl(fd, FIONREAD, &waiting) != 0)
        return -1;
    return waiting;
}

int TcpReceive(int fd, uint8_t* buffer, int count)
{
    if (count < 0) {
        errno = EINVAL;
        return -1;
    }
    // 0 means the peer closed its side; -1 with EAGAIN means nothing is waiting.
    return static_cast<int>(recv(fd, buffer, static_cast<size_t>(count), MSG_DONTWAIT));
}

int TcpClose(int fd)
{
    if (fd < 0)
        return -1;
    // Both calls run before their results are combined, so the descriptor is closed even when
    // shutdown fails, for instance on a socket that never connected.
    const bool shut = shutdown(fd, SHUT_RDWR) == 0;
    const bool closed = close(fd) == 0;
    return shut && closed ? 0 : -1;
}

}  // namespace platform
