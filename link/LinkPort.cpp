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

// The table chosen when the link opened; nullptr while no port is open.
const LinkPortOps* gOpenPort = nullptr;

int32_t ValidLength(int32_t length)
{
    return length > 0 && length <= FRAME_BUFF_SIZE ? length : 0;
}

int32_t UartOpen()
{
    const PowerInfo& p = gPowerInfo;
    return PortUartOpenDefault(p.CommTypeRS232Port, p.CommTypeRS232Baudrate) == 0 ? LINK_OPEN_DONE
                                                                                  : LINK_OPEN_FAILED;
}

void UartClose()
{
    PortUartClear(gPowerInfo.CommTypeRS232Port);
    PortUartClose(gPowerInfo.CommTypeRS232Port);
}

void UartClearInput()
{
    PortUartClear(gPowerInfo.CommTypeRS232Port);
}

int32_t UartWrite(const uint8_t* buffer, int32_t count)
{
    return PortUartWriteBuff(gPowerInfo.CommTypeRS232Port, count, buffer);
}

int32_t UartRead(uint8_t* buffer, int32_t)
{
    int32_t length = 0;
    PortUartReadBuff(gPowerInfo.CommTypeRS232Port, &length, buffer);
    return ValidLength(length);
}

int32_t LanOpenState(int32_t result)
{
    if (result == 0)
        return LINK_OPEN_DONE;
    return result == PORT_OPEN_PENDING ? LINK_OPEN_PENDING : LINK_OPEN_FAILED;
}

int32_t LanOpen()
{
    PowerInfo& p = gPowerInfo;
    std::snprintf(p.lanIpText, sizeof p.lanIpText, "%d.%d.%d.%d", p.CommTypeLAN_IP1, p.CommTypeLAN_IP2,
                  p.CommTypeLAN_IP3, p.CommTypeLAN_IP4);
    return LanOpenState(PortLanOpen(p.lanIpText, p.CommTypeLAN_Port, &p.lanSocket));
}

int32_t LanOpenPoll()
{
    return LanOpenState(PortLanOpenPoll(&gPowerInfo.lanSocket));
}

void LanClearInput()
{
    for (int32_t i = 0; i < LAN_DRAIN_MAX_READS; ++i) {
        int32_t length = 0;
        if (PortLanReadBuff(gPowerInfo.lanSocket, &length, gDiscard) < 0 || length <= 0)
            return;
    }
}

void LanClose()
{
    LanClearInput();
    PortLanClose(gPowerInfo.lanSocket);
    gPowerInfo.lanSocket = -1;
}

int32_t LanWrite(const uint8_t* buffer, int32_t count)
{
    return PortLanWriteBuff(gPowerInfo.lanSocket, count, buffer);
}

int32_t LanRead(uint8_t* buffer, int32_t)
{
    int32_t length = 0;
    PortLanReadBuff(gPowerInfo.lanSocket, &length, buffer);
    return ValidLength(length);
}

int32_t GpibFlush()
{
    return PortGPIBReadBuffByLenght(gPowerInfo.gpibDevice, GPIB_FLUSH_LEN, gDiscard);
}

void GpibClose()
{
    GpibFlush();
    PortGPIBClose(gPowerInfo.gpibDevice);
    gPowerInfo.gpibDevice = 0;
}

// The link needs a usable descriptor; the read status 3 is how the device says it is absent.
int32_t GpibOpen()
{
    PowerInfo& p = gPowerInfo;
    p.gpibDevice = PortGPIBOpen(p.CommTypeGPIBPort);
    if (p.gpibDevice < 0) {
        p.gpibDevice = 0;
        return LINK_OPEN_FAILED;
    }
    if (GpibFlush() == GPIB_OPEN_FAILED_STATUS) {
        PortGPIBClose(p.gpibDevice);
        p.gpibDevice = 0;
        return LINK_OPEN_FAILED;
    }
    return LINK_OPEN_DONE;
}

int32_t GpibWrite(const uint8_t* buffer, int32_t count)
{
    return PortGPIBWriteBuff(gPowerInfo.gpibDevice, count, buffer);
}

// A GPIB read cannot tell how much arrived; the port zeroes what did not, and the reply check
// rejects a short frame.
int32_t GpibRead(uint8_t* buffer, int32_t expected)
{
    if (ValidLength(expected) == 0)
        return 0;
    PortGPIBReadBuffByLenght(gPowerInfo.gpibDevice, expected, buffer);
    return expected;
}

const LinkPortOps kDefaultTables[LINK_PORT_TYPES] = {
    {.open = UartOpen,
     .openPoll = nullptr,
     .close = UartClose,
     .clearInput = UartClearInput,
     .write = UartWrite,
     .read = UartRead},
    {.open = LanOpen,
     .openPoll = LanOpenPoll,
     .close = LanClose,
     .clearInput = LanClearInput,
     .write = LanWrite,
     .read = LanRead},
    {.open = GpibOpen,
     .openPoll = nullptr,
     .close = GpibClose,
     // A GPIB device talks only when read; emptying it would block for the read time-out.
     .clearInput = nullptr,
     .write = GpibWrite,
     .read = GpibRead},
};

const LinkPortOps* TableOfCommType(int32_t commType)
{
    const int32_t index = commType - COMM_TYPE_RS232;
    if (index < 0 || index >= LINK_PORT_TYPES)
        return nullptr;
    return &gLinkPortTables[index];
}

// An open that did not come about leaves nothing open and no table chosen.
int32_t Settle(int32_t state)
{
    if (state == LINK_OPEN_DONE || state == LINK_OPEN_PENDING)
        return state;
    gOpenPort = nullptr;
    return LINK_OPEN_FAILED;
}

}  // namespace

LinkPortOps gLinkPortTables[LINK_PORT_TYPES] = {kDefaultTables[0], kDefaultTables[1], kDefaultTables[2]};

void LinkPortUseDefaultTables()
{
    for (int32_t i = 0; i < LINK_PORT_TYPES; ++i)
        gLinkPortTables[i] = kDefaultTables[i];
}

int32_t LinkPortOpen()
{
    gOpenPort = TableOfCommType(gPowerInfo.CommType);
    if (!gOpenPort || !gOpenPort->open)
        return Settle(LINK_OPEN_FAILED);
    return Settle(gOpenPort->open());
}

int32_t LinkPortOpenPoll()
{
    if (!gOpenPort)
        return LINK_OPEN_FAILED;
    if (!gOpenPort->openPoll)
        return LINK_OPEN_DONE;
    return Settle(gOpenPort->openPoll());
}

void LinkPortClose()
{
    if (gOpenPort && gOpenPort->close)
        gOpenPort->close();
    gOpenPort = nullptr;
}

void LinkPortClearInput()
{
    if (gOpenPort && gOpenPort->clearInput)
        gOpenPort->clearInput();
}

int32_t LinkPortWrite(const uint8_t* buffer, int32_t count)
{
    return gOpenPort && gOpenPort->write ? gOpenPort->write(buffer, count) : PORT_ERR_NOT_OPEN;
}

int32_t LinkPortRead(uint8_t* buffer, int32_t expected)
{
    return gOpenPort && gOpenPort->read ? ValidLength(gOpenPort->read(buffer, expected)) : 0;
}
