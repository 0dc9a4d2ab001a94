// Value encodings shared by every family's payloads: byte, big-endian 16 and 24 bits, and sign
// and magnitude in 16 and 24 bits for the signed fields. Nothing is scaled on the wire.
#pragma once

#include <cstddef>
#include <cstdint>

void WirePutByte(uint8_t* at, int32_t value);
void WirePutBE16(uint8_t* at, int32_t value);
void WirePutBE24(uint8_t* at, int32_t value);
void WirePutSM16(uint8_t* at, int32_t value);
void WirePutSM24(uint8_t* at, int32_t value);

int32_t WireGetByte(const uint8_t* at);
int32_t WireGetBE16(const uint8_t* at);
int32_t WireGetBE24(const uint8_t* at);
int32_t WireGetSM16(const uint8_t* at);
int32_t WireGetSM24(const uint8_t* at);

// The same, chosen by a layout table.
enum WireEncoding { WIRE_BYTE, WIRE_BE16, WIRE_BE24, WIRE_SM16, WIRE_SM24 };
void WirePut(WireEncoding encoding, uint8_t* at, int32_t value);
int32_t WireGet(WireEncoding encoding, const uint8_t* at);

// One field of a record block: its frame byte, its encoding and the record's member. A block's
// fields as one table serve both the writer and the reader, so the two cannot drift apart.
template <typename Rec>
struct WireField {
    int32_t pos;
    WireEncoding encoding;
    int32_t Rec::*member;
};

template <typename Rec, std::size_t N>
void PutFields(uint8_t* tx, const Rec& rec, const WireField<Rec> (&fields)[N])
{
    for (const WireField<Rec>& f : fields)
        WirePut(f.encoding, tx + f.pos, rec.*f.member);
}

template <typename Rec, std::size_t N>
void GetFields(const uint8_t* rx, Rec& rec, const WireField<Rec> (&fields)[N])
{
    for (const WireField<Rec>& f : fields)
        rec.*f.member = WireGet(f.encoding, rx + f.pos);
}
