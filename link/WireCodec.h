// Value encodings shared by every family's payloads: byte, big-endian 16 and 24 bits, and sign
// and magnitude in 16 and 24 bits for the signed fields. Nothing is scaled on the wire.
#pragma once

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
