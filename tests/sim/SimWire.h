// The instrument's side of the wire, written apart from the program's codec so that the two check
// each other: value encodings, the frame sum, whole reply frames, and field layouts that read and
// write a record block the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sim {

constexpr uint8_t SIM_HEAD = 0x7B;
constexpr uint8_t SIM_TAIL = 0x7D;
constexpr int SIM_MIN_FRAME = 8;
constexpr int SIM_ACK_LEN = 9;

enum class Enc { Byte, BE16, BE24, SM16, SM24 };

// Width of an encoding in bytes.
int EncWidth(Enc enc);
void PutValue(uint8_t* at, Enc enc, int32_t value);
int32_t GetValue(const uint8_t* at, Enc enc);

// Low 8 bits of the sum of frame bytes 1 .. L-3.
uint8_t FrameSum(const uint8_t* frame, int length);
// A reply frame of the given total length: head, 0, length, address, kind, selector, the data
// already at bytes 6.., sum and tail.
std::vector<uint8_t> MakeFrame(int address, int kind, int selector, std::vector<uint8_t> data, int length);
std::vector<uint8_t> MakeAck(int address, int kind, int selector, int status);

// One field of a record block: its byte offset in the frame and its encoding.
template <typename Record>
struct Field {
    int offset;
    Enc enc;
    int32_t Record::*member;
};

template <typename Record>
void PutFields(uint8_t* frame, int base, const Record& record, std::initializer_list<Field<Record>> layout)
{
    for (const Field<Record>& f : layout)
        PutValue(frame + base + f.offset, f.enc, record.*f.member);
}

template <typename Record>
void GetFields(const uint8_t* frame, int base, Record& record, std::initializer_list<Field<Record>> layout)
{
    for (const Field<Record>& f : layout)
        record.*f.member = GetValue(frame + base + f.offset, f.enc);
}

}  // namespace sim
