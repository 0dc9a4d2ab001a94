// A simulated instrument served over a pseudo-terminal or loopback TCP from a background thread,
// or as a fake GPIB device. Started and stopped by the test: the destructor stops it, and every
// wait is bounded.
//
//   sim::SimInstrument inst(POWER_MODEL_ZJW);
//   std::string tty = inst.StartPty();          // or: uint16_t port = inst.StartTcp();
//   sim::ScopedComPath com(1, tty);             // COM1 now opens the pseudo-terminal
//   sim::PointLinkAtRs232(1, 38400, inst.Address());
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <netinet/in.h>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/sim/SimEngine.h"

namespace sim {

using namespace std::chrono_literals;

class SimInstrument {
public:
    explicit SimInstrument(int32_t model = POWER_MODEL_ZJW, std::string modelString = {}, int address = 1);
    ~SimInstrument();
    SimInstrument(const SimInstrument&) = delete;
    SimInstrument& operator=(const SimInstrument&) = delete;

    // Serves over a new pseudo-terminal; the path of its terminal side, which the program opens
    // as a serial port, or "" when none could be made.
    std::string StartPty();
    // Serves on a loopback address (host order; 127.0.0.1 unless given) at the port given or an
    // ephemeral one; the port, or 0 when it could not listen. One
    // client at a time: a new connection replaces the old one.
    uint16_t StartTcp(uint32_t address = INADDR_LOOPBACK, uint16_t port = 0);
    // Answers as the fake GPIB device at that primary address, installed in place of the GPIB
    // library until Stop.
    void StartGpib(int primaryAddress);
    // Ends the thread and closes everything; also done by the destructor.
    void Stop();

    void SetFault(Fault fault, int times = -1, std::chrono::milliseconds lateBy = 400ms);
    // See SimEngine::SetFaultFrom.
    void SetFaultFrom(int selector, int index, Fault fault);
    // Drops the line now (TCP: closes the client; pseudo-terminal: closes it for good). True when
    // the serving thread did so within the wait.
    bool Disconnect(std::chrono::milliseconds wait = 1s);

    SimState State() const;
    void Update(const std::function<void(SimState&)>& change);
    std::vector<SimRequest> Requests() const;
    // Waits until at least count requests have arrived.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    // Waits until at least count bytes have been read from the line, frames or not.
    bool WaitForBytes(size_t count, std::chrono::milliseconds timeout) const;
    // TCP: waits until a client is connected.
    bool WaitForClient(std::chrono::milliseconds timeout) const;
    int BadFrames() const;
    int Address() const { return address_; }

    // For the fake GPIB device: feed one write, and take what is due to be read.
    int GpibWrite(const uint8_t* data, long count);
    std::vector<uint8_t> GpibTake(size_t max);
    bool GpibLineDropped() const;
    // What a read would take now, and whether an answer is still due later (a late reply).
    size_t GpibReady() const;
    bool GpibAnswerDue() const;

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        std::vector<uint8_t> bytes;
        bool disconnect;
    };

    bool StartThread();
    void Serve();
    void Wake();
    void HandleInput(int fd);
    void SendDue();
    void DropStalePartial();
    void DropPeer();
    std::chrono::milliseconds NextTimeout() const;
    void Queue(std::vector<SimAction> actions);

    const int address_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    size_t bytesIn_ = 0;
    SimEngine engine_;
    std::deque<Pending> pending_;

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> disconnectAsked_{false};
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    int ptyMaster_ = -1;
    // The terminal side stays open here so the master never reports a hang-up between the
    // program's closes and opens.
    int ptyHold_ = -1;
    int listener_ = -1;
    int client_ = -1;
    bool peerDropped_ = false;
    std::chrono::steady_clock::time_point lastInput_;

    bool gpibActive_ = false;
    bool gpibDropped_ = false;
    std::vector<uint8_t> gpibOut_;
};

}  // namespace sim
