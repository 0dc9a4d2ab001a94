// Frames written out by hand for the link tests, and a recorder installed in the display seam so a
// test sees which display operations a decoder called, in order.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/Display.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/Port.h"
#include "tests/core/ProgramPageNames.h"

namespace linktest {

using Bytes = std::vector<uint8_t>;

// Recomputes the checksum byte from the frame's own length byte (the frame must be long enough).
inline void FixChecksum(Bytes& f)
{
    const size_t length = f[2];
    unsigned sum = 0;
    for (size_t i = 1; i + 3 <= length; ++i)
        sum += f[i];
    f[length - 2] = static_cast<uint8_t>(sum & 0xFF);
}

// A well-formed frame with the given data, address 1 unless told.
inline Bytes MakeFrame(int kind, int selector, const Bytes& data, int address = 1)
{
    Bytes f(8 + data.size(), 0);
    f[0] = 0x7B;
    f[2] = static_cast<uint8_t>(f.size());
    f[3] = static_cast<uint8_t>(address);
    f[4] = static_cast<uint8_t>(kind);
    f[5] = static_cast<uint8_t>(selector);
    std::copy(data.begin(), data.end(), f.begin() + 6);
    f.back() = 0x7D;
    FixChecksum(f);
    return f;
}

inline Bytes MakeAck(int kind, int selector, int status = 0)
{
    return MakeFrame(kind, selector, {static_cast<uint8_t>(status)});
}

inline std::vector<std::string>& DisplayLog()
{
    static std::vector<std::string> log;
    return log;
}

inline void Record(const std::string& entry)
{
    DisplayLog().push_back(entry);
}

inline std::string Args(int a, int b, int c)
{
    return "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + ")";
}

inline void InstallDisplayRecorder()
{
    DisplayLog().clear();
    gDisplay = DisplayOps{};
    gDisplay.RefreshOutputState = [] { Record("RefreshOutputState"); };
    gDisplay.DataZJFromVarToPanel = [](int32_t page) {
        Record("DataZJFromVarToPanel(" + std::to_string(page) + ")");
    };
    gDisplay.RefreshProgramSetGraph = [](int32_t page, int32_t a, int32_t b, int32_t c) {
        Record("Refresh" + ProgramPageName(page) + "SetGraph" + Args(a, b, c));
    };
    // The decoders fill the Step page themselves; the other pages are the scheduler's (SchedulerFake.h).
    gDisplay.DataZJFromProgramVarToPanel = [](int32_t page) {
        if (page == PAGE_STEP)
            Record("DataZJFromStepVarToPanel");
    };
    gDisplay.DataZJFromMeasureToPanel = [] { Record("DataZJFromMeasureToPanel"); };
    gDisplay.DataQZFromMeasureToPanel = [] { Record("DataQZFromMeasureToPanel"); };
    gDisplay.DataQZFromNormalVarToPanel = [] { Record("DataQZFromNormalVarToPanel"); };
    gDisplay.DataQZFromSystemVarToPanel = [] { Record("DataQZFromSystemVarToPanel"); };
    gDisplay.DataZJFromNormalVarToPanel = [] { Record("DataZJFromNormalVarToPanel"); };
    gDisplay.DataZJFromSystemVarToPanel = [] { Record("DataZJFromSystemVarToPanel"); };
    gDisplay.CalQZPowerUpDown = [](int32_t on) { Record("CalQZPowerUpDown(" + std::to_string(on) + ")"); };
    gDisplay.RefreshDCOutputStateAndMeasure = [] { Record("RefreshDCOutputStateAndMeasure"); };
    gDisplay.UpdataOCPMax = [](int32_t rating, int32_t model) {
        Record("UpdataOCPMax(" + std::to_string(rating) + "," + std::to_string(model) + ")");
    };
}

// A copy of every record a decoder may write, to prove that a rejected reply changed nothing.
struct RecordSnapshot {
    PowerInfo powerInfo;
    PowerState powerState;
    NormalZJSet normal[ZJ_NORMAL_GROUPS];
    NormalQZSet qzNormal[QZ_NORMAL_GROUPS];
    SystemSet system;
    StepSet step;
    ListSet list;
    ListStep listSteps[LIST_STEPS];
    RampSet ramp;
    RampStep rampSteps[RAMP_STEPS];
    THDSet thd[THD_GROUPS];
    CrossListSet crossHead;
    CrossStep cross[CROSS_STEPS];
    int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES];
    int32_t currentGroup;
    int32_t waveDelay;

    static RecordSnapshot Take()
    {
        RecordSnapshot s;
        std::memcpy(&s.powerInfo, &gPowerInfo, sizeof s.powerInfo);
        std::memcpy(&s.powerState, &gPowerState, sizeof s.powerState);
        std::memcpy(s.normal, gNormalZJSet, sizeof s.normal);
        std::memcpy(s.qzNormal, gNormalQZSet, sizeof s.qzNormal);
        std::memcpy(&s.system, &gSystemSet, sizeof s.system);
        std::memcpy(&s.step, &gStepSet, sizeof s.step);
        std::memcpy(&s.list, &gListSet, sizeof s.list);
        std::memcpy(s.listSteps, gListListSet, sizeof s.listSteps);
        std::memcpy(&s.ramp, &gRampSet, sizeof s.ramp);
        std::memcpy(s.rampSteps, gRampRampSet, sizeof s.rampSteps);
        std::memcpy(s.thd, gTHDSet, sizeof s.thd);
        std::memcpy(&s.crossHead, &gCrossListSet, sizeof s.crossHead);
        std::memcpy(s.cross, gCrossSet, sizeof s.cross);
        std::memcpy(s.measure, gArrMeasureOutput, sizeof s.measure);
        s.currentGroup = gCurrentNormalGroup;
        s.waveDelay = gRefreshProWaveDelay;
        return s;
    }

    bool operator==(const RecordSnapshot& o) const
    {
        return std::memcmp(&powerInfo, &o.powerInfo, sizeof powerInfo) == 0 &&
            std::memcmp(&powerState, &o.powerState, sizeof powerState) == 0 &&
            std::memcmp(normal, o.normal, sizeof normal) == 0 &&
            std::memcmp(qzNormal, o.qzNormal, sizeof qzNormal) == 0 &&
            std::memcmp(&crossHead, &o.crossHead, sizeof crossHead) == 0 &&
            std::memcmp(cross, o.cross, sizeof cross) == 0 &&
            std::memcmp(&system, &o.system, sizeof system) == 0 &&
            std::memcmp(&step, &o.step, sizeof step) == 0 && std::memcmp(&list, &o.list, sizeof list) == 0 &&
            std::memcmp(listSteps, o.listSteps, sizeof listSteps) == 0 &&
            std::memcmp(&ramp, &o.ramp, sizeof ramp) == 0 &&
            std::memcmp(rampSteps, o.rampSteps, sizeof rampSteps) == 0 &&
            std::memcmp(thd, o.thd, sizeof thd) == 0 &&
            std::memcmp(measure, o.measure, sizeof measure) == 0 && currentGroup == o.currentGroup &&
            waveDelay == o.waveDelay;
    }
};

