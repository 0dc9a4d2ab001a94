/*
 * Wraps one POSIX descriptor for a terminal device. Open looks the rate up in the table, opens the
 * device without blocking, checks that it is a terminal, sets raw mode and flushes, and only then
 * stores fd_, so a failed Open leaves the port closed. Write loops over partial writes and waits
 * with poll while the output is full. Read and BytesWaiting never block, because of O_NONBLOCK and
 * VMIN/VTIME set to zero. Every call checks fd_ first, so after Close they return -1 or false
 * rather than using a stale descriptor.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace platform {

namespace {

struct BaudCode {
    int baud;
    speed_t code;
};

// The table is also the list BaudSupported accepts; a rate not in it, such as 115200, makes Open
// fail before the device is touched.
constexpr std::array<BaudCode, 3> kBauds{{{38400, B38400}, {19200, B19200}, {9600, B9600}}};

// A full frame fits the driver's output buffer many times over; a second covers a stuck line.
constexpr int kWriteRoomTimeoutMs = 1000;

bool SpeedOf(int baud, speed_t* code)
{
    for (const BaudCode& b : kBauds) {
        if (b.baud == baud) {
            *code = b.code;
            return true;
        }
    }
    return false;
}

bool ConfigureRaw(int fd, speed_t speed)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    // CSIZE is a multi-bit field, so it is cleared before CS8 is set; CRTSCTS and the IX flags go
    // so that no hardware or software handshake can stall the line.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // Reads return at once with what is there; the scheduler decides when to read.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    // Both directions get the same rate.
    if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

}  // namespace

SerialPort::~SerialPort()
{
    Close();
}

bool SerialPort::BaudSupported(int baud)
{
    speed_t code;
    return SpeedOf(baud, &code);
}

bool SerialPort::Open(const std::string& path, int baud)
{
    Close();
    speed_t speed;
    if (path.empty() || !SpeedOf(baud, &speed))
        return false;
    // O_NOCTTY keeps the device from becoming the controlling terminal; O_NONBLOCK keeps open from
    // waiting on modem lines and leaves later reads non-blocking.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The flush drops bytes queued before this open, so the first Read sees only what arrives
    // afterwards.
    if (!isatty(fd) || !ConfigureRaw(fd, speed) || tcflush(fd, TCIOFLUSH) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

int SerialPort::Write(const uint8_t* data, int count)
{
    if (fd_ < 0 || count < 0)
        return -1;
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return -1;
        // Reached on EAGAIN or a zero-byte write. A timeout or hang-up returns the partial count:
        // with 100 of 300 bytes written it returns 100, and -1 only when nothing went out.
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, kWriteRoomTimeoutMs) <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return done > 0 ? done : -1;
    }
    return done;
}

int SerialPort::BytesWaiting() const
{
    int waiting = 0;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &waiting) != 0)
        return -1;
    return waiting;
}

int SerialPort::Read(uint8_t* buffer, int max)
{
    if (fd_ < 0 || max < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(max));
        if (n >= 0)
            return static_cast<int>(n);
        if (errno == EINTR)
            continue;
        // EAGAIN only means the input is empty, which matches VMIN = 0 and is reported as 0.
        return errno == EAGAIN ? 0 : -1;
    }
}

bool SerialPort::FlushInput()
{
    return fd_ >= 0 && tcflush(fd_, TCIFLUSH) == 0;
}

bool SerialPort::Close()
{
    if (fd_ < 0)
        return false;
    ::close(std::exchange(fd_, -1));
    return true;
}

}  // namespace platform
