// A serial device in raw 8N1 without handshake, read without waiting. Works the same on real
// adapters and on pseudo-terminals, which the tests stand in for the instrument.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Baud rates the instrument offers: 38400, 19200, 9600.
    static bool BaudSupported(int baud);

    // Opens the device and empties both directions; false (nothing left open) on any failure.
    bool Open(const std::string& path, int baud);
    bool IsOpen() const { return fd_ >= 0; }
    // Bytes written, or -1. Waits at most a second for room in the output.
    int Write(const uint8_t* data, int count);
    // Bytes waiting in the input, or -1.
    int BytesWaiting() const;
    // Up to max bytes of what waits, 0 when none, -1 on failure.
    int Read(uint8_t* buffer, int max);
    bool FlushInput();
    // false when the port was not open.
    bool Close();

private:
    int fd_ = -1;
};

}  // namespace platform