// Waits until fd has input or has been closed by its peer, at most bound; whether it has.
inline bool WaitReadable(int fd, std::chrono::milliseconds bound)
{
    pollfd p{.fd = fd, .events = POLLIN, .revents = 0};
    return ::poll(&p, 1, static_cast<int>(bound.count())) > 0;
}

// How long a test waits for a loopback connect to settle; far beyond what loopback needs.
constexpr std::chrono::milliseconds kOpenSettleWait{5000};

// Connects as the connect button does and polls as the tick does until the open has settled;
// whether the link is open.
inline bool ConnectLink()
{
    CommConnectDeal(1);
    const auto deadline = std::chrono::steady_clock::now() + kOpenSettleWait;
    while (CommConnectOpening() == 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CommConnectPoll();
    }
    return gPowerInfo.connected == 1;
}

// PortLanOpen, polled until the connect has settled: 0 connected, -1 not.
inline int32_t PortLanOpenSettled(const char* address, int32_t port, int32_t* socket)
{
    int32_t result = PortLanOpen(address, port, socket);
    const auto deadline = std::chrono::steady_clock::now() + kOpenSettleWait;
    while (result == PORT_OPEN_PENDING && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        result = PortLanOpenPoll(socket);
    }
    return result;
}

// A socket listening on a loopback port the system picks, with the accept queue given; -1 when none
// could be made. The port and its address go into port and addr.
inline int ListenOnLoopback(int backlog, uint16_t* port, sockaddr_in* addr)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    *addr = {};
    addr->sin_family = AF_INET;
    addr->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof *addr;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(addr), sizeof *addr) != 0 ||
        listen(fd, backlog) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(addr), &len) != 0) {
        if (fd >= 0)
            close(fd);
        return -1;
    }
    *port = ntohs(addr->sin_port);
    return fd;
}

// A loopback listener whose accept queue is full, so that a further connect is left unanswered as
// an absent host leaves it, without any traffic leaving the machine.
class UnansweredListener {
public:
    UnansweredListener()
    {
        sockaddr_in addr{};
        listener_ = ListenOnLoopback(0, &port_, &addr);
        if (listener_ < 0)
            return;
        for (int i = 0; i < 3; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return;
            connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            fillers_.push_back(fd);
        }
        pollfd p{fillers_.front(), POLLOUT, 0};
        full_ = poll(&p, 1, 1000) == 1;
    }
    ~UnansweredListener()
    {
        for (int fd : fillers_)
            close(fd);
        if (listener_ >= 0)
            close(listener_);
    }
    UnansweredListener(const UnansweredListener&) = delete;
    UnansweredListener& operator=(const UnansweredListener&) = delete;

    uint16_t Port() const { return port_; }
    // False when the queue could not be filled: the test cannot run here.
    bool Full() const { return full_ && port_ != 0; }

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    std::vector<int> fillers_;
    bool full_ = false;
};

// The sockets among a process's descriptors, by inode.
inline std::set<std::string> SocketsOf(const std::string& process)
{
    std::set<std::string> sockets;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + process + "/fd", ec)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
        if (!ec && target.starts_with("socket:[") && target.ends_with("]"))
            sockets.insert(target.substr(8, target.size() - 9));
    }
    return sockets;
}

// Whether the process has a connect to the loopback port waiting in the handshake, on a socket of its
// own: not one it shares with the test (a child before its exec holds the test's, the listener's
// fillers among them). Its descriptors name the sockets, /proc/net/tcp their state. A reading taken
// while sockets come and go can miss a line, so a false may be read again; a true is never another's.
inline bool ConnectingTo(pid_t pid, uint16_t port)
{
    std::set<std::string> sockets = SocketsOf(std::to_string(pid));
    for (const std::string& shared : SocketsOf("self"))
        sockets.erase(shared);
    std::ifstream tcp("/proc/net/tcp");
    std::string line;
    std::getline(tcp, line);
    while (std::getline(tcp, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
            inode;
        const auto colon = remote.find(':');
        if (state == "02" && colon != std::string::npos &&
            std::stoul(remote.substr(colon + 1), nullptr, 16) == port && sockets.contains(inode))
            return true;
    }
    return false;
}

}  // namespace linktest
