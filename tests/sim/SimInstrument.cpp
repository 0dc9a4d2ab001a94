/*
 * Runs a SimEngine behind a pseudo-terminal, a TCP listener or the fake GPIB driver. For the pty
 * and for TCP, a serving thread polls a wake pipe, the peer and the listener. It feeds received
 * bytes to the engine, queues the resulting actions in pending_ by due time, and writes them or
 * drops the line when they fall due. For GPIB, the driver's calls feed and drain the same queue
 * directly. mutex_ guards the engine, pending_ and the counters, and changed_ wakes the test-side
 * waits on each change. Stop, which the destructor also calls, joins the thread before closing
 * every descriptor.
 */
#include "tests/sim/SimInstrument.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "tests/sim/SimGpib.h"

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// A request whose bytes stop arriving for this long is abandoned, as the instrument's receiver
// times out a broken frame.
constexpr auto kPartialFrameTimeout = 500ms;
// The thread looks at its flags at least this often even when nothing happens.
constexpr auto kIdlePoll = 50ms;

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    // Resets the field to -1, so closing it a second time does nothing.
    fd = -1;
}

bool SetNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Writes all of it unless the peer stops taking bytes; a reply nobody reads is simply lost.
void WriteAll(int fd, bool socket, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const uint8_t* from = bytes.data() + done;
        const size_t left = bytes.size() - done;
        // MSG_NOSIGNAL keeps a closed TCP peer from raising SIGPIPE; the pty side uses a plain
        // write.
        const ssize_t n = socket ? ::send(fd, from, left, MSG_NOSIGNAL) : ::write(fd, from, left);
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN on a full non-blocking descriptor also ends here, and the rest of the reply is
        // lost.
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

SimInstrument::SimInstrument(int32_t model, std::string modelString, int address)
    : address_(address)
    , engine_(model, std::move(modelString), address)
{
}

SimInstrument::~SimInstrument()
{
    Stop();
}

std::string SimInstrument::StartPty()
{
    // Refuses while a thread runs or GPIB is active; the empty path tells the caller nothing was
    // started.
    if (thread_.joinable() || gpibActive_)
        return {};
    ptyMaster_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ptyMaster_ < 0)
        return {};
    const char* name =
        (grantpt(ptyMaster_) == 0 && unlockpt(ptyMaster_) == 0) ? ptsname(ptyMaster_) : nullptr;
    std::string path = name ? name : "";
    if (!path.empty())
        ptyHold_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    // Raw from the start: a cooked terminal would echo the program's requests back to it.
    const bool raw = ptyHold_ >= 0 && tcgetattr(ptyHold_, &tio) == 0 &&
        (cfmakeraw(&tio), tcsetattr(ptyHold_, TCSANOW, &tio) == 0);
    // Any failed step closes both descriptors, so a failed start leaves the instrument unstarted.
    if (!raw || !SetNonBlocking(ptyMaster_) || !StartThread()) {
        CloseFd(ptyHold_);
        CloseFd(ptyMaster_);
        return {};
    }
    return path;
}

uint16_t SimInstrument::StartTcp(uint32_t address, uint16_t port)
{
    if (thread_.joinable() || gpibActive_)
        return 0;
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The address and port are in host order. Port 0 lets the system choose, and getsockname then
    // reads back the port actually bound, which is what gets returned.
    addr.sin_addr.s_addr = htonl(address);
    addr.sin_port = htons(port);
    socklen_t len = sizeof addr;
    const bool listening = listener_ >= 0 &&
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(listener_, 4) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) == 0;
    // Returns 0 on failure, which a caller cannot mistake for a bound port.
    if (!listening || !StartThread()) {
        CloseFd(listener_);
        return 0;
    }
    return ntohs(addr.sin_port);
}

void SimInstrument::StartGpib(int primaryAddress)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // No thread is started: the driver's Write and Read run the engine directly under mutex_.
    // Starting also clears an earlier dropped line.
    gpibActive_ = true;
    gpibDropped_ = false;
    InstallSimGpib(this, primaryAddress);
}

bool SimInstrument::StartThread()
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0)
        return false;
    wakeRead_ = pipeFds[0];
    wakeWrite_ = pipeFds[1];
    // Set before the thread starts, so Serve never sees a stop flag or a partial-frame timer left
    // from an earlier run.
    stop_ = false;
    lastInput_ = Clock::now();
    thread_ = std::thread([this] { Serve(); });
    return true;
}

