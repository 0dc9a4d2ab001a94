#include "link/LinkPort.h"

#include <cstdio>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/Port.h"

namespace {

// The GPIB read status by which the instrument reports a device that is not there.
constexpr int32_t GPIB_OPEN_FAILED_STATUS = 3;
// Bytes the GPIB device may still hold; read once to empty it on open and close.
constexpr int32_t GPIB_FLUSH_LEN = 255;
// Enough reads to empty any sane backlog without looping on a peer that never stops sending.
constexpr int32_t LAN_DRAIN_MAX_READS = 16;

uint8_t gDiscard[FRAME_BUFF_SIZE];

void LanDrain()
{
    for (int32_t i = 0; i < LAN_DRAIN_MAX_READS; ++i) {
        int32_t length = 0;
        if (PortLanReadBuff(gPowerInfo.lanSocket, &length, gDiscard) < 0 || length <= 0)
            return;
    }
}

int32_t GpibFlush()
{
    return PortGPIBReadBuffByLenght(gPowerInfo.gpibDevice, GPIB_FLUSH_LEN, gDiscard);
}

int32_t DefaultOpen()
{
    PowerInfo& p = gPowerInfo;
    switch (p.CommType) {
    case COMM_TYPE_RS232:
        return PortUartOpenDefault(p.CommTypeRS232Port, p.CommTypeRS232Baudrate) == 0 ? 1 : 0;
    case COMM_TYPE_LAN:
        std::snprintf(p.lanIpText, sizeof p.lanIpText, "%d.%d.%d.%d", p.CommTypeLAN_IP1, p.CommTypeLAN_IP2,
                      p.CommTypeLAN_IP3, p.CommTypeLAN_IP4);
        return PortLanOpen(p.lanIpText, p.CommTypeLAN_Port, &p.lanSocket) == 0 ? 1 : 0;
    case COMM_TYPE_GPIB:
        // The link needs a usable descriptor; the read status 3 is how the device says it is
        // absent.
        p.gpibDevice = PortGPIBOpen(p.CommTypeGPIBPort);
        if (p.gpibDevice < 0)
            return 0;
        return GpibFlush() == GPIB_OPEN_FAILED_STATUS ? 0 : 1;
    default:
        return 0;
    }
}

void DefaultClose()
{
    PowerInfo& p = gPowerInfo;
    switch (p.CommType) {
    case COMM_TYPE_RS232:
        PortUartClear(p.CommTypeRS232Port);
        PortUartClose(p.CommTypeRS232Port);
        break;
    case COMM_TYPE_LAN:
        LanDrain();
        PortLanClose(p.lanSocket);
        p.lanSocket = -1;
        break;
    case COMM_TYPE_GPIB:
        GpibFlush();
        PortGPIBClose(p.gpibDevice);
        break;
    default:
        break;
    }
}

void DefaultClearInput()
{
    switch (gPowerInfo.CommType) {
    case COMM_TYPE_RS232:
        PortUartClear(gPowerInfo.CommTypeRS232Port);
        break;
    case COMM_TYPE_LAN:
        LanDrain();
        break;
    default:
        // A GPIB device talks only when read; emptying it would block for the read time-out.
        break;
    }
}

int32_t DefaultWrite(const uint8_t* buffer, int32_t count)
{
    switch (gPowerInfo.CommType) {
    case COMM_TYPE_RS232:
        return PortUartWriteBuff(gPowerInfo.CommTypeRS232Port, count, buffer);
    case COMM_TYPE_LAN:
        return PortLanWriteBuff(gPowerInfo.lanSocket, count, buffer);
    case COMM_TYPE_GPIB:
        return PortGPIBWriteBuff(gPowerInfo.gpibDevice, count, buffer);
    default:
        return PORT_ERR_NOT_OPEN;
    }
}

int32_t DefaultRead(uint8_t* buffer, int32_t expected)
{
    int32_t length = 0;
    switch (gPowerInfo.CommType) {
    case COMM_TYPE_RS232:
        PortUartReadBuff(gPowerInfo.CommTypeRS232Port, &length, buffer);
        break;
    case COMM_TYPE_LAN:
        PortLanReadBuff(gPowerInfo.lanSocket, &length, buffer);
        break;
    case COMM_TYPE_GPIB:
        // A GPIB read cannot tell how much arrived; the port zeroes what did not, and the
        // reply check rejects a short frame.
        if (expected > 0 && expected <= FRAME_BUFF_SIZE) {
            PortGPIBReadBuffByLenght(gPowerInfo.gpibDevice, expected, buffer);
            length = expected;
        }
        break;
    default:
        break;
    }
    return length > 0 && length <= FRAME_BUFF_SIZE ? length : 0;
}

}  // namespace

LinkPortOps LinkPortDefaultOps()
{
    LinkPortOps ops;
    ops.open = DefaultOpen;
    ops.close = DefaultClose;
    ops.clearInput = DefaultClearInput;
    ops.write = DefaultWrite;
    ops.read = DefaultRead;
    return ops;
}

LinkPortOps gLinkPort = LinkPortDefaultOps();
