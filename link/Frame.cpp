/*
 * Builds and checks the byte frames of the link. A request gets its header, one-byte sum and tail
 * around a payload already in place. A reply is accepted only when its header matches the request,
 * its length fits what arrived and its sum agrees.
 */
#include "link/Frame.h"

#include "common/Records.h"

int32_t GetStringCheckSum(const uint8_t* bytes, int32_t n)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i)
        sum += bytes[i];
    return sum;
}

int32_t GetASCIIToInt(const char* chars, int32_t n)
{
    int32_t value = 0;
    for (int32_t i = 0; i < n; ++i)
        value = value * 10 + (chars[i] - '0');
    return value;
}

// Low byte of the sum over the length high byte through the last data byte.
static uint8_t FrameCheckSum(const uint8_t* frame, int32_t length)
{
    // Starting at byte 1 and taking length - 3 bytes skips the head, the sum byte and the tail;
    // for a 9-byte frame that sums bytes 1 to 6.
    return static_cast<uint8_t>(GetStringCheckSum(frame + 1, length - 3) & 0xFF);
}

int32_t FrameBuild(uint8_t* buff, int32_t kind, int32_t selector, int32_t payloadLength)
{
    // For a 2-byte payload the length is 6 + 2 + 2 = 10: header in bytes 0–5, payload in 6–7, sum
    // in 8 and tail in 9.
    const int32_t length = FRAME_DATA_POS + payloadLength + 2;
    // The length travels in one byte.
    if (payloadLength < 0 || length > 0xFF)
        return 0;
    buff[0] = FRAME_HEAD;
    buff[1] = 0;
    buff[2] = static_cast<uint8_t>(length);
    buff[3] = static_cast<uint8_t>(gPowerInfo.SoftwareAddress);
    buff[4] = static_cast<uint8_t>(kind);
    buff[5] = static_cast<uint8_t>(selector);
    // The sum is taken only after the header bytes are written, because it covers them.
    buff[length - 2] = FrameCheckSum(buff, length);
    buff[length - 1] = FRAME_TAIL;
    return length;
}

int32_t FrameCheckReply(int32_t kind, int32_t selector, const uint8_t* rx, int32_t rxLength,
                        int32_t expectLength)
{
    if (rxLength < FRAME_MIN_LEN)
        return 0;
    if (rx[0] != FRAME_HEAD || rx[1] != 0)
        return 0;
    if (rx[3] != gPowerInfo.SoftwareAddress)
        return 0;
    if (rx[4] != kind || rx[5] != selector)
        return 0;
    const int32_t length = rx[2];
    // The length field must not exceed the bytes received, so the sum byte at length - 2 is read
    // from data that actually arrived.
    if (length < FRAME_MIN_LEN || length > rxLength)
        return 0;
    if (rx[length - 2] != FrameCheckSum(rx, length))
        return 0;
    return length == expectLength ? 1 : 0;
}

int32_t FrameCheckAck(int32_t kind, int32_t selector, const uint8_t* rx, int32_t rxLength)
{
    if (!FrameCheckReply(kind, selector, rx, rxLength, ACK_LEN))
        return 0;
    return rx[FRAME_DATA_POS] == ACK_OK ? 1 : 0;
}