void SimInstrument::Stop()
{
    if (thread_.joinable()) {
        stop_ = true;
        // Wake pulls the thread out of poll at once instead of after the idle timeout.
        Wake();
        thread_.join();
    }
    // Descriptors are closed only after the join, so the thread never polls one that is closed or
    // reused.
    CloseFd(client_);
    CloseFd(listener_);
    CloseFd(ptyHold_);
    CloseFd(ptyMaster_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (gpibActive_) {
        RemoveSimGpib(this);
        gpibActive_ = false;
    }
}

void SimInstrument::Wake()
{
    const uint8_t one = 1;
    // The pipe is non-blocking, so a full pipe just drops this byte; one unread byte is enough to
    // wake poll.
    if (wakeWrite_ >= 0) [[maybe_unused]]
        const ssize_t ignored = ::write(wakeWrite_, &one, 1);
}

void SimInstrument::SetFault(Fault fault, int times, std::chrono::milliseconds lateBy)
{
    std::lock_guard<std::mutex> lock(mutex_);
    engine_.SetFault(fault, times, lateBy);
}

void SimInstrument::SetFaultFrom(int selector, int index, Fault fault)
{
    std::lock_guard<std::mutex> lock(mutex_);
    engine_.SetFaultFrom(selector, index, fault);
}

bool SimInstrument::Disconnect(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Over GPIB a drop is only a flag: the driver answers every later call with an error until
    // StartGpib runs again.
    if (gpibActive_) {
        gpibDropped_ = true;
        return true;
    }
    if (!thread_.joinable())
        return false;
    peerDropped_ = false;
    disconnectAsked_ = true;
    Wake();
    // The serving thread does the close through DropPeer. This waits up to wait for peerDropped_
    // and returns false if the thread has not finished in time.
    return changed_.wait_for(lock, wait, [this] { return peerDropped_; });
}

SimState SimInstrument::State() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy taken under the lock, so the test reads a consistent state while the thread
    // keeps serving.
    return engine_.State();
}

void SimInstrument::Update(const std::function<void(SimState&)>& change)
{
    std::lock_guard<std::mutex> lock(mutex_);
    change(engine_.State());
}

std::vector<SimRequest> SimInstrument::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return engine_.Requests();
}

bool SimInstrument::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return engine_.Requests().size() >= count; });
}

bool SimInstrument::WaitForBytes(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return bytesIn_ >= count; });
}

bool SimInstrument::WaitForClient(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return client_ >= 0; });
}

int SimInstrument::BadFrames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return engine_.BadFrames();
}

void SimInstrument::Queue(std::vector<SimAction> actions)
{
    const Clock::time_point now = Clock::now();
    for (SimAction& a : actions)
        pending_.push_back({now + a.delay, std::move(a.bytes), a.disconnect});
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
}

// ---- the serving thread ----

std::chrono::milliseconds SimInstrument::NextTimeout() const
{
    std::chrono::milliseconds timeout = kIdlePoll;
    if (!pending_.empty()) {
        const auto until =
            std::chrono::duration_cast<std::chrono::milliseconds>(pending_.front().due - Clock::now());
        // Wakes one millisecond past the earliest due time so it has passed when SendDue checks,
        // but never later than the idle poll and never negative. For example, a reply due in 120
        // ms gives 50 ms, and one due 3 ms ago gives 0.
        timeout = std::clamp(until + 1ms, 0ms, timeout);
    }
    return timeout;
}

void SimInstrument::Serve()
{
    while (!stop_) {
        std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}};
        // The pty master is the peer when there is one; otherwise it is the TCP client, which is
        // -1 until someone connects.
        const int peer = ptyMaster_ >= 0 ? ptyMaster_ : client_;
        if (peer >= 0)
            fds.push_back({peer, POLLIN, 0});
        if (listener_ >= 0)
            fds.push_back({listener_, POLLIN, 0});
        std::chrono::milliseconds timeout;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            timeout = NextTimeout();
        }
        // A poll failure other than an interruption ends the thread.
        if (poll(fds.data(), fds.size(), static_cast<int>(timeout.count())) < 0 && errno != EINTR)
            break;
        uint8_t drain[64];
        // Empties the wake pipe so the next poll does not return at once.
        while (::read(wakeRead_, drain, sizeof drain) > 0) { }
        // A requested drop comes before any input. The loop then restarts because the peer
        // descriptor in fds is now closed.
        if (disconnectAsked_.exchange(false)) {
            DropPeer();
            continue;
        }
        for (const pollfd& p : fds) {
            if (p.fd == listener_ && (p.revents & POLLIN)) {
                const int accepted = accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (accepted >= 0) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    // A new connection replaces the old client and discards the replies queued for
                    // it.
                    CloseFd(client_);
                    client_ = accepted;
                    pending_.clear();
                    changed_.notify_all();
                }
            } else if (p.fd == peer && (p.revents & (POLLIN | POLLHUP | POLLERR))) {
                HandleInput(peer);
            }
        }
        DropStalePartial();
        SendDue();
    }
}

