/*
 * Encodes and decodes the integer fields of frame payloads, always most significant byte first, in
 * 1, 2 or 3 bytes. Signed fields use sign and magnitude: the top bit of the field is the sign and
 * the remaining bits hold the absolute value. The named Put and Get functions wrap two shared
 * helpers. WirePut and WireGet reach the same functions through a table indexed by WireEncoding.
 */
#include "link/WireCodec.h"

// Unsigned arithmetic throughout: a field may hold any int32 (INT32_MIN included) when a record
// was never range-checked, and negating it must not be undefined.
static void PutBigEndian(uint8_t* at, uint32_t value, int32_t bytes)
{
    // Fills from the last byte backwards, so byte 0 ends up most significant; bits above the field
    // width are dropped, so 0x12345 in two bytes becomes 23 45.
    for (int32_t i = bytes - 1; i >= 0; --i) {
        at[i] = static_cast<uint8_t>(value & 0xFFu);
        value >>= 8;
    }
}

// Zero-extends: FF FF read as BE16 is 65535, not -1.
static uint32_t GetBigEndian(const uint8_t* at, int32_t bytes)
{
    uint32_t value = 0;
    for (int32_t i = 0; i < bytes; ++i)
        value = (value << 8) | at[i];
    return value;
}

static void PutSignMagnitude(uint8_t* at, int32_t value, int32_t bytes)
{
    // For two bytes the sign bit is 0x8000; -5 has magnitude 5 and is written as 80 05.
    const uint32_t signBit = 1u << (8 * bytes - 1);
    if (value >= 0) {
        PutBigEndian(at, static_cast<uint32_t>(value), bytes);
        return;
    }
    const uint32_t magnitude = 0u - static_cast<uint32_t>(value);
    PutBigEndian(at, magnitude | signBit, bytes);
}

static int32_t GetSignMagnitude(const uint8_t* at, int32_t bytes)
{
    const uint32_t signBit = 1u << (8 * bytes - 1);
    const uint32_t raw = GetBigEndian(at, bytes);
    // The sign bit is masked off before negating, so 80 05 reads back as -5, and 00 00 and 80 00
    // both read as 0.
    const int32_t magnitude = static_cast<int32_t>(raw & (signBit - 1));
    return (raw & signBit) ? -magnitude : magnitude;
}

// Only the low byte is kept: 300 is written as 0x2C and -1 as FF.
void WirePutByte(uint8_t* at, int32_t value)
{
    PutBigEndian(at, static_cast<uint32_t>(value), 1);
}

void WirePutBE16(uint8_t* at, int32_t value)
{
    PutBigEndian(at, static_cast<uint32_t>(value), 2);
}

void WirePutBE24(uint8_t* at, int32_t value)
{
    PutBigEndian(at, static_cast<uint32_t>(value), 3);
}

void WirePutSM16(uint8_t* at, int32_t value)
{
    PutSignMagnitude(at, value, 2);
}

void WirePutSM24(uint8_t* at, int32_t value)
{
    PutSignMagnitude(at, value, 3);
}

int32_t WireGetByte(const uint8_t* at)
{
    return at[0];
}

int32_t WireGetBE16(const uint8_t* at)
{
    return static_cast<int32_t>(GetBigEndian(at, 2));
}

int32_t WireGetBE24(const uint8_t* at)
{
    return static_cast<int32_t>(GetBigEndian(at, 3));
}

int32_t WireGetSM16(const uint8_t* at)
{
    return GetSignMagnitude(at, 2);
}

int32_t WireGetSM24(const uint8_t* at)
{
    return GetSignMagnitude(at, 3);
}

namespace {
struct WireOps {
    void (*put)(uint8_t*, int32_t);
    int32_t (*get)(const uint8_t*);
};
// The rows follow the order of WireEncoding, because WirePut and WireGet index this table directly
// by the enum value.
constexpr WireOps kWireOps[] = {
    {WirePutByte, WireGetByte}, {WirePutBE16, WireGetBE16}, {WirePutBE24, WireGetBE24},
    {WirePutSM16, WireGetSM16}, {WirePutSM24, WireGetSM24},
};
}  // namespace

void WirePut(WireEncoding encoding, uint8_t* at, int32_t value)
{
    kWireOps[encoding].put(at, value);
}

int32_t WireGet(WireEncoding encoding, const uint8_t* at)
{
    return kWireOps[encoding].get(at);
}
