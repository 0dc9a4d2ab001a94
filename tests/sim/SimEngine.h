// The simulated instrument without a transport: takes the bytes the program sends, finds whole
// frames in them, and says what to send back, when, and whether to drop the line. Not locked;
// SimInstrument serialises the calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/sim/SimState.h"

namespace sim {

enum class Fault {
    None,
    // Requests are taken and applied but never answered.
    Silent,
    // Replies go out with their sum one off.
    BadChecksum,
    // Replies go out after the late-by delay.
    LateReply,
    // Acknowledgements carry a refusing status.
    Nak,
    // The instrument drops the line instead of answering.
    Disconnect,
};

// One frame the instrument received whole and with a correct sum.
struct SimRequest {
    int address;
    int kind;
    int selector;
    // Byte 6 of an indexed request, else -1.
    int index;
    std::vector<uint8_t> bytes;
};

// What to do after a request: send bytes after a delay, or drop the line.
struct SimAction {
    std::vector<uint8_t> bytes;
    std::chrono::milliseconds delay{0};
    bool disconnect = false;
};

// The model string an instrument of that model code answers with (11 characters).
std::string SimModelString(int32_t model);

class SimEngine {
public:
    // modelString empty: the model's usual string. Every model answers the model query and the
    // requests of its family.
    SimEngine(int32_t model, std::string modelString, int address);

    // Takes received bytes; returns what the answered requests call for.
    std::vector<SimAction> Feed(const uint8_t* data, size_t count);
    // Forgets a partial frame (the line went quiet in the middle of one).
    void DropPartial() { input_.clear(); }
    bool HasPartial() const { return !input_.empty(); }

    // The fault applies to the next `times` answers (-1: until changed).
    void SetFault(Fault fault, int times, std::chrono::milliseconds lateBy);
    // From the first request with this selector and index on (index -1: any), the fault applies until
    // changed: a line dropped at an exact point of a transfer.
    void SetFaultFrom(int selector, int index, Fault fault);

    SimState& State() { return state_; }
    const SimState& State() const { return state_; }
    const std::vector<SimRequest>& Requests() const { return requests_; }
    // Frames dropped for a wrong sum or tail.
    int BadFrames() const { return badFrames_; }

private:
    std::vector<uint8_t> Answer(const uint8_t* frame, int length);
    SimAction Deliver(std::vector<uint8_t> reply);
    void ConsumeFault();

    int32_t model_;
    std::string modelString_;
    int address_;
    SimState state_;
    std::vector<uint8_t> input_;
    std::vector<SimRequest> requests_;
    int badFrames_ = 0;
    Fault fault_ = Fault::None;
    int faultTimes_ = 0;
    std::chrono::milliseconds lateBy_{0};
    Fault armedFault_ = Fault::None;
    int armedSelector_ = -1;
    int armedIndex_ = -1;
};

}  // namespace sim
