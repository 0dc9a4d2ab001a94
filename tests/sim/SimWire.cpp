/*
 * Encodes values in the instrument's wire formats and builds reply frames. Values go big-endian in
 * 1 to 3 bytes, either plain or as sign and magnitude. A frame is head, zero, length, address,
 * kind, selector, data, sum and tail.
 */
#include "tests/sim/SimWire.h"

namespace sim {

int EncWidth(Enc enc)
{
    switch (enc) {
    case Enc::Byte:
        return 1;
    case Enc::BE16:
    case Enc::SM16:
        return 2;
    case Enc::BE24:
    case Enc::SM24:
        return 3;
    }
    // This line is reached only for a value outside the enum; the width of 0 makes PutValue write
    // nothing and GetValue return 0.
    return 0;
}

namespace {

void PutBigEndian(uint8_t* at, int width, uint32_t raw)
{
    for (int i = 0; i < width; ++i)
        at[i] = static_cast<uint8_t>(raw >> (8 * (width - 1 - i)));
}

uint32_t GetBigEndian(const uint8_t* at, int width)
{
    uint32_t raw = 0;
    for (int i = 0; i < width; ++i)
        raw = (raw << 8) | at[i];
    return raw;
}

bool SignMagnitude(Enc enc)
{
    return enc == Enc::SM16 || enc == Enc::SM24;
}

}  // namespace

void PutValue(uint8_t* at, Enc enc, int32_t value)
{
    const int width = EncWidth(enc);
    if (!SignMagnitude(enc)) {
        // Plain encodings keep the low bytes of two's complement, so BE16 -1 goes out as FF FF and
        // reads back as 65535, not -1.
        PutBigEndian(at, width, static_cast<uint32_t>(value));
        return;
    }
    const uint32_t sign = 1u << (8 * width - 1);
    // Negating in 64 bits keeps INT32_MIN from overflowing. Bits above the magnitude field are
    // dropped, so SM16 -5 gives 80 05, while 40000 gives 1C 40.
    const uint32_t magnitude =
        static_cast<uint32_t>(value < 0 ? -static_cast<int64_t>(value) : value) & (sign - 1);
    PutBigEndian(at, width, magnitude | (value < 0 ? sign : 0));
}

int32_t GetValue(const uint8_t* at, Enc enc)
{
    const int width = EncWidth(enc);
    const uint32_t raw = GetBigEndian(at, width);
    if (!SignMagnitude(enc))
        return static_cast<int32_t>(raw);
    const uint32_t sign = 1u << (8 * width - 1);
    const auto magnitude = static_cast<int32_t>(raw & (sign - 1));
    return (raw & sign) ? -magnitude : magnitude;
}

uint8_t FrameSum(const uint8_t* frame, int length)
{
    unsigned sum = 0;
    // The sum skips the head at 0 and the sum and tail at L-2 and L-1; an 8-byte frame sums bytes
    // 1 to 5.
    for (int i = 1; i <= length - 3; ++i)
        sum += frame[i];
    return static_cast<uint8_t>(sum);
}

std::vector<uint8_t> MakeFrame(int address, int kind, int selector, std::vector<uint8_t> data, int length)
{
    data.resize(static_cast<size_t>(length), 0);
    data[0] = SIM_HEAD;
    data[1] = 0;
    data[2] = static_cast<uint8_t>(length);
    data[3] = static_cast<uint8_t>(address);
    data[4] = static_cast<uint8_t>(kind);
    data[5] = static_cast<uint8_t>(selector);
    // The sum is taken only after bytes 1 to 5 are set, since they are part of it.
    data[static_cast<size_t>(length - 2)] = FrameSum(data.data(), length);
    data[static_cast<size_t>(length - 1)] = SIM_TAIL;
    return data;
}

std::vector<uint8_t> MakeAck(int address, int kind, int selector, int status)
{
    std::vector<uint8_t> frame(SIM_ACK_LEN, 0);
    frame[6] = static_cast<uint8_t>(status);
    return MakeFrame(address, kind, selector, std::move(frame), SIM_ACK_LEN);
}

}  // namespace sim
