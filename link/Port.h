// The three ports to the instrument: RS-232, a TCP client and a GPIB device. They move whole frames
// and know nothing of them: open, close, write count bytes, read what is already waiting. Nothing
// here waits for a reply; the scheduler reads only after its reply wait.
//
// Results follow the run-time convention: 0 or more is success, a negative value a failure.
#pragma once

#include <cstdint>
#include <string>

// The result of a read when nothing is waiting; the reported length is then 0.
constexpr int32_t PORT_NO_DATA = -1111;

// Failures of the serial and TCP ports that the operating system does not number itself.
constexpr int32_t PORT_ERR_IO = -1;
constexpr int32_t PORT_ERR_BAD_PORT = -2;
constexpr int32_t PORT_ERR_NOT_OPEN = -3;
constexpr int32_t PORT_ERR_BAD_BAUD = -4;

constexpr int32_t UART_PORT_FIRST = 1;
constexpr int32_t UART_PORT_LAST = 10;

// A connect that neither succeeds nor is refused gives up after this long rather than the
// system's two-minute default.
constexpr int32_t LAN_CONNECT_TIMEOUT_MS = 3000;
// The result of an open whose connect is still under way.
constexpr int32_t PORT_OPEN_PENDING = 1;

// GPIB status word bit of a failed call; the status of a call on a device that never opened.
constexpr int32_t GPIB_STATUS_ERR = 0x8000;

// Device path of serial port number 1..10; empty for any other number. The rule, documented for
// the operator: COMn is /dev/ttyS(n-1) unless the environment variable QORX_COM<n> names another
// device (QORX_COM3=/dev/ttyUSB0). USB adapters are never guessed: their numbering changes with the
// order they are plugged in.
std::string PortUartDevicePath(int32_t port);

// Opens port number 1..10 at 38400, 19200 or 9600 baud, 8N1, no handshake, and empties both
// directions. 0 when open.
int32_t PortUartOpenDefault(int32_t port, int32_t baud);
int32_t PortUartClose(int32_t port);
// Drops whatever waits in the input; 0.
int32_t PortUartClear(int32_t port);
// Drops stale input, then writes count bytes; bytes written or a negative failure.
int32_t PortUartWriteBuff(int32_t port, int32_t count, const uint8_t* buffer);
// Reads what waits, at most FRAME_BUFF_SIZE bytes (the rest stays waiting); PORT_NO_DATA and
// length 0 when nothing waits.
int32_t PortUartReadBuff(int32_t port, int32_t* length, uint8_t* buffer);

// Starts connecting to the dotted IPv4 address and TCP port (16 bits) without waiting, so the user
// interface never freezes on an address that does not answer; the socket goes to *socket. 0 when
// connected at once, PORT_OPEN_PENDING while the connect runs on (PortLanOpenPoll finishes it),
// -1 with *socket = -1 when it cannot start, nothing left open.
int32_t PortLanOpen(const char* address, int32_t port, int32_t* socket);
// How a pending connect stands, without waiting: 0 connected, PORT_OPEN_PENDING, or -1 with
// *socket = -1 and nothing left open when it was refused or has run past the connect time-out.
int32_t PortLanOpenPoll(int32_t* socket);
// The connect time-out in milliseconds for the opens that start from now on; tests shorten it.
void PortLanSetConnectTimeout(int32_t milliseconds);
// Shuts down and closes, also a socket whose connect is still under way; the descriptor is
// released even when -1 reports a failed shutdown.
int32_t PortLanClose(int32_t socket);
// Sends count bytes; a send that sends nothing prints "send call failed" on stderr, and a peer
// that has gone away never raises SIGPIPE. The result of send.
int32_t PortLanWriteBuff(int32_t socket, int32_t count, const uint8_t* buffer);
// Reads what waits, at most FRAME_BUFF_SIZE bytes; length is what recv actually returned.
// PORT_NO_DATA and length 0 when nothing waits.
int32_t PortLanReadBuff(int32_t socket, int32_t* length, uint8_t* buffer);

// Opens the device at the primary address on board 0 (30 ms time-out, EOI on the last byte, no
// end-of-string). The descriptor, or a negative value when the GPIB library is absent or the
// driver refuses the device.
int32_t PortGPIBOpen(int32_t address);
// Releases the device, so that connecting again takes no further one from the driver; 0, or
// GPIB_STATUS_ERR when the driver refuses.
int32_t PortGPIBClose(int32_t device);
// The GPIB status word of the write; GPIB_STATUS_ERR for a negative descriptor.
int32_t PortGPIBWriteBuff(int32_t device, int32_t count, const uint8_t* buffer);
// Reads count bytes (at most FRAME_BUFF_SIZE), ending at the latest after the 30 ms time-out; the
// status word. Bytes the device did not send are zeroed, so a short read never leaves an older
// reply in the buffer that would pass for a new one.
int32_t PortGPIBReadBuffByLenght(int32_t device, int32_t count, uint8_t* buffer);
