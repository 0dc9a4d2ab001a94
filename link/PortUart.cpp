/*
 * Keeps one platform SerialPort for each port number 1..10 in a fixed array, with slot n-1 for
 * COMn, and maps each call onto its slot. Every call except open first checks that the number is
 * in range and that the slot is open, and returns PORT_ERR_BAD_PORT or PORT_ERR_NOT_OPEN when it
 * is not. Clear is the exception: it returns 0 either way. Writes flush stale input first, so the
 * read after the reply wait sees only the new reply.
 */
#include <array>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/Codes.h"
#include "link/Port.h"
#include "platform/SerialPort.h"

namespace {

// Indexed through UartSlot only, because port numbers count from 1 and the array counts from 0.
std::array<platform::SerialPort, UART_PORT_LAST> gUartPorts;

bool UartPortValid(int32_t port)
{
    return port >= UART_PORT_FIRST && port <= UART_PORT_LAST;
}

// The slot of a port already checked valid: ports count from 1.
platform::SerialPort& UartSlot(int32_t port)
{
    return gUartPorts[static_cast<size_t>(port - 1)];
}

platform::SerialPort* UartOpenPort(int32_t port)
{
    if (!UartPortValid(port) || !UartSlot(port).IsOpen())
        return nullptr;
    return &UartSlot(port);
}

}  // namespace

std::string PortUartDevicePath(int32_t port)
{
    if (!UartPortValid(port))
        return {};
    // For port 3 the variable is QORX_COM3. When it is unset or empty, the path falls back to
    // /dev/ttyS2.
    const std::string variable = "QORX_COM" + std::to_string(port);
    const char* chosen = std::getenv(variable.c_str());
    if (chosen && *chosen)
        return chosen;
    return "/dev/ttyS" + std::to_string(port - 1);
}

int32_t PortUartOpenDefault(int32_t port, int32_t baud)
{
    if (!UartPortValid(port))
        return PORT_ERR_BAD_PORT;
    // The rate is checked before the device path is built or opened, so an unsupported rate never
    // reaches the device.
    if (!platform::SerialPort::BaudSupported(baud))
        return PORT_ERR_BAD_BAUD;
    // Open already empties both directions.
    return UartSlot(port).Open(PortUartDevicePath(port), baud) ? 0 : PORT_ERR_IO;
}

int32_t PortUartClose(int32_t port)
{
    platform::SerialPort* uart = UartOpenPort(port);
    if (!uart)
        return UartPortValid(port) ? PORT_ERR_NOT_OPEN : PORT_ERR_BAD_PORT;
    uart->Close();
    return 0;
}

int32_t PortUartClear(int32_t port)
{
    if (platform::SerialPort* uart = UartOpenPort(port))
        uart->FlushInput();
    return 0;
}

int32_t PortUartWriteBuff(int32_t port, int32_t count, const uint8_t* buffer)
{
    platform::SerialPort* uart = UartOpenPort(port);
    if (!uart)
        return UartPortValid(port) ? PORT_ERR_NOT_OPEN : PORT_ERR_BAD_PORT;
    // A late reply to an earlier request must not be read as the reply to this one.
    if (!uart->FlushInput())
        return PORT_ERR_IO;
    const int written = uart->Write(buffer, count);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A negative result from Write becomes PORT_ERR_IO; a short write returns its smaller count
    // unchanged.
    return written < 0 ? PORT_ERR_IO : written;
}

int32_t PortUartReadBuff(int32_t port, int32_t* length, uint8_t* buffer)
{
    *length = 0;
    platform::SerialPort* uart = UartOpenPort(port);
    if (!uart)
        return UartPortValid(port) ? PORT_ERR_NOT_OPEN : PORT_ERR_BAD_PORT;
    const int waiting = uart->BytesWaiting();
    if (waiting < 0)
        return PORT_ERR_IO;
    if (waiting == 0)
        return PORT_NO_DATA;
    // At most min(waiting, FRAME_BUFF_SIZE) bytes are read. Anything beyond that stays in the
    // input until the next write's flush drops it.
    const int got = uart->Read(buffer, waiting < FRAME_BUFF_SIZE ? waiting : FRAME_BUFF_SIZE);
    if (got < 0)
        return PORT_ERR_IO;
    *length = got;
    return got;
}
