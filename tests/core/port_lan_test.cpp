/*
 * Exercises the TCP port functions against real loopback sockets, with a LoopbackServer on the far
 * side that the test accepts from and talks through by hand. Each test can then check exactly
 * which bytes PortLanWriteBuff sent and feed bytes for PortLanReadBuff to read. The PortLanTest
 * fixture connects through linktest::PortLanOpenSettled and accepts before each test, and closes
 * the port after it. Tests without a live connection aim at refused, unanswered or malformed
 * targets instead. Descriptor counts from /proc/self/fd, taken before and after an open, show
 * whether a failed or abandoned connect leaves a socket behind.
 */
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/Codes.h"
#include "link/Port.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using busymachine::Slack;

// Counts the entries in /proc/self/fd, which include the dot entries and the directory's own
// descriptor. Only the difference between two calls matters, and it is 0 when nothing new stayed
// open.
int OpenDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

bool DescriptorOpen(int fd)
{
    // fcntl fails with EBADF only for a descriptor number that is not open. Any other outcome,
    // success or a different error, counts as open.
    return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

// A loopback listener the test accepts from and talks through by hand.
class LoopbackServer {
public:
    explicit LoopbackServer(int backlog = 4)
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            listen(listener_, backlog) == 0 &&
            getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port_ = ntohs(addr.sin_port);
    }
    ~LoopbackServer()
    {
        CloseClient();
        if (listener_ >= 0)
            close(listener_);
    }
    uint16_t Port() const { return port_; }
    // Waits at most 1000 ms for a pending connection. Returns false on time-out or on a failed
    // accept.
    bool Accept()
    {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 1000) != 1)
            return false;
        client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }
    // MSG_NOSIGNAL keeps a reset peer from raising SIGPIPE in the test itself. The assertion fails
    // the test unless one send takes every byte.
    void Send(const std::vector<uint8_t>& bytes) const
    {
        ASSERT_EQ(send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Gathers bytes for at most 1 s, polling in 20 ms slices, until want bytes have arrived. An
    // orderly close or an error ends it early, so a short result means the port did not send
    // everything in time. One recv can bring more than want.
    std::vector<uint8_t> Receive(size_t want) const
    {
        std::vector<uint8_t> got;
        const auto deadline = Clock::now() + 1s;
        while (got.size() < want && Clock::now() < deadline) {
            pollfd p{client_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            uint8_t buffer[512];
            const ssize_t n = recv(client_, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }
    // The SIGPIPE test also uses this to make the peer vanish. A second call does nothing, because
    // client_ is set to -1.
    void CloseClient()
    {
        if (client_ >= 0)
            close(client_);
        client_ = -1;
    }

private:
    int listener_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
};

// A loopback port that nothing listens on.
uint16_t ClosedPort()
{
    // The server is destroyed on return, which closes the listener, so a connect to this port is
    // refused instead of left waiting.
    LoopbackServer server;
    return server.Port();
}

class PortLanTest : public ::testing::Test {
protected:
    // Each test starts with a connected socket_ and an accepted peer. The Accept comes after the
    // open because the open's connect is what it waits for.
    void SetUp() override
    {
        ASSERT_NE(server_.Port(), 0);
        ASSERT_EQ(linktest::PortLanOpenSettled("127.0.0.1", server_.Port(), &socket_), 0);
        ASSERT_GE(socket_, 0);
        ASSERT_TRUE(server_.Accept());
    }
    void TearDown() override
    {
        if (socket_ >= 0)
            PortLanClose(socket_);
    }
    // Hands sim::CollectReply a reader bound to socket_, together with want and a 1 s limit, for
    // replies that may arrive over several reads.
    std::vector<uint8_t> ReadAll(size_t want)
    {
        return sim::CollectReply(
            [this](int32_t* length, uint8_t* buffer) { return PortLanReadBuff(socket_, length, buffer); },
            want, 1s);
    }

    LoopbackServer server_;
    int32_t socket_ = -1;
};

TEST_F(PortLanTest, WritesAFrameAndReadsWhatWaits)
{
    const uint8_t request[] = {0x7B, 0x00, 0x08, 0x01, 0xF0, 0xED, 0xE6, 0x7D};
    // The frame must reach the peer byte for byte, and the five bytes sent back must come out of
    // the read unchanged.
    EXPECT_EQ(PortLanWriteBuff(socket_, 8, request), 8);
    EXPECT_EQ(server_.Receive(8), std::vector<uint8_t>(request, request + 8));

    server_.Send({1, 2, 3, 4, 5});
    EXPECT_EQ(ReadAll(5), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

// A fresh connection has nothing queued, so the read must return PORT_NO_DATA and clear length
// from its 99 sentinel.
TEST_F(PortLanTest, ReadWithNothingWaitingReportsNoData)
{
    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 99;
    EXPECT_EQ(PortLanReadBuff(socket_, &length, buffer), PORT_NO_DATA);
    EXPECT_EQ(length, 0);
}

TEST_F(PortLanTest, ReadReportsWhatRecvReturnedAndAtMostOneBuffer)
{
    std::vector<uint8_t> bytes(300, 0x5A);
    server_.Send(bytes);
    // Spins on FIONREAD until all 300 bytes sit in the receive queue, so the first read cannot
    // fall short for timing reasons. The two reads then hold only when FRAME_BUFF_SIZE is 256,
    // since 256 + 44 = 300. The length out-parameter must mirror each return.
    int waiting = 0;
    for (const auto deadline = Clock::now() + 1s; waiting < 300 && Clock::now() < deadline;)
        ioctl(socket_, FIONREAD, &waiting);
    ASSERT_EQ(waiting, 300);
    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 0;
    const int32_t got = PortLanReadBuff(socket_, &length, buffer);
    EXPECT_EQ(got, FRAME_BUFF_SIZE);
    EXPECT_EQ(length, got);
    EXPECT_EQ(PortLanReadBuff(socket_, &length, buffer), 44);
    EXPECT_EQ(length, 44);
}

TEST_F(PortLanTest, SendToAClosedPeerReportsAndDoesNotKillTheProgram)
{
    // The default action of SIGPIPE ends the process: the send must never raise it.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    // Closing the accepted side makes the peer answer later data with a reset.
    server_.CloseClient();
    const uint8_t frame[] = {0x7B, 0x00, 0x08, 0x01, 0xF0, 0xEB, 0xE4, 0x7D};
    testing::internal::CaptureStderr();
    // Starts positive so the loop runs. The loop stops at the first send reported as failed, or
    // after 50 tries about 5 ms apart.
    int32_t result = 1;
    // The first sends may still be taken by the system before the peer's reset comes back.
    for (int i = 0; i < 50 && result > 0; ++i) {
        result = PortLanWriteBuff(socket_, 8, frame);
        std::this_thread::sleep_for(5ms);
    }
    // Besides the non-positive result, the failure must be logged to stderr with the text checked
    // below.
    const std::string err = testing::internal::GetCapturedStderr();
    // The previous SIGPIPE handler is put back before the expectations, so later tests run with
    // the handler they had.
    std::signal(SIGPIPE, previous);
    EXPECT_LE(result, 0);
    EXPECT_NE(err.find("send call failed"), std::string::npos) << err;
}

TEST_F(PortLanTest, CloseReleasesTheDescriptor)
{
    // PortLanClose must return 0 on a connected socket. socket_ is then cleared so TearDown does
    // not close the same number again.
    EXPECT_EQ(PortLanClose(socket_), 0);
    EXPECT_FALSE(DescriptorOpen(socket_));
    socket_ = -1;
}

TEST(PortLan, CloseReleasesTheDescriptorEvenWhenShutdownFails)
{
    // Never connected: the shutdown fails, the descriptor must still go.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    // The -1 reports the failed shutdown, yet the descriptor must be gone all the same.
    EXPECT_EQ(PortLanClose(fd), -1);
    EXPECT_FALSE(DescriptorOpen(fd));
}

TEST(PortLan, RefusedConnectFailsFastAndLeavesNothingOpen)
{
    // For a refused connect with LAN_CONNECT_TIMEOUT_MS at 3000, the whole attempt must finish in
    // under 1500 ms. It must also replace the 123 put into socket with -1 and leave the descriptor
    // count unchanged.
    const uint16_t port = ClosedPort();
    const int before = OpenDescriptors();
    int32_t socket = 123;
    const auto start = Clock::now();
    EXPECT_EQ(linktest::PortLanOpenSettled("127.0.0.1", port, &socket), -1);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(LAN_CONNECT_TIMEOUT_MS) / 2)
        << "a refused connect waited for its time-out";
    EXPECT_EQ(socket, -1);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(PortLan, AddressThatIsNotIPv4Fails)
{
    const int before = OpenDescriptors();
    // Empty, out-of-range octet, host name and short dotted forms must each fail. Each sets the
    // out-parameter to -1, and none may leave a socket open.
    for (const char* address : {"", "999.1.1.1", "localhost", "1.2.3"}) {
        int32_t socket = 123;
        EXPECT_EQ(PortLanOpen(address, 80, &socket), -1) << address;
        EXPECT_EQ(socket, -1);
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// Gives the instance its test name and the connect time-out, in milliseconds, that it sets.
struct UnansweredCase {
    const char* name;
    int32_t timeoutMs;
};

class UnansweredConnect : public ::testing::TestWithParam<UnansweredCase> {
protected:
    // Restores the default time-out so later tests do not run with the short bound this suite
    // sets.
    void TearDown() override { PortLanSetConnectTimeout(LAN_CONNECT_TIMEOUT_MS); }
};

TEST_P(UnansweredConnect, NeverWaitsAndGivesUpAtItsBound)
{
    linktest::UnansweredListener server;
    // The test depends on server.Full() being true, so that a connect to the listener gets no
    // answer.
    ASSERT_TRUE(server.Full());
    const int32_t bound = GetParam().timeoutMs;
    PortLanSetConnectTimeout(bound);
    const int before = OpenDescriptors();
    int32_t socket = 123;
    const auto start = Clock::now();
    // PortLanOpen must come back within Slack(250ms) with PORT_OPEN_PENDING. A result of 0 means
    // the system completed the handshake anyway, so this case cannot be tested here and is
    // skipped.
    int32_t result = PortLanOpen("127.0.0.1", server.Port(), &socket);
    EXPECT_LT(Clock::now() - start, Slack(250ms)) << "the open must not wait for the connect";
    if (result == 0) {
        PortLanClose(socket);
        GTEST_SKIP() << "this system answers handshakes beyond a full accept queue";
    }
    ASSERT_EQ(result, PORT_OPEN_PENDING);
    // Polled as the tick polls it: a poll that waited for the connect would be the only one.
    int polls = 0;
    // Polls every 5 ms until the result leaves PORT_OPEN_PENDING or the bound plus Slack(2s)
    // passes. Each poll must return within Slack(100ms).
    while (result == PORT_OPEN_PENDING &&
           Clock::now() - start < std::chrono::milliseconds(bound) + Slack(2s)) {
        const auto pollStart = Clock::now();
        result = PortLanOpenPoll(&socket);
        ++polls;
        EXPECT_LT(Clock::now() - pollStart, Slack(100ms)) << "a poll must not wait";
        std::this_thread::sleep_for(5ms);
    }
    const auto took = Clock::now() - start;
    // The failure must come no sooner than the bound and within Slack(500ms) after it. For the 150
    // ms case that is between 150 ms and 150 ms plus that slack, with at least three polls along
    // the way.
    EXPECT_EQ(result, -1);
    EXPECT_GE(polls, 3) << "a poll waited for the connect";
    EXPECT_GE(took, std::chrono::milliseconds(bound));
    // Short of the 3 s that a connect ignoring the bound set would take.
    EXPECT_LT(took, std::chrono::milliseconds(bound) + Slack(500ms));
    EXPECT_EQ(socket, -1);
    EXPECT_EQ(OpenDescriptors(), before);
}

// Two different bounds show that the time-out follows the value set. The name field turns each
// case into its own test name.
INSTANTIATE_TEST_SUITE_P(Bounds, UnansweredConnect,
                         ::testing::Values(UnansweredCase{"Short", 150}, UnansweredCase{"Longer", 400}),
                         [](const ::testing::TestParamInfo<UnansweredCase>& test) {
                             return std::string(test.param.name);
                         });

TEST(PortLan, AConnectUnderWayIsClosedWithoutLeavingADescriptor)
{
    linktest::UnansweredListener server;
    ASSERT_TRUE(server.Full());
    const int before = OpenDescriptors();
    int32_t socket = -1;
    // PortLanOpen may return 0 or a pending code here. Either way, closing the half-open socket
    // must bring the descriptor count back to where it was.
    const int32_t result = PortLanOpen("127.0.0.1", server.Port(), &socket);
    ASSERT_GE(result, 0);
    PortLanClose(socket);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(PortLan, TheConnectTimeOutIsThreeSecondsUnlessSet)
{
    // Pins the default that UnansweredConnect's TearDown restores and that the refused-connect
    // test halves.
    EXPECT_EQ(LAN_CONNECT_TIMEOUT_MS, 3000);
}

TEST(PortLan, PortIsTakenAsSixteenBits)
{
    LoopbackServer server;
    int32_t socket = -1;
    // The port plus 65536 must still reach the server, because only the low 16 bits count. For
    // example, port 40000 given as 105536 connects to 40000.
    ASSERT_EQ(linktest::PortLanOpenSettled("127.0.0.1", server.Port() + 65536, &socket), 0);
    EXPECT_TRUE(server.Accept());
    PortLanClose(socket);
}

TEST(PortLanSim, ModelQueryIsAnsweredOverTcp)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJH);
    // StartTcp returns 0 if the simulated instrument cannot listen. Its 24-byte reply carries the
    // model string in the 11 bytes from offset 6.
    const uint16_t port = instrument.StartTcp();
    ASSERT_NE(port, 0);
    int32_t socket = -1;
    ASSERT_EQ(linktest::PortLanOpenSettled("127.0.0.1", port, &socket), 0);
    const uint8_t request[] = {0x7B, 0x00, 0x08, 0x01, 0xF0, 0xED, 0xE6, 0x7D};
    ASSERT_EQ(PortLanWriteBuff(socket, 8, request), 8);
    const std::vector<uint8_t> reply = sim::CollectReply(
        [socket](int32_t* length, uint8_t* buffer) { return PortLanReadBuff(socket, length, buffer); }, 24,
        1s);
    ASSERT_EQ(reply.size(), 24u);
    EXPECT_EQ(std::string(reply.begin() + 6, reply.begin() + 17), "WZZJ1500B-A");
    EXPECT_EQ(PortLanClose(socket), 0);
}

}  // namespace
