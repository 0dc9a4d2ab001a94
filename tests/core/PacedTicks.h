#pragma once
// The scheduler's 50 ms tick driven by hand against the simulated instrument, paced by its replies. A
// tick goes at once unless it is the one that reads a reply: that tick first gives the instrument the
// real time the reply wait stands for in the program, and goes as soon as the whole reply waits at the
// port. An idle machine never waits for a timer; on a busy one, where the instrument's thread may be
// held up, no reply is read early and the link never closes for it. Faults mean what they mean in the
// program: a reply later than the wait is missed, silence costs the program's own wait (none on the
// fake GPIB device, which answers within the write), a dropped line costs nothing.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CommScheduler.h"
#include "link/Port.h"
#include "tests/sim/SimGpib.h"
#include "tests/sim/SimInstrument.h"

namespace pacedticks {

// What one tick stands for: the period of the program's timer.
constexpr std::chrono::milliseconds kTickPeriod{50};
// How often a tick that waits looks at the port again.
constexpr std::chrono::microseconds kLookAgain{100};

using Tick = void (*)();

// How the reply the scheduler is about to read stands at the port.
enum class Reply { Whole, Coming, Never };

inline Reply LanReply(int32_t length)
{
    uint8_t peeked[FRAME_BUFF_SIZE];
    const ssize_t n =
        ::recv(gPowerInfo.lanSocket, peeked, static_cast<size_t>(length), MSG_PEEK | MSG_DONTWAIT);
    if (n >= length)
        return Reply::Whole;
    if (n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)))
        return Reply::Coming;
    // 0: the instrument hung up; any other failure: the line is gone.
    return Reply::Never;
}

// The program's own descriptor is the port's; a second one on the same terminal sees the same input.
inline Reply Rs232Reply(int32_t length)
{
    const std::string path = PortUartDevicePath(gPowerInfo.CommTypeRS232Port);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return Reply::Never;
    pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
    const bool hungUp = ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) != 0;
    int waiting = 0;
    const bool counted = ::ioctl(fd, FIONREAD, &waiting) == 0;
    ::close(fd);
    if (counted && waiting >= length)
        return Reply::Whole;
    return hungUp || !counted ? Reply::Never : Reply::Coming;
}

// The fake device answers within the write: only a late reply is still to come.
inline Reply GpibReply(int32_t length)
{
    const sim::SimInstrument* device = sim::SimGpibInstrument();
    if (device == nullptr || device->GpibLineDropped())
        return Reply::Never;
    if (device->GpibReady() >= static_cast<size_t>(length))
        return Reply::Whole;
    return device->GpibAnswerDue() ? Reply::Coming : Reply::Never;
}

inline Reply ReplyAtPort()
{
    const int32_t length = std::clamp(gCommInfo.replyLength, 1, FRAME_BUFF_SIZE);
    switch (gPowerInfo.CommType) {
    case COMM_TYPE_LAN:
        return LanReply(length);
    case COMM_TYPE_RS232:
        return Rs232Reply(length);
    case COMM_TYPE_GPIB:
        return GpibReply(length);
    default:
        return Reply::Never;
    }
}

// Before the tick that reads a reply: waits until the whole reply is at the port or none can come,
// at most the real time of the reply wait's ticks and of the tick that reads.
inline void AwaitReply()
{
    const CommInfo& c = gCommInfo;
    if (gPowerInfo.connected != 1 || c.presentActive != 1 || c.replyCountdown != 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + (c.replyWait + 1) * kTickPeriod;
    while (ReplyAtPort() == Reply::Coming && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kLookAgain);
}

// One tick (the scheduler's own unless told), paced by the reply it may read.
inline void TickOnce(Tick tick = CommTimerDeal)
{
    AwaitReply();
    tick();
}

inline void Ticks(int count, Tick tick = CommTimerDeal)
{
    for (int i = 0; i < count; ++i)
        TickOnce(tick);
}

// Ticks until done() holds, at most maxTicks times; whether it held.
inline bool TickUntil(const std::function<bool()>& done, int maxTicks, Tick tick = CommTimerDeal)
{
    for (int i = 0; i < maxTicks && !done(); ++i)
        TickOnce(tick);
    return done();
}

}  // namespace pacedticks