void SimInstrument::DropStalePartial()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // lastInput_ follows the latest bytes, not the start of the frame, so a slow but steady sender
    // is not cut off.
    if (engine_.HasPartial() && Clock::now() - lastInput_ > kPartialFrameTimeout)
        engine_.DropPartial();
}

void SimInstrument::HandleInput(int fd)
{
    uint8_t buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // EAGAIN and EINTR are only a spurious wake-up; a read of zero bytes or any other error means
    // the peer has closed.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        // The client went away; a pseudo-terminal keeps its held side, so this is TCP only.
        if (fd == client_) {
            std::lock_guard<std::mutex> lock(mutex_);
            CloseFd(client_);
            pending_.clear();
            changed_.notify_all();
        }
        return;
    }
    if (n < 0)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    lastInput_ = Clock::now();
    // Counts every received byte, framed or not, for WaitForBytes.
    bytesIn_ += static_cast<size_t>(n);
    // Feeding and queueing happen under one lock, so a test that wakes from a wait already sees
    // the request applied.
    Queue(engine_.Feed(buffer, static_cast<size_t>(n)));
    changed_.notify_all();
}

void SimInstrument::SendDue()
{
    // Due entries are taken out under the lock but written without it, so a slow write does not
    // hold up the test's calls.
    std::vector<Pending> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const Clock::time_point now = Clock::now();
        while (!pending_.empty() && pending_.front().due <= now) {
            due.push_back(std::move(pending_.front()));
            pending_.pop_front();
        }
    }
    const int peer = ptyMaster_ >= 0 ? ptyMaster_ : client_;
    for (const Pending& p : due) {
        // A due disconnect closes the line and ends this turn, and any later due entries are
        // dropped with it.
        if (p.disconnect) {
            DropPeer();
            return;
        }
        if (peer >= 0)
            WriteAll(peer, peer == client_, p.bytes);
    }
}

void SimInstrument::DropPeer()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (client_ >= 0) {
        // An abortive close, as when the instrument is switched off mid-conversation.
        const linger abort{1, 0};
        setsockopt(client_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    CloseFd(client_);
    // A pty drop closes both sides, and the instrument then has no peer until it is started again.
    CloseFd(ptyMaster_);
    CloseFd(ptyHold_);
    pending_.clear();
    peerDropped_ = true;
    changed_.notify_all();
}

// ---- fake GPIB device ----

int SimInstrument::GpibWrite(const uint8_t* data, long count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // After a drop, writes fail and their bytes never reach the engine until StartGpib clears the
    // flag.
    if (gpibDropped_ || count < 0)
        return -1;
    std::vector<SimAction> actions = engine_.Feed(data, static_cast<size_t>(count));
    for (const SimAction& a : actions)
        if (a.disconnect)
            gpibDropped_ = true;
    Queue(std::move(actions));
    changed_.notify_all();
    // The write that caused the drop already reports failure, even though its request was taken.
    return gpibDropped_ ? -1 : 0;
}

std::vector<uint8_t> SimInstrument::GpibTake(size_t max)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Clock::time_point now = Clock::now();
    // Only entries whose due time has passed move to gpibOut_, so a late reply stays unreadable
    // until its delay is over.
    while (!pending_.empty() && pending_.front().due <= now) {
        gpibOut_.insert(gpibOut_.end(), pending_.front().bytes.begin(), pending_.front().bytes.end());
        pending_.pop_front();
    }
    // Hands out at most max bytes and keeps the rest for the next read.
    const size_t n = std::min(max, gpibOut_.size());
    std::vector<uint8_t> taken(gpibOut_.begin(), gpibOut_.begin() + static_cast<long>(n));
    gpibOut_.erase(gpibOut_.begin(), gpibOut_.begin() + static_cast<long>(n));
    return taken;
}

bool SimInstrument::GpibLineDropped() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return gpibDropped_;
}

size_t SimInstrument::GpibReady() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Clock::time_point now = Clock::now();
    // Counts bytes readable now: those already moved out plus due entries still queued.
    size_t ready = gpibOut_.size();
    for (const Pending& p : pending_)
        if (p.due <= now)
            ready += p.bytes.size();
    return ready;
}

bool SimInstrument::GpibAnswerDue() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Clock::time_point now = Clock::now();
    // True while a reply is queued but not yet due, so a caller can tell waiting apart from
    // silence.
    return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now; });
}

}  // namespace sim
