// What the simulated instruments of every family share in answering a request: the request as
// received, reply frames, the output commands and the measurement block of the ZJ settings family.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/sim/SimState.h"
#include "tests/sim/SimWire.h"

namespace sim {

using Frame = std::vector<uint8_t>;

constexpr int ACK_DONE = 0;
constexpr int ACK_REFUSED = 1;

// One whole, checked request frame addressed to the instrument.
struct Request {
    int address;
    int kind;
    int selector;
    int length;
    uint8_t* frame;
    // Byte 6, the index of an indexed request.
    int index() const { return length > 8 ? frame[6] : -1; }
};

inline bool IndexBelow(const Request& r, int count)
{
    return r.index() >= 0 && r.index() < count;
}

// A reply of the request's kind and selector, its data filled by fill(frame).
template <typename Fill>
Frame Reply(const Request& r, int length, Fill&& fill)
{
    Frame f(static_cast<size_t>(length), 0);
    fill(f.data());
    return MakeFrame(r.address, r.kind, r.selector, std::move(f), length);
}

// Carries out OUTPUT_OFF, OUTPUT_CLEAR_ALARM or OUTPUT_ON; false for a code the family lacks or an
// output that cannot come on.
bool ApplyOutput(SimStatus& status, int selector);

// The system block of the ZJ settings family (XV, JX, ZJ, YQ), put into or taken from a frame. The
// XVH and ZJH have no voltage compensation: they send zeros there and ignore the bytes.
void ZJFamilySystemBlock(uint8_t* frame, SystemSet& system, int32_t model, bool put);

// The 11-byte state reply of the QZ and XV families: alarm code, or the run byte with its detail.
Frame PlainStateReply(const SimStatus& status, const Request& r, uint8_t runByte);

// The 63-byte measurement reply of the ZJ settings family; the active power in its encoding.
Frame MeasureAllReply(const SimStatus& status, int address, Enc powerEncoding);

// An instrument that keeps silent.
inline Frame NoAnswer()
{
    return {};
}

}  // namespace sim
