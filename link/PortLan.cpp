#include <chrono>
#include <cstdint>
#include <cstdio>

#include "common/Codes.h"
#include "link/Port.h"
#include "platform/TcpPort.h"

int32_t PortLanOpen(const char* address, int32_t port, int32_t* socket)
{
    // The port travels as 16 bits, as the instrument's settings give it.
    const auto tcpPort = static_cast<uint16_t>(port);
    *socket = platform::TcpConnect(address ? address : "", tcpPort,
                                   std::chrono::milliseconds(LAN_CONNECT_TIMEOUT_MS));
    return *socket >= 0 ? 0 : -1;
}

int32_t PortLanClose(int32_t socket)
{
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
    if (got > 0)
        *length = got;
    return got;
}
