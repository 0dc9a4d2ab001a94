/*
 * Runs non-blocking TCP connects and moves bytes over a connected socket. Each connect under way
 * has a deadline in gConnectDeadlines, keyed by its socket. PortLanOpen sets the deadline and
 * polls once; PortLanOpenPoll is then called until it stops returning PORT_OPEN_PENDING. A
 * non-negative socket with no entry in the map counts as connected. Close always drops the entry,
 * so a reused descriptor number never inherits an old deadline.
 */
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>

#include "common/Codes.h"
#include "link/Port.h"
#include "platform/TcpPort.h"

namespace {

using Clock = std::chrono::steady_clock;

int32_t gConnectTimeoutMs = LAN_CONNECT_TIMEOUT_MS;
// When each connect under way gives up.
std::map<int32_t, Clock::time_point> gConnectDeadlines;

int32_t GiveUp(int32_t* socket)
{
    gConnectDeadlines.erase(*socket);
    *socket = -1;
    return -1;
}

}  // namespace

int32_t PortLanOpen(const char* address, int32_t port, int32_t* socket)
{
    // The port travels as 16 bits, as the instrument's settings give it.
    const auto tcpPort = static_cast<uint16_t>(port);
    *socket = platform::TcpConnectStart(address ? address : "", tcpPort);
    if (*socket < 0)
        return GiveUp(socket);
    // The deadline is fixed from the time-out in force at the open, so a later
    // PortLanSetConnectTimeout leaves this connect alone. With the default 3000 ms, a connect
    // started at t gives up on the first poll at or after t + 3 s.
    gConnectDeadlines[*socket] = Clock::now() + std::chrono::milliseconds(gConnectTimeoutMs);
    return PortLanOpenPoll(socket);
}

int32_t PortLanOpenPoll(int32_t* socket)
{
    const auto deadline = gConnectDeadlines.find(*socket);
    if (deadline == gConnectDeadlines.end())
        return *socket >= 0 ? 0 : -1;
    const int state = platform::TcpConnectPoll(*socket);
    if (state < 0)
        return GiveUp(socket);
    if (state > 0) {
        gConnectDeadlines.erase(deadline);
        return 0;
    }
    // Neither connected nor refused: the connect stays pending until its deadline, and after that
    // the half-open socket is closed before it is forgotten.
    if (Clock::now() < deadline->second)
        return PORT_OPEN_PENDING;
    platform::TcpClose(*socket);
    return GiveUp(socket);
}

void PortLanSetConnectTimeout(int32_t milliseconds)
{
    gConnectTimeoutMs = milliseconds;
}

int32_t PortLanClose(int32_t socket)
{
    gConnectDeadlines.erase(socket);
    return platform::TcpClose(socket);
}

int32_t PortLanWriteBuff(int32_t socket, int32_t count, const uint8_t* buffer)
{
    const int sent = platform::TcpSend(socket, buffer, count);
    if (sent <= 0)
        std::perror("send call failed");
    return sent;
}

int32_t PortLanReadBuff(int32_t socket, int32_t* length, uint8_t* buffer)
{
    *length = 0;
    const int waiting = platform::TcpBytesWaiting(socket);
    if (waiting < 0)
        return PORT_ERR_IO;
    if (waiting == 0)
        return PORT_NO_DATA;
    const int got =
        platform::TcpReceive(socket, buffer, waiting < FRAME_BUFF_SIZE ? waiting : FRAME_BUFF_SIZE);
    // A recv result of 0 or less passes straight through, with the length left at 0.
    if (got > 0)
        *length = got;
    return got;
}
