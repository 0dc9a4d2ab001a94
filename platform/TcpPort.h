// An IPv4 TCP client over POSIX sockets, addressed by its descriptor. Every call that fails
// releases what it created; none can raise SIGPIPE.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Starts connecting to the dotted IPv4 address without waiting; the descriptor, whose connect
// TcpConnectPoll finishes, or -1 (nothing left open) when the address is not an IPv4 address or
// the connect fails at once.
int TcpConnectStart(const std::string& address, uint16_t port);
// How the connect of a descriptor from TcpConnectStart stands, without waiting: 1 connected (the
// descriptor is now blocking and ready for TcpSend), 0 still under way, -1 refused or failed (the
// descriptor is closed).
int TcpConnectPoll(int fd);
// The result of send: bytes sent, or 0 / -1 with errno set. A peer that has gone away gives -1
// (EPIPE) rather than a signal.
int TcpSend(int fd, const uint8_t* data, int count);
// Bytes waiting to be received, or -1.
int TcpBytesWaiting(int fd);
// The result of recv of at most count bytes, without waiting.
int TcpReceive(int fd, uint8_t* buffer, int count);
// Shuts both directions down and closes the descriptor, which is released whatever happens;
// 0, or -1 when the shutdown or the close failed.
int TcpClose(int fd);

}  // namespace platform
