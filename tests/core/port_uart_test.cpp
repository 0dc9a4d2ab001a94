/*
 * Tests the serial port functions in two parts. First, port numbers map to device paths, and an
 * environment override can redirect one port. Second, opened ports are driven against a
 * pseudo-terminal whose controlling side the test holds, so it sees exactly what was written and
 * can queue input. PortUartTest points port kCom at its PtyPeer through sim::ScopedComPath and
 * closes kCom after every test. On a port that never opened, that close only returns
 * PORT_ERR_NOT_OPEN. Reads follow the same FRAME_BUFF_SIZE limit and PORT_NO_DATA result as the
 * LAN port.
 */
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/Codes.h"
#include "link/Port.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using namespace std::chrono_literals;

// The port number used by every PortUartTest. The sim test uses port 1 instead.
constexpr int32_t kCom = 2;

// A pseudo-terminal whose controlling side the test holds, to see exactly what the port sends
// and to put bytes in its way.
class PtyPeer {
public:
    PtyPeer()
    {
        // path_ stays empty if opening, granting or unlocking the pseudo-terminal fails.
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            path_ = ptsname(master_);
    }
    ~PtyPeer()
    {
        if (master_ >= 0)
            close(master_);
    }
    const std::string& Path() const { return path_; }
    void Send(const std::vector<uint8_t>& bytes) const
    {
        // Bytes written to the controlling side appear as input on the terminal side that the port
        // holds.
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the port wrote, as far as it came within the time.
    std::vector<uint8_t> Receive(size_t want) const
    {
        std::vector<uint8_t> got;
        const auto deadline = std::chrono::steady_clock::now() + 1s;
        while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            uint8_t buffer[512];
            // Unlike LoopbackServer::Receive, a failed read does not end the loop. Only reaching
            // want bytes or the 1 s limit ends it.
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0)
                got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int master_ = -1;
    std::string path_;
};

// Waits until the terminal side holds at least n bytes, so a read sees all of them.
void WaitWaiting(const std::string& path, int n)
{
    // Opens its own non-blocking descriptor on the terminal side and asks FIONREAD how many bytes
    // wait there, every 2 ms for up to 1 s. The descriptor is closed before the assertion, so a
    // failure does not leak it.
    const int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    int waiting = 0;
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (ioctl(fd, FIONREAD, &waiting) == 0 && waiting < n && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
    close(fd);
    ASSERT_GE(waiting, n);
}

class PortUartTest : public ::testing::Test {
protected:
    // Closes kCom after every test, whether or not the test opened it.
    void TearDown() override { PortUartClose(kCom); }
    PtyPeer peer_;
};

TEST(PortUartPath, PortNumbersMapToTtySByDefault)
{
    // Clears the overrides so the defaults show. Port n maps to /dev/ttyS(n-1), so 10 maps to
    // /dev/ttyS9, and numbers outside 1..10 give an empty path.
    unsetenv("QORX_COM1");
    unsetenv("QORX_COM10");
    EXPECT_EQ(PortUartDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(PortUartDevicePath(10), "/dev/ttyS9");
    EXPECT_EQ(PortUartDevicePath(0), "");
    EXPECT_EQ(PortUartDevicePath(11), "");
}

TEST(PortUartPath, EnvironmentOverridesOnePort)
{
    // The override reaches only its own port; port 4 next to it keeps /dev/ttyS3.
    sim::ScopedComPath com(3, "/dev/ttyUSB0");
    EXPECT_EQ(PortUartDevicePath(3), "/dev/ttyUSB0");
    EXPECT_EQ(PortUartDevicePath(4), "/dev/ttyS3");
}

TEST(PortUartPath, EmptyOverrideKeepsTheDefault)
{
    sim::ScopedComPath com(5, "");
    EXPECT_EQ(PortUartDevicePath(5), "/dev/ttyS4");
}

TEST(PortUartOpen, RefusesWhatItCannotOpen)
{
    // Ports 0 and 11 fail the range check. Port 6 names a missing file and port 7 a device that is
    // not a terminal, so both opens fail. The close then confirms that port 7 was not left open.
    sim::ScopedComPath missing(6, "/nonexistent/qorx-tty");
    sim::ScopedComPath notATerminal(7, "/dev/null");
    EXPECT_EQ(PortUartOpenDefault(0, 38400), PORT_ERR_BAD_PORT);
    EXPECT_EQ(PortUartOpenDefault(11, 38400), PORT_ERR_BAD_PORT);
    EXPECT_LT(PortUartOpenDefault(6, 38400), 0);
    EXPECT_LT(PortUartOpenDefault(7, 38400), 0);
    EXPECT_LT(PortUartClose(7), 0);
}

TEST_F(PortUartTest, OpensAtEachBaudRateOfTheInstrument)
{
    sim::ScopedComPath com(kCom, peer_.Path());
    // Each accepted rate is opened and closed in turn. 115200 is outside the accepted rates and
    // gets PORT_ERR_BAD_BAUD.
    for (int32_t baud : {38400, 19200, 9600}) {
        EXPECT_EQ(PortUartOpenDefault(kCom, baud), 0) << baud;
        EXPECT_EQ(PortUartClose(kCom), 0);
    }
    EXPECT_EQ(PortUartOpenDefault(kCom, 115200), PORT_ERR_BAD_BAUD);
}

TEST_F(PortUartTest, BytesPassUnchangedBothWays)
{
    sim::ScopedComPath com(kCom, peer_.Path());
    ASSERT_EQ(PortUartOpenDefault(kCom, 38400), 0);
    // Carriage return, line feed, XON, XOFF, interrupt and delete: a terminal not in raw mode
    // would translate, swallow or act on these.
    const std::vector<uint8_t> bytes{0x7B, 0x0D, 0x0A, 0x11, 0x13, 0x03, 0x7F, 0x00, 0xFF, 0x7D};
    EXPECT_EQ(PortUartWriteBuff(kCom, static_cast<int32_t>(bytes.size()), bytes.data()), 10);
    EXPECT_EQ(peer_.Receive(bytes.size()), bytes);

    peer_.Send(bytes);
    const std::vector<uint8_t> got = sim::CollectReply(
        [](int32_t* length, uint8_t* buffer) { return PortUartReadBuff(kCom, length, buffer); }, bytes.size(),
        1s);
    EXPECT_EQ(got, bytes);
}

TEST_F(PortUartTest, ReadWithNothingWaitingReportsNoData)
{
    sim::ScopedComPath com(kCom, peer_.Path());
    ASSERT_EQ(PortUartOpenDefault(kCom, 38400), 0);
    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 99;
    EXPECT_EQ(PortUartReadBuff(kCom, &length, buffer), PORT_NO_DATA);
    EXPECT_EQ(length, 0);
}

TEST_F(PortUartTest, ReadDeliversAtMostOneBufferAndLeavesTheRest)
{
    sim::ScopedComPath com(kCom, peer_.Path());
    ASSERT_EQ(PortUartOpenDefault(kCom, 38400), 0);
    // Each byte holds its index mod 256. buffer[255] being 255 shows the first read took exactly
    // the first 256 bytes. buffer[0] being 0 after the second read shows it resumed at byte 256,
    // which wraps to 0.
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    peer_.Send(bytes);
    WaitWaiting(peer_.Path(), 300);

    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 0;
    EXPECT_EQ(PortUartReadBuff(kCom, &length, buffer), FRAME_BUFF_SIZE);
    EXPECT_EQ(length, FRAME_BUFF_SIZE);
    EXPECT_EQ(buffer[255], 255);
    EXPECT_EQ(PortUartReadBuff(kCom, &length, buffer), 44);
    EXPECT_EQ(length, 44);
    EXPECT_EQ(buffer[0], 0);
}

TEST_F(PortUartTest, WriteDropsStaleInputFirst)
{
    sim::ScopedComPath com(kCom, peer_.Path());
    ASSERT_EQ(PortUartOpenDefault(kCom, 38400), 0);
    // The peer sends nothing after these three bytes. So PORT_NO_DATA after the write shows the
    // write discarded input that was already waiting.
    peer_.Send({0xAA, 0xBB, 0xCC});
    WaitWaiting(peer_.Path(), 3);

    const uint8_t request[] = {0x7B, 0x00, 0x08, 0x01, 0xF0, 0xED, 0xE6, 0x7D};
    EXPECT_EQ(PortUartWriteBuff(kCom, 8, request), 8);
    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 0;
    EXPECT_EQ(PortUartReadBuff(kCom, &length, buffer), PORT_NO_DATA);
    EXPECT_EQ(length, 0);
}

TEST_F(PortUartTest, ClearDropsWaitingInput)
{
    sim::ScopedComPath com(kCom, peer_.Path());
    ASSERT_EQ(PortUartOpenDefault(kCom, 38400), 0);
    peer_.Send({1, 2, 3});
    WaitWaiting(peer_.Path(), 3);
    // Clear must return 0, and the three waiting bytes must no longer reach the read.
    EXPECT_EQ(PortUartClear(kCom), 0);
    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 0;
    EXPECT_EQ(PortUartReadBuff(kCom, &length, buffer), PORT_NO_DATA);
}

TEST_F(PortUartTest, ClosedPortRefusesEverything)
{
    uint8_t buffer[FRAME_BUFF_SIZE] = {};
    int32_t length = 5;
    // Write, read and close all report PORT_ERR_NOT_OPEN, and the read clears length. Clear on a
    // closed port still returns 0.
    EXPECT_EQ(PortUartWriteBuff(kCom, 1, buffer), PORT_ERR_NOT_OPEN);
    EXPECT_EQ(PortUartReadBuff(kCom, &length, buffer), PORT_ERR_NOT_OPEN);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(PortUartClose(kCom), PORT_ERR_NOT_OPEN);
    EXPECT_EQ(PortUartClear(kCom), 0);
}

TEST(PortUartSim, ModelQueryIsAnsweredOverThePseudoTerminal)
{
    // StartPty gives the terminal path the simulated instrument answers on, or an empty string on
    // failure, and port 1 is pointed at it. The reply is checked as in the LAN sim test: 24 bytes,
    // with the model string in the 11 bytes from offset 6.
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    const std::string tty = instrument.StartPty();
    ASSERT_FALSE(tty.empty());
    sim::ScopedComPath com(1, tty);
    ASSERT_EQ(PortUartOpenDefault(1, 38400), 0);

    const uint8_t request[] = {0x7B, 0x00, 0x08, 0x01, 0xF0, 0xED, 0xE6, 0x7D};
    ASSERT_EQ(PortUartWriteBuff(1, 8, request), 8);
    const std::vector<uint8_t> reply = sim::CollectReply(
        [](int32_t* length, uint8_t* buffer) { return PortUartReadBuff(1, length, buffer); }, 24, 1s);
    ASSERT_EQ(reply.size(), 24u);
    EXPECT_EQ(std::string(reply.begin() + 6, reply.begin() + 17), "WZZJ100A-AC");
    EXPECT_EQ(PortUartClose(1), 0);
}

}  // namespace
