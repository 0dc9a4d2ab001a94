// The frame every request and reply travels in: head, length, address, kind, selector, data,
// a one-byte sum and tail. Replies are untrusted, so the check never reads past what arrived.
#pragma once

#include <cstdint>

constexpr int32_t FRAME_HEAD = 0x7B;
constexpr int32_t FRAME_TAIL = 0x7D;
constexpr int32_t FRAME_MIN_LEN = 8;
// Bytes ahead of the data: head, two length bytes, address, kind, selector.
constexpr int32_t FRAME_DATA_POS = 6;
constexpr int32_t ACK_LEN = 9;
constexpr int32_t ACK_OK = 0;

// Sum of the first n bytes taken unsigned; 0 when n is below 1.
int32_t GetStringCheckSum(const uint8_t* bytes, int32_t n);
// Value of n decimal digit characters, most significant first; callers test the digits first.
int32_t GetASCIIToInt(const char* chars, int32_t n);

// Completes a frame whose payload already stands from byte 6 of buff: writes head, length,
// address (SoftwareAddress), kind, selector, checksum and tail. Returns the frame length, or 0
// (nothing written) when the payload would not fit one frame.
int32_t FrameBuild(uint8_t* buff, int32_t kind, int32_t selector, int32_t payloadLength);

// Common reply validation: enough bytes, head, length high byte 0, address, kind and selector of
// the request, length field within what arrived, checksum, and length equal to expectLength.
// Returns 1 when the reply passes, 0 otherwise.
int32_t FrameCheckReply(int32_t kind, int32_t selector, const uint8_t* rx, int32_t rxLength,
                        int32_t expectLength);
// FrameCheckReply for a 9-byte acknowledgement whose status is ACK_OK.
int32_t FrameCheckAck(int32_t kind, int32_t selector, const uint8_t* rx, int32_t rxLength);
